// The values of a game start: the player, the difficulty, the screen effects' numbers and the
// starting goods; and where the hero starts in the scene.
#pragma once

#include <cstdint>
#include <string>

struct GameStartState {
  int64_t game_start_mode = 0;  // 0 while a game start is due, 2 once it is done
  std::string player_name;      // the hero's faction
  std::string player_group;     // the player's relation group in the town relations
  // Difficulty factor on the life of actors and turrets. 1 until a known difficulty sets it, so
  // an unknown difficulty word leaves the other actors alive.
  float life_rate = 1.0f;
  int64_t hero_pitch_limit = 0;  // degrees
  int64_t overlay_camera_number = 0;
  int64_t brightness_effect = 0;  // the "Brightness" compositor effect
  std::string starting_goods =
      "stone:10|wood:12|metall:6|mineral:4|antibiotic:5|el_repair:2|brendi:1|ananas:1|"
      "lock_picks:10|glue_1:1";
};
// Owner: game/game_start
inline GameStartState game_start;

// Where the hero starts in the scene: the scene load sets it from the scene's hero position; the
// actor update puts the hero there while hero_place_frames counts down, and at the teleport target
// while hero_turn_frames does.
struct HeroStartState {
  float hero_start_x = 0.0f;  // file units
  float hero_start_y = 0.0f;
  float hero_start_z = 0.0f;
  int64_t hero_start_yaw = 0;  // degrees, rounded
  // The arrival point of a teleport within the scene, data units.
  float teleport_target_x = 0.0f;
  float teleport_target_y = 0.0f;
  float teleport_target_z = 0.0f;
  int64_t hero_place_frames = 0;
  int64_t hero_turn_frames = 0;  // while above 0 the hero is put at the teleport target
  int8_t cdrd_auto = 0;          // 1: a battle scene puts the camera by the unit whose turn it is
};
// Owner: scene/hero_start, scene/scene_values
inline HeroStartState hero_start;
