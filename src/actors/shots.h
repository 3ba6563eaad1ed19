// The shots in flight: a new shot's number and record, the flight of every shot one step a frame
// with its ray test, its hit and its end, and the teardown's part.
#pragma once

#include <cstdint>
#include <string>

#include "core/vec3.h"
#include "model/shots.h"

// What a firing routine gives a new shot; the rest of its record starts zero-filled.
struct ShotLaunch {
  Vec3 start;  // the muzzle
  Vec3 aim;
  std::string shooter;       // key in Actors, Turrets or BattleUnits
  std::string shooter_kind;  // kShooterActor, kShooterTurret or kShooterCombatDroid
  std::string gun;
  std::string ammo;
  float speed;
  float range;
  float damage;
  int8_t critical;
  int64_t shell_point;
  int64_t muzzle_entity;  // 0: no launch effects follow the muzzle
};

// Takes the next shot number whose key no shot in flight holds (a flying shot is never
// overwritten) and adds the shot under it as the current element of Shots: at the start, living
// range / speed frames (a shot that cannot fly ends in its first frame instead of standing in the
// air for good), with its projectile, trails, sound and casing. Returns the number.
int64_t NewShot(const ShotLaunch& launch);
// Once a frame: every shot moves one step toward its aim point unless its ray test finds a body
// first; a finished shot leaves its hit or end effects, deals its damage and frees what it made.
// Then the casings age.
void UpdateShots();
// The teardown's part: every shot and casing is freed and forgotten, so that nothing of them acts
// on the engine numbers the next scene hands out.
void ClearShots();
