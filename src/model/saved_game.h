// What the saved game read back at the first game start hands the hero: its grenades of the
// selected slot and its artefacts; and the hero lines of the last save read or written, which a
// save in a scene without a hero keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SavedGameState {
  std::string grenades_type;
  int64_t grenades_count = 0;
  int64_t artefact = 0;
  std::vector<std::string> hero_lines;  // hero_position to artefact, as in the file
};
// Owner: defs/saved_game
inline SavedGameState saved_game;
