// The saved game data\auto_save.dat: scene, difficulty, the hero's place, enhancement levels,
// weapons, inventory, grenades, artefacts and event flags. Written through a temporary file that
// replaces the old save only once it is complete; every save also saves the settings. A start
// reads back only the event flags, the grenades and the artefacts.
#pragma once

inline constexpr const char* kSavedGameFile = "data\\auto_save.dat";
inline constexpr const char* kSavedGameTempFile = "data\\auto_save_t.dat";

// Writes the saved game, logs "Autosave: done." and saves the settings. A failed write keeps the
// previous save and is logged; false then.
bool SaveGame();
// The read-back of the first game start: event flags into EventFlags, the grenades and the
// artefacts into saved_game, which the first hero takes.
void ReadSavedGameBack();
