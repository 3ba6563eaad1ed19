// Every projectile in flight, whoever fired it (actor, turret or combat droid), keyed by the
// decimal text of its shot number, and the casings the shots threw out. Positions are world units.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

// Who fired a shot; an actor's aggression entries, its target and the hero's aggressors name the
// attacker's kind by the same words.
inline constexpr char kShooterActor[] = "actor";
inline constexpr char kShooterTurret[] = "turret";
inline constexpr char kShooterCombatDroid[] = "comb_droid";

// A particle emitter that follows a projectile, lag world units behind it.
struct TrailEmitter {
  int64_t emitter;
  float lag;
  // The emitter's name in ParticleEffects: the record goes with the emitter when the shot ends.
  std::string effect;
};

struct Shot {
  Vec3 start;  // the muzzle when the shot was made
  Vec3 pos;
  Vec3 aim;
  int64_t entity;            // the projectile; 0 = none visible
  std::string shooter;       // key in Actors, Turrets or BattleUnits
  std::string shooter_kind;  // kShooterActor, kShooterTurret or kShooterCombatDroid
  float speed;               // per frame
  float range;
  float life;  // frames of flight left
  int64_t shell_point;
  std::string gun;   // key of GunTypes
  std::string ammo;  // key of AmmoTypes
  Vec3 hit_pos;
  int64_t hit_entity;  // 0 = nothing hit yet
  float damage;
  int8_t critical;
  List<std::string> launch_emitters;  // keys of ParticleEffects that follow the muzzle
  int64_t muzzle_entity;
  List<TrailEmitter> trail_emitters;
  int64_t ribbon_node;    // 0 = no ribbon
  int64_t ribbon_effect;  // 0 = no ribbon
  // The ribbon's copy of its script material, freed with the ribbon.
  int64_t ribbon_material;
};

// A casing lying or flying in the world.
struct Shell {
  int64_t entity;  // a number of the per-instance pool
  std::string shell_type;
  int64_t frames_left;
};

struct ShotsState {
  Map<Shot> Shots;
  List<Shell> Shells;
};
// Owner: actors/
inline ShotsState shots;
