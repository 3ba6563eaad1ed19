// Actors: the hero and every other actor of the scene, keyed by name, with their models, collision
// body, camera, weapon slots, lights, emitters, carried items, grenades, patrol path and the damage
// each attacker did. The hero is the element under hero_actor_name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct ActorWeaponSlot {
  std::string gun;       // key of GunTypes; empty: no gun in the slot
  int64_t gun_entity;    // hidden cube at the muzzle; shots start there
  Vec3 gun_point;        // horizontal angle, vertical angle, distance from the anchor
  int64_t reload;        // frames until the gun may fire again
  float heat;            // no shot above 90
  std::string ammo;      // key of AmmoTypes
  int64_t shell_point;   // hidden cube on the body where casings start
  int64_t flash_entity;  // muzzle-flash plane; 0 = none
  int64_t flash_material;
  int64_t flash_time;  // frames the flash stays visible
  // Reserved at creation; slot 0's holds the actor's casing model, copied by the shots of all
  // three slots.
  int64_t shell_entity;
};

struct ActorLight {
  int64_t light;     // engine light number
  std::string kind;  // "point", "spot" or "spot_add", as given
};

struct CarriedItem {
  std::string item;  // object type name
  int64_t count;
};

struct GrenadeStock {
  std::string grenade_type;  // key of GrenadeTypes
  int64_t count;
};

// A particle emitter that follows the body.
struct ActorEmitter {
  std::string script;
  std::string kind;  // "move"
  int64_t emitter;
  int64_t anchor_entity;  // the actor's aim cube, freed with the emitter
  Vec3 offset;            // from the body, as the type writes it (not scaled)
};

struct PatrolPoint {
  float x, y, z;  // world units
};

// Shot damage received from one attacker, keyed by the attacker's name in Actors or Turrets.
struct AggressionEntry {
  std::string kind;  // the shooter's kind: kShooterActor or kShooterTurret (model/shots.h)
  float damage;
};

struct Actor {
  std::string actor_type;     // key of ActorTypes
  int64_t scene_line;         // the scene line that placed it; 0 when none did (the hero)
  int64_t model_entity;       // visible body; what others target
  int64_t legs_model_entity;  // 0 = none
  int64_t phys_entity;        // hidden collision body: moved, pushed, hit by rays
  float x, y, z;              // world units, from the collision body
  float rot_x, rot_y, rot_z;  // degrees; rot_y is the heading
  int64_t target_entity;      // model entity of the target; 0 = none
  std::string target_name;    // key of the target in Actors
  std::string target_kind;    // kShooterActor or empty
  int64_t shield_entity;      // 0 when the type has no shield
  std::string shield_type;    // key of ShieldTypes; "none" = no shield
  int8_t shield_off;          // 1 = hidden and inactive
  int64_t shield_time;        // frames the raised shield still lasts
  std::string faction;        // one faction never targets itself
  int64_t camera;             // 0 when the type has no camera
  int64_t camera_anchor;      // hidden cube at the camera; the gun points hang on it
  std::array<ActorWeaponSlot, 3> weapons;
  float life;          // exactly 0 means dead
  int64_t under_fire;  // frames without life regeneration
  float life_regen;
  float energy;            // sprint, carrying, gun cooling
  int64_t carried_entity;  // held by the gravity catcher; 0 = none
  int64_t carry_point;     // hidden cube where a carried object is held
  List<ActorLight> lights;
  List<CarriedItem> inventory;
  float hunt_x, hunt_y, hunt_z;  // last known target position
  std::string ai_state;          // "patrol", "turn", "attack" or "hunt"
  int64_t patrol_index;
  int8_t patrol_dir;  // +1 forward along the points, -1 backward
  int64_t patrol_delay;
  int64_t aim_entity;  // hidden cube 5 units ahead of the body
  int64_t turn_dir;    // -1, 0 or +1
  int64_t scan_countdown;
  Map<GrenadeStock> grenades;  // key: slot number as text
  int8_t grenade_slot;         // the selected slot
  int8_t grenade_slot_count;   // slots in use
  int64_t artefacts;
  int64_t life_bar;    // billboard group of the health bar
  int64_t name_plate;  // billboard group of the name plate
  float body_height;   // of the collision body
  List<ActorEmitter> emitters;
  List<PatrolPoint> patrol_points;
  Map<AggressionEntry> aggression;  // key: attacker name
  int64_t move_sound;               // own copy of the type's move_sound_forward
  float move_sound_volume;
  int8_t move_sound_on;
  int64_t turn_sound;  // own copy of the type's move_sound_rotate
  int8_t turn_sound_on;
  // Where the collision body last stood on something, world units; the fall guard puts it back
  // there when it drops out of the scene.
  float safe_x, safe_y, safe_z;
  int8_t has_safe_point;
  // A walker's way on the ground since it last left it: a point every half width (world units),
  // `ground_trail_next` the slot of the next; only on leaving the ground are they looked at.
  float ground_trail[8][3];
  int64_t ground_trail_count, ground_trail_next;
  int8_t on_ground;
  // A walker that makes no way toward its patrol point or its hunt point: where it stood when the
  // frames counted began (world units) and the frames since; a hunter's way round an obstacle.
  float stall_x, stall_z;
  int64_t stall_frames;
  int64_t detour_frames;  // frames left of stepping aside; 0 = heading straight for the point
  int8_t detour_side;     // +1 right, -1 left of the way to the point
  // Each 1 once the log has said it, so that it is said once: that the actor's round was cut short
  // (a patrol point given up), and that it gave up a chase.
  int8_t round_cut_logged;
  int8_t chase_given_up_logged;
};

// A turret or actor aiming at the hero; the HUD points an arrow at it.
struct Aggressor {
  int64_t entity;    // the turret's base entity or the actor's model entity
  std::string kind;  // kShooterTurret or kShooterActor (model/shots.h)
  int64_t countdown;
};

// The ground rays of the actor and townspeople updates.
struct GroundRay {
  int64_t hit;   // the body hit; -1 = none
  float height;  // y of the hit point
};

// A damage-type warning icon of the HUD, drawn and counted down there.
struct DangerIcon {
  int64_t sprite;  // the icon's sprite number and the entry's identity
  int64_t frames;  // frames left to show
  float alpha;     // 200 when added or refreshed
};

// The hero's grace after a respawn (actors/hero_grace.h).
inline constexpr int8_t kHeroGraceNone = 0;
// Set at the respawn, while the arrival carries the hero to the start point.
inline constexpr int8_t kHeroGraceComing = 1;
// He stands at the start point: unseen until he steps away from it.
inline constexpr int8_t kHeroGraceAtStart = 2;

struct ActorsState {
  Map<Actor> Actors;
  std::string hero_actor_name;  // the hero's key in Actors; kHeroActorName from the first start
  // Made by the first game start: 5 rays for townspeople, 6 for the other actors.
  FixedArray<GroundRay> NpcGroundRays;
  FixedArray<GroundRay> ActorGroundRays;
  // Where a re-created hero is first built, file units; the first game start sets them to 0.
  float actor_spawn_x = 0.0f;
  float actor_spawn_y = 0.0f;
  float actor_spawn_z = 0.0f;
  List<DangerIcon> DangerIcons;
  Map<Aggressor> Aggressors;       // key: the turret's key in Turrets or the actor's in Actors
  int64_t weapon_icon_sprite = 0;  // HUD icon of the hero's current gun; 0 = none
  int64_t underwater_alpha = 0;    // frames left of the damage overlay
  std::string hero_in_substance;   // "water" while the overlay shows the hero in water
  // The aggressors are entered again when it runs out.
  int64_t aggressor_scan_countdown = 0;
  // The last throw or release of the carried object: its impulse factor and direction.
  float carry_release_impulse = 0.0f;
  float throw_dir_x = 0.0f;
  float throw_dir_y = 0.0f;
  float throw_dir_z = 0.0f;
  int8_t hero_grace = kHeroGraceNone;
  int64_t hero_grace_entity = 0;  // the hero's model entity while his grace holds
};
// Owner: actors/
inline ActorsState actors;

inline constexpr const char* kHeroActorName = "Search droid";
