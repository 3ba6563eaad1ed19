// Turrets: the guns of the scene that rise, aim and fire at the hero, keyed by turret name.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct Turret {
  std::string turret_type;  // key of TurretTypes
  int64_t base_entity;
  int64_t head_entity;
  float x, y, z;         // world units
  float life;            // below 1: destroyed
  int64_t shell_entity;  // the casing model its shots copy
  int8_t deployed;       // 1 = in firing position; a turret without a deploy speed is always 1
  // The model entity of the actor it aims at; 0 = none.
  int64_t target_entity = 0;
};

struct TurretsState {
  Map<Turret> Turrets;
};
inline TurretsState turrets;
