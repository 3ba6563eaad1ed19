// The start of a game in the current scene, and the first game start of a run, which turns the
// loaded definitions into the running game: difficulty, hero, lights and weapon, the read-back of
// the saved game, the screen effects and the starting goods.
#pragma once

#include <cstdint>
#include <string>

struct GameStartState {
  int64_t game_start_mode = 0;  // 0 while a game start is due, 2 once it is done
  std::string hero_actor_name;  // the hero's key in Actors; "Search droid" from the first start
  std::string player_name;      // the hero's faction
  std::string player_group;     // the player's relation group in the town relations
  // Difficulty factor on the life of actors and turrets. 1 until a known difficulty sets it, so
  // an unknown difficulty word leaves the other actors alive.
  float life_rate = 1.0f;
  // Read back from the saved game; the first game start hands them to the hero.
  std::string grenades_type;
  int64_t grenades_count = 0;
  int64_t artefact = 0;
  int64_t hero_pitch_limit = 0;  // degrees
  int64_t overlay_camera_number = 0;
  int64_t brightness_effect = 0;  // the "Brightness" compositor effect
  std::string starting_goods =
      "stone:10|wood:12|metall:6|mineral:4|antibiotic:5|el_repair:2|brendi:1|ananas:1|"
      "lock_picks:10|glue_1:1";
};
extern GameStartState game_start;

// Where the hero starts in the scene: the scene load sets it from the scene's hero position; the
// actor update puts the hero there while hero_place_frames counts down.
struct HeroStartState {
  float hero_start_x = 0.0f;  // file units
  float hero_start_y = 0.0f;
  float hero_start_z = 0.0f;
  int64_t hero_place_frames = 0;
  int8_t cdrd_auto = 0;  // 1: a battle scene puts the camera by the unit whose turn it is
};
extern HeroStartState hero_start;

inline constexpr const char* kHeroActorName = "Search droid";

// The start of a game in scene_name: at the first start and after a teleport to another scene.
void StartGame();
// Run once by the start-up, right before the frame loop.
void StartFirstGame();

// The hero of the scene type with its lights, weapon, lamp state, grenades, artefacts, life,
// energy and camera; scene type 0 has no hero. The first game start and a scene change (which
// first frees the old hero) use it. Returns false when no hero was created.
bool CreateHero();

// The actor type of the hero in a scene type; empty for scene type 0.
std::string HeroActorType(int64_t scene_type);
