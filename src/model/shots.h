// Every projectile in flight, whoever fired it (actor, turret or combat droid), keyed by the
// decimal text of its shot number. Positions are world units.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"

// A particle emitter that follows a projectile, lag world units behind it.
struct TrailEmitter {
  int64_t emitter;
  float lag;
};

struct Shot {
  std::array<float, 3> start;  // the muzzle when the shot was made
  std::array<float, 3> pos;
  std::array<float, 3> aim;
  int64_t entity;            // the projectile; 0 = none visible
  std::string shooter;       // key in Actors, Turrets or BattleUnits
  std::string shooter_kind;  // "actor", "turret" or "comb_droid"
  float speed;               // per frame
  float range;
  float life;  // frames of flight left
  int64_t shell_point;
  std::string gun;   // key of GunTypes
  std::string ammo;  // key of AmmoTypes
  std::array<float, 3> hit_pos;
  int64_t hit_entity;
  float damage;
  int8_t critical;
  List<std::string> launch_emitters;
  int64_t muzzle_entity;
  List<TrailEmitter> trail_emitters;
  int64_t ribbon_node;
  int64_t ribbon_effect;
};

struct ShotsState {
  Map<Shot> Shots;
};
inline ShotsState shots;
