// Actors: the hero and every other actor of the scene, keyed by name, with their weapons, lights,
// carried items and grenades. The hero is the element under hero_actor_name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "model/actors.h"

struct ActorWeapon {
  std::string gun;  // key of GunTypes; empty: no gun in the slot
  std::string ammo;
  int64_t gun_entity;
  int64_t reload;
  float heat;  // 0 ... 100
};

struct ActorLight {
  int64_t light;     // engine light number
  std::string kind;  // "point", "spot" or "spot_add"
  int8_t flag;
};

struct CarriedItem {
  std::string item;  // object type name
  int64_t count;
};

struct GrenadeStock {
  std::string grenade_type;
  int64_t count;
};

struct Actor {
  std::string actor_type;  // key of ActorTypes
  std::string faction;
  int64_t model_entity;
  int64_t phys_entity;        // hidden collision body: moved, pushed, hit by rays
  float x, y, z;              // world units
  float rot_x, rot_y, rot_z;  // pitch, heading, roll in degrees
  int64_t camera;
  std::array<ActorWeapon, 3> weapons;
  float life;  // exactly 0 means dead
  float energy;
  int64_t carried_entity;  // 0 = nothing carried
  int64_t carry_point;
  int64_t aim_entity;
  List<ActorLight> lights;
  List<CarriedItem> inventory;
  Map<GrenadeStock> grenades;  // key: slot number as text
  int8_t grenade_slot;         // the selected slot
  int64_t artefacts;
  int64_t move_sound;  // sound numbers of the engine sounds
  float move_sound_volume;
  int8_t move_sound_on;
  int64_t turn_sound;
  int8_t turn_sound_on;
};

// A damage-type warning icon of the HUD, raised by the hero's damage.
struct DangerIcon {
  int64_t sprite;  // the icon's sprite, and the entry's identity
  int64_t frames;  // frames left to show
  float alpha;     // 200 when raised or raised again
};

// A turret or actor aiming at the hero; the HUD points an arrow at it.
struct Aggressor {
  int64_t entity;    // the turret's base entity or the actor's model entity
  std::string kind;  // "turret" or "actor"
  int64_t countdown;
};

// The result of one ground ray of the actor updates.
struct GroundRay {
  int8_t hit;
  float height;
};

struct ActorsState {
  Map<Actor> Actors;
  std::string hero_actor_name;     // the hero's key in Actors; kHeroActorName from the first start
  int64_t grenade_slot_count = 0;  // grenade slots the hero has opened
  // Made by the first game start: 5 rays for townspeople, 6 for the other actors.
  FixedArray<GroundRay> NpcGroundRays;
  FixedArray<GroundRay> ActorGroundRays;
  List<DangerIcon> DangerIcons;
  Map<Aggressor> Aggressors;       // key: the turret's key in Turrets or the actor's in Actors
  int64_t weapon_icon_sprite = 0;  // HUD icon of the hero's current gun; 0 = none
  int64_t underwater_alpha = 0;    // frames left of the damage overlay
};
inline ActorsState actors;

inline constexpr const char* kHeroActorName = "Search droid";
