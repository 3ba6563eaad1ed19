// What the saved game read back at the first game start hands the hero: its grenades of the
// selected slot and its artefacts; the numbers of the quests already done or failed, which are
// not offered again; the hero lines of the last save read or written, which a save
// in a scene without a hero keeps; and what the read-back could not use, which the saves write
// back as the file had it, never as the start value the hero took in its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An event line of the saved game whose value could not be read: the saves write it back as it
// was while the flag stays unset.
struct UnreadEventLine {
  std::string name;
  std::string line;
};

struct SavedGameState {
  std::string grenades_type;
  int64_t grenades_count = 0;
  int64_t artefact = 0;
  std::vector<std::string> hero_lines;  // hero_position to artefact, as in the file
  // 1 when a saved game was there but could not give the value, so that the start value stands
  // in: while the hero holds that count, the saves write the file's own line (none when it lacked
  // one) in place of it.
  int8_t grenades_unread = 0;
  int8_t artefact_unread = 0;
  std::string grenades_file_line;
  std::string artefact_file_line;
  std::vector<UnreadEventLine> unread_events;
  std::vector<int64_t> done_quest_ids;
  std::vector<int64_t> failed_quest_ids;
  std::vector<std::string> unread_quest_lines;  // written back as they were
  // The scene whose saves were said to keep the last hero: said once, not at every save.
  std::string no_hero_scene;
};
// Owner: defs/saved_game
inline SavedGameState saved_game;
