// Turrets: the fixed guns of the scene that rise, aim and fire at their enemies, are destroyed into
// wrecks and come back, keyed by turret name. Positions are world units.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct Turret {
  std::string gun;                // key of GunTypes; "" or "none": the turret cannot shoot
  int64_t gun_entity;             // hidden point on the pivot where shots start; 0 = no gun
  Vec3 gun_coord;                 // relative to the pivot, file units
  int64_t reload;                 // frames until the next shot
  std::string ammo;               // key of AmmoTypes
  int64_t shell_point;            // hidden point on the pivot where casings start
  int64_t flash_entity;           // muzzle-flash plane on the pivot; 0 = none
  int64_t flash_material;         // turned to a random angle per shot
  int64_t flash_time;             // frames the flash stays visible
  int64_t shell_entity;           // the casing model its shots copy
  int64_t grenade_point;          // grenades fly from the gun point toward it
  int64_t box_entity;             // hidden; parent of the pivot and the health bars
  int64_t base_entity;            // base model with a body: what shots and blasts hit
  int64_t pivot_entity;           // hidden; aims and carries the gun, grenade and casing points
  int64_t head_entity;            // head model with a body; follows the pivot
  float x, y, z;                  // moves while a pop-up turret deploys
  float life;                     // below 1: destroyed
  int64_t target_entity = 0;      // model entity of the actor it aims at; 0 = none
  std::string faction;            // actors of this faction are never targets
  std::string turret_type;        // key of TurretTypes
  int8_t deployed;                // 1 = in firing position; without a deploy speed always 1
  float base_height;              // height of base and head; places the debris of a wreck
  int64_t respawn_countdown;      // frames until a destroyed turret comes back
  int64_t lifebar_frame;          // billboard group of the health-bar frame; 0 = no bars
  int64_t lifebar_fill;           // billboard group of the health-bar fill
  List<int64_t> lights;           // one light number per light of the type
  float home_x, home_y, home_z;   // where it was built; pop-up moves and restoring start there
  std::array<float, 4> fire_pos;  // pop-up offset x, y, z and deploy speed (0: fixed turret)
  int8_t deploy_sound_played;     // 1 once the deploy sound played for the current deploy
  int64_t wreck_entity;           // hidden with its body off until destroyed; 0 = none
  int64_t scorch_entity;          // scorch decal, hidden until destroyed
};

struct TurretsState {
  Map<Turret> Turrets;
};
// Owner: actors/
inline TurretsState turrets;
