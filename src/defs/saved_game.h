// The saved game data\auto_save.dat: scene, difficulty, the hero's place, enhancement levels,
// weapons, inventory, grenades, artefacts, event flags and the quests done or failed. Written off
// the frame through a temporary file that replaces the old save only once it is complete; every
// save also saves the settings. A start reads back only the event flags, the grenades, the
// artefacts and the quests that are over.
#pragma once

inline constexpr const char* kSavedGameFile = "data\\auto_save.dat";
inline constexpr const char* kSavedGameTempFile = "data\\auto_save_t.dat";

// Saves the game and the settings: their lines are taken at once, the files are written off the
// frame (core/background_writes.h). When both are written, "Autosave: done." and the settings'
// line are logged and then(saved) runs; a failed write keeps the previous save and is logged.
void SaveGame(void (*then)(bool saved) = nullptr);
// The read-back of the first game start: event flags into EventFlags; the grenades, the
// artefacts and the numbers of the quests done or failed into saved_game, which the first hero
// and the quest lists take.
void ReadSavedGameBack();
