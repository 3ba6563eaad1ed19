// The battle's part of the scene teardown: every container of the previous battle is emptied and
// the grids are freed, so that a second battle in one run starts clean.
#pragma once

void ClearBattle();
