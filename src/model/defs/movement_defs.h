// Movement definitions: named movement programs (slide, loop, turn, scale, random wander) that
// object types and the moving parts of combat droids run, several at once.
#pragma once

#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct MovementDef {
  std::string kind;  // the movement program
  Vec3 vector;       // offset (file units), angles, or range, by kind
  float speed;       // per frame
  float easing;      // speed reduction with the progress of a move
};

struct MovementDefsState {
  Map<MovementDef> MovementDefs;
};
// Owner: defs/movement_defs
inline MovementDefsState movement_defs;
