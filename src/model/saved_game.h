// What the saved game read back at the first game start hands the hero: its grenades of the
// selected slot and its artefacts.
#pragma once

#include <cstdint>
#include <string>

struct SavedGameState {
  std::string grenades_type;
  int64_t grenades_count = 0;
  int64_t artefact = 0;
};
// Owner: defs/saved_game
inline SavedGameState saved_game;
