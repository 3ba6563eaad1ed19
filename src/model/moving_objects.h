// Moving objects: the movement programs (slides, loops, turns, pulses, wanderings) of the scene
// objects whose act type moves them, keyed by the entity number in decimal, with the emitters that
// follow them.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

// Values of move_state and rotate_state.
inline constexpr int64_t kMoveRestStart = -1;
inline constexpr int64_t kMoveRestEnd = 1;
inline constexpr int64_t kMoveRunning = 2;
inline constexpr int64_t kMoveStopping = 3;  // running until the next end point

struct AttachedEmitter {
  int64_t emitter;
  Vec3 offset;  // added to the object's position as written
};

struct MovingObject {
  int64_t entity;
  List<std::string> movements;  // keys of MovementDefs; all of them run in parallel
  Vec3 position;                // world units
  Vec3 rotation;                // degrees
  Vec3 start_position;          // world units
  std::string act_type;         // the object type's act type
  Vec3 start_rotation;
  int64_t move_state;       // one of the kMove values for the position programs
  int64_t rotate_state;     // the same for the rotation programs
  int64_t turn_flag;        // 1 while a "turn" program turns
  int8_t move_direction;    // +1 toward the far end, -1 toward the start, 0 before the first start
  int8_t rotate_direction;  // the same for rotations
  int8_t active;            // 1 while the programs run
  Vec3 scale;
  Vec3 start_scale;
  int8_t scale_direction;  // +1 growing, -1 shrinking
  Vec3 random_target;
  Vec3 random_rotation_target;
  List<AttachedEmitter> emitters;
  int64_t light;         // a light that follows the object; 0 = none
  int64_t sound_source;  // index + 1 of the moving sound in SoundSources; 0 = none
  int8_t carrying_hero;  // 1 from the frame a lift finds the hero on it until it lets him go
};

struct MovingObjectsState {
  Map<MovingObject> MovingObjects;  // key: the entity number in decimal
};
// Owner: world/
inline MovingObjectsState moving_objects;
