// The saved game data\auto_save.dat, written through a temporary file; every save also saves the
// settings.
#pragma once

void SaveGame();
