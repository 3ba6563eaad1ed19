/*
 * Handles hits on turrets, their destruction and their return. DamageTurret takes life off and
 * calls DestroyTurret once life falls below 1. DestroyTurret runs the explosion, swaps the live
 * parts for the wreck and scorch mark, flings heads and debris from the turret's top, drops loot
 * and sets respawn_countdown. UpdateTurrets counts that down and calls RestoreTurret, which shows
 * the live parts again and resets position, life and deploy state.
 */
#include "actors/turret_damage.h"

#include "actors/loot.h"
#include "actors/timed_removals.h"
#include "actors/turret_creation.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/defs/turret_types.h"
#include "model/engine_config.h"
#include "model/game_start.h"
#include "model/resource_cache.h"
#include "model/settings.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/object_entities.h"
#include "scene/particles.h"
#include "scene/type_lights.h"
#include "services/floating_texts.h"
#include "services/sound_playback.h"
#include "world/physics_object_effects.h"

namespace {

constexpr int64_t kDamageTextFrames = 120;
constexpr float kDamageTextDrift = -0.75f;
constexpr int64_t kExplosionFrames = 100;
constexpr int64_t kSmokeFrames = 500;
constexpr float kSmokeSpread = 0.2f;
constexpr float kSmokeRise = 1.5f;
constexpr float kScorchLift = 0.01f;
constexpr int64_t kTempLightDelay = 10;
constexpr int64_t kHeadImpulse = 10;
constexpr int64_t kPieceImpulse = 16;
constexpr int64_t kPieceChanceRoll = 10;  // a piece flies when the roll is above 2
constexpr int64_t kPieceChanceMiss = 2;

float Whole(int64_t upto) { return static_cast<float>(rand_upto(upto)); }

// Three draws, in the order x, y, z.
void PushRandomly(int64_t e, int64_t upto) {
  // Separate statements fix the draw order, since the order in which C++ evaluates function
  // arguments is unspecified.
  const float ix = Whole(upto);
  const float iy = Whole(upto);
  const float iz = Whole(upto);
  ApplyEntityImpulse(e, ix, iy, iz);
}

// Half the turret's height up for a standing turret, down for a hanging one, none otherwise.
float HalfHeight(const Turret& t, const TurretType& type) {
  // For example base_height 4 gives 2 for "up", so DestroyTurret puts the centre 2 above t.y and
  // the top 4 above; "down" gives -2, and both go below.
  if (type.orientation == "up") return t.base_height / 2.0f;
  if (type.orientation == "down") return -t.base_height / 2.0f;
  return 0.0f;
}

// One effect per destr_exp entry starts at the centre, raised by its value times world_scale. The
// head itself is only hidden with its body disabled; the flung heads are new objects from
// ThrowHead.
void Explode(const Turret& t, const TurretType& type, const Vec3& centre) {
  const float ws = world_values.world_scale;
  for (const NameValue& e : type.destr_exp)
    SpawnParticleEffect("any", e.name, centre[0], centre[1] + e.value * ws, centre[2],
                        kExplosionFrames, 0);
  if (t.head_entity != 0 && IsEntity(t.head_entity)) {
    DisableEntityBody(t.head_entity, 1);
    HideEntity(t.head_entity, 1);
  }
  for (const std::string& script : type.destr_emit) {
    const float dz = RollSignedFloat(kSmokeSpread);
    const float dx = RollSignedFloat(kSmokeSpread);
    SpawnParticleEffect("any", script, t.x + dx, t.y + kSmokeRise, t.z + dz, kSmokeFrames, 0);
  }
  // Plays only when the sound is among the cached loaded sounds.
  if (resource_cache.LoadedSounds.Find(type.destr_sound))
    PlayNamedSound3D(type.destr_sound, t.x, t.y, t.z, 0);
}

void ShowWreck(Turret& t, const TurretType& type) {
  HideEntity(t.base_entity, 1);
  DisableEntityBody(t.base_entity, 1);
  HideEntity(t.box_entity, 1);
  HideEntity(t.pivot_entity, 1);
  for (t.lights.Reset(); const int64_t* n = t.lights.Next();) HideLight(*n, 1);

  // The wreck takes the turret's current position, which for a pop-up turret that has deployed is
  // its raised one.
  MoveEntity2(t.wreck_entity, t.x, t.y, t.z, kSpaceWorld);
  HideEntity(t.wreck_entity, 0);
  DisableEntityBody(t.wreck_entity, 0);

  float lift = 0.0f;
  // The scorch sits kScorchLift above the position for a standing turret and below it for a
  // hanging one.
  if (type.orientation == "up") lift = kScorchLift;
  if (type.orientation == "down") lift = -kScorchLift;
  MoveEntity2(t.scorch_entity, t.x, t.y + lift, t.z, kSpaceWorld);
  HideEntity(t.scorch_entity, 0);

  for (int64_t g : {t.lifebar_fill, t.lifebar_frame})
    if (g != 0 && IsBillboardGroup(g)) HideBillboardGroup(g, 1);
  if (t.flash_entity != 0 && IsEntity(t.flash_entity)) HideEntity(t.flash_entity, 1);
}

// pieces_delete_by_time 0 keeps the debris: the pieces' effects then never expire (-1).
int64_t PiecesLifetime() {
  const int64_t frames = engine_config.pieces_delete_by_time;
  return frames > 0 ? frames : -1;
}

// An empty list returns before PickTurretPart would give "". The head is scaled by the turret
// type's scale, not the object's pre_scale; without a positive pieces_delete_by_time it gets no
// timed removal and stays.
void ThrowHead(const List<std::string>& types, const TurretType& type, const Vec3& top) {
  if (types.Empty()) return;
  const std::string name = PickTurretPart(types);
  const ObjectType& object = object_types.ObjectTypes.Read(name);
  const float s = type.scale * world_values.world_scale;
  const int64_t e = CreateObjectEntity(name, -1, 0);
  ScaleEntity2(e, s, s, s, kSpaceWorld);
  MoveEntity2(e, top[0], top[1], top[2], kSpaceWorld);
  CreateEntityBody2(e, object.phys_type, object.phys_weight);
  PushRandomly(e, kHeadImpulse);
  if (engine_config.pieces_delete_by_time > 0)
    AddTimedRemoval(e, engine_config.pieces_delete_by_time);
}

void ThrowPiece(const std::string& name, const Vec3& top) {
  const float ws = world_values.world_scale;
  const ObjectType& object = object_types.ObjectTypes.Read(name);
  const int64_t e = CreateObjectEntity(name, -1, 0);
  // Pieces use the object's pre_scale times world_scale, and a body with elasticity 0.1 and
  // friction 1.0, the order in which ThrowTurretGrenade passes these to CreateEntityBody3.
  const float k = object.pre_scale * ws;
  ScaleEntity2(e, k, k, k, kSpaceWorld);
  MoveEntity2(e, top[0], top[1], top[2], kSpaceWorld);
  CreateEntityBody3(e, object.phys_type, object.phys_weight, 0.1f, 1.0f);
  PushRandomly(e, kPieceImpulse);
  // Only phys_type above 1 counts as moving; for other pieces the light and emitters stay where
  // they were made.
  const bool moving = object.phys_type > 1;
  if (!object.din_light.empty() && object.din_light != "none") {
    const int64_t light = CreateFlickerLight(
        object.din_light, top[0] / ws + object.din_light_offset[0],
        top[1] / ws + object.din_light_offset[1], top[2] / ws + object.din_light_offset[2]);
    // The effects that follow a moving piece go with it when its lifetime ends.
    if (moving) AttachLightToBody(e, light, PiecesLifetime());
  }
  for (const std::string& entry : object.particles) {
    const int64_t emitter =
        SpawnParticleEffect("any", Field(entry, 1), top[0], top[1], top[2], -1, 0);
    if (moving) AttachEmitterToBody(e, emitter, PiecesLifetime());
  }
}

}  // namespace

void DamageTurret(const std::string& name, float amount, const std::string&, int8_t critical) {
  Turret* t = turrets.Turrets.Find(name);
  if (!t) return;
  t->life -= amount;
  // Below 1 rather than at 0 matches UpdateTurrets, which treats life under 1 as destroyed; 0.6
  // life left after a hit ends the turret.
  if (t->life < 1.0f) {
    t->life = 0.0f;
    DestroyTurret(name);
  }
  if (settings.show_damage_turret == 1) {
    const int64_t colour = critical != 0 ? PackColour(200, 100, 0) : 0;
    AddFloatingText(t->x, t->y, t->z, std::to_string(RoundHalfEven(amount)), kDamageTextFrames,
                    0.0f, kDamageTextDrift, colour, 0);
  }
}

void DestroyTurret(const std::string& name) {
  Turret* found = turrets.Turrets.Find(name);
  if (!found) return;
  Turret& t = *found;
  const TurretType& type = turret_types.TurretTypes.Read(t.turret_type);
  const float o = HalfHeight(t, type);
  const Vec3 centre = {t.x, t.y + o, t.z};
  // Heads, pieces and loot start at the top; the explosions and temporary light start at the
  // centre.
  const Vec3 top = {t.x, t.y + 2.0f * o, t.z};

  Explode(t, type, centre);
  ShowWreck(t, type);
  ThrowHead(type.destr_top, type, top);
  ThrowHead(type.destr_top2, type, top);
  for (const std::string& piece : type.destr_pieces)
    if (rand_upto(kPieceChanceRoll) > kPieceChanceMiss) ThrowPiece(piece, top);
  DropLoot(top[0], top[1], top[2], true);
  if (!type.destr_temp_light.empty())
    SpawnTempLight(type.destr_temp_light, centre[0], centre[1], centre[2], kTempLightDelay);
  // UpdateTurrets restores the turret when this count steps from 1 to 0, so a respawn_delay of 0
  // or less leaves the wreck for good, while a delay of 300 brings the turret back on the 300th
  // update.
  t.respawn_countdown = type.respawn_delay;
}

void RestoreTurret(const std::string& name) {
  Turret* found = turrets.Turrets.Find(name);
  if (!found) return;
  Turret& t = *found;
  const TurretType& type = turret_types.TurretTypes.Read(t.turret_type);
  t.x = t.home_x;
  t.y = t.home_y;
  t.z = t.home_z;
  t.deploy_sound_played = 0;
  t.target_entity = 0;
  // Full life is maxlife times life_rate: maxlife 100 at life_rate 1.5 gives 150.
  t.life = static_cast<float>(type.maxlife) * game_start.life_rate;
  // A pop-up turret (non-zero fire_pos[3], the step Deploy moves it by each frame) starts lowered
  // and undeployed; any other turret can fire at once.
  t.deployed = t.fire_pos[3] != 0.0f ? 0 : 1;

  HideEntity(t.wreck_entity, 1);
  DisableEntityBody(t.wreck_entity, 1);
  MoveEntity2(t.box_entity, t.x, t.y, t.z, kSpaceWorld);
  // Shown for one frame at most: the next update hides it while flash_time is 0. A turret without
  // a flash or without bars leaves number 0 alone.
  if (t.flash_entity != 0 && IsEntity(t.flash_entity)) HideEntity(t.flash_entity, 0);
  MoveEntity2(t.base_entity, t.x, t.y, t.z, kSpaceWorld);
  HideEntity(t.base_entity, 0);
  DisableEntityBody(t.base_entity, 0);
  for (t.lights.Reset(); const int64_t* n = t.lights.Next();) HideLight(*n, 0);
  for (int64_t g : {t.lifebar_fill, t.lifebar_frame})
    if (g != 0 && IsBillboardGroup(g)) HideBillboardGroup(g, 0);
  // The head is placed on the pivot by the next live update, so here it only gets its body back
  // and is shown.
  DisableEntityBody(t.head_entity, 0);
  HideEntity(t.head_entity, 0);
}
