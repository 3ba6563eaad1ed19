// Turret animations: named sets of part moves (which part, in which turret state, how) that a
// turret type refers to by its animation field.
#pragma once

#include <array>
#include <string>

#include "core/containers.h"

struct TurretPartMove {
  std::string object;     // the part that moves, such as "top"
  std::string condition;  // the turret state the move runs in, such as "attack"
  std::string move;       // the move kind, such as "rotate"
  std::array<float, 4> move_values;
  std::string move_sound;
};

struct TurretAnimation {
  List<TurretPartMove> parts;  // in file order
};

struct TurretAnimationsState {
  Map<TurretAnimation> TurretAnimations;
};
// Owner: defs/turret_animations
inline TurretAnimationsState turret_animations;
