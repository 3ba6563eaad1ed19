#include "actors/actor_update.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_behaviour.h"
#include "actors/enhancements.h"
#include "actors/hero_maximum.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/actors.h"
#include "model/actors_per_frame.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/engine_config.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "services/sound_playback.h"

namespace {

constexpr int64_t kCameraFreeLook = 1;
constexpr int64_t kCameraSeparate = 2;

struct Point {
  float x, y, z;
};

Point EntityPoint(int64_t entity) { return {EntityX(entity), EntityY(entity), EntityZ(entity)}; }

// 1. The own move, unless an explosion threw the hero out of control and the quake is over. Moves
// and walks stop at the static bodies in the way, so no wall is thin enough to step through: a
// hovering hero (the droid, the flyer) slides along them at the height its hover keeps, everyone
// else walks, stepping up kerbs and following the ground. A placement puts the body where it is
// told.
void MoveBody(const Actor& actor, const ActorType& type, bool hero, float x, float y, float z,
              int64_t mode) {
  if (!(actor.life > 0.0f)) return;
  if (hero_motion.hero_lose_control_frames >= 1 && !(actors_frame.quake_frames > 0.0f)) return;
  const bool hovers = hero && type.smart_terrain == 1;
  if (mode == kActorMoveTo)
    MoveEntity2(actor.phys_entity, x, y, z, kSpaceWorld);
  else if (mode == kActorMoveBy || mode == kActorWalkTo) {
    const int64_t space = mode == kActorMoveBy ? kSpaceOffset : kSpaceWorld;
    if (hovers)
      SlideEntity(actor.phys_entity, x, y, z, space);
    else
      WalkEntity(actor.phys_entity, x, y, z, space);
  }
}

// 4. The model and the collision body turn by the camera mode.
void TurnModels(const Actor& actor, const ActorType& type, float rot_x, float rot_y, float rot_z) {
  if (type.camera_mode == kCameraFreeLook) {
    RotateEntity(actor.model_entity, 0.0f, rot_y, 0.0f);
    RotateEntity(actor.phys_entity, 0.0f, rot_y, 0.0f);
  } else if (type.camera_mode == kCameraSeparate) {
    RotateEntity(actor.model_entity, rot_x, rot_y, rot_z);
    RotateEntity(actor.phys_entity, 0.0f, rot_y, 0.0f);
  } else {
    RotateEntity(actor.model_entity, rot_x, rot_y, rot_z);
    RotateEntity(actor.phys_entity, rot_x, rot_y, rot_z);
  }
}

// 3. to 6. The models follow the collision body. The crouch and the strafing roll are the hero's
// own: on another actor, whose rotation is not set every frame, the roll would add up.
void PlaceModels(const Actor& actor, const ActorType& type, bool hero, const Point& p, float rot_x,
                 float rot_y, float rot_z) {
  const float crouch = hero ? hero_motion.hero_crouch_offset : 0.0f;
  MoveEntity2(actor.model_entity, p.x, p.y + type.entity_to_body_shift_y + crouch, p.z,
              kSpaceWorld);
  // The hero's angles hold every frame, all three 0 included: the strafing roll added below is
  // relative and would otherwise stay on a hero looking straight along -z.
  if (hero || std::fabs(rot_x) > 0.0f || std::fabs(rot_y) > 0.0f || std::fabs(rot_z) > 0.0f)
    TurnModels(actor, type, rot_x, rot_y, rot_z);
  if (IsEntity(actor.legs_model_entity)) {
    MoveEntity2(actor.legs_model_entity, p.x, p.y + type.legs_entity_to_body_shift_y + crouch, p.z,
                kSpaceWorld);
    RotateEntity(actor.legs_model_entity, 0.0f, rot_y, 0.0f);
  }
  if (!hero) return;
  const float roll = hero_motion.hero_roll_shift;
  RotateEntity2(actor.model_entity, 0.0f, 0.0f, roll, kSpaceOffset);
  RotateEntity2(actor.phys_entity, 0.0f, 0.0f, roll, kSpaceOffset);
}

// 7. and 8. Emitters blow harder while a movement key is held; lights follow the body and a
// searchlight looks where the actor looks.
void PlaceEmittersAndLights(Actor& actor, const ActorType& type, const Point& p) {
  const auto& v = type.particle_move_velocity;
  if (v[2] > 0.0f) {
    const bool moving = hero_motion.hero_move_code != 0;
    for (actor.emitters.Reset(); ActorEmitter* e = actor.emitters.Next();)
      ParticleVelocity(e->emitter, moving ? v[2] : v[0], moving ? v[3] : v[1]);
  }
  if (actor.lights.Empty()) return;
  const Point aim = EntityPoint(actor.aim_entity);
  for (actor.lights.Reset(); ActorLight* light = actor.lights.Next();) {
    MoveLight2(light->light, p.x, p.y, p.z, kSpaceWorld);
    if (light->kind == "spot") LightLookAt(light->light, aim.x, aim.y, aim.z);
  }
}

// 10. The camera looks at the aim cube, in the free-look and separate modes at a height given by
// the pitch; the camera anchor, on which the gun points hang, goes where the camera is.
void AimCamera(const Actor& actor, const ActorType& type) {
  if (actor.camera < 1) return;
  const int64_t camera = actor.camera;
  if (type.body_entity != "empty_1") {
    const Point aim = EntityPoint(actor.aim_entity);
    if (type.camera_mode == 0) {
      CameraLookAt(camera, aim.x, aim.y, aim.z);
    } else {
      const float dx = aim.x - CameraX(camera);
      const float dz = aim.z - CameraZ(camera);
      const float across = std::sqrt(dx * dx + dz * dz);
      float x = aim.x, y = CameraY(camera), z = aim.z;
      MoveByAngle3D(x, y, z, 0.0f, actor.rot_x, 2.5f * across);
      CameraLookAt(camera, aim.x, y, aim.z);
    }
  }
  MoveEntity2(actor.camera_anchor, CameraX(camera), CameraY(camera), CameraZ(camera), kSpaceWorld);
}

// The yaw a muzzle flash faces: the actor's camera, or for an actor without one its body.
float FlashYaw(const Actor& actor) {
  return actor.camera >= 1 ? CameraYaw(actor.camera) : EntityYaw(actor.model_entity);
}

// 11. The guns cool and their points follow the view; a flash shows while its time runs.
void UpdateWeapons(Actor& actor, bool hero) {
  const float cooling = engine_config.gun_temper_fall_speed;
  for (ActorWeaponSlot& slot : actor.weapons) {
    if (slot.gun_entity != 0) {
      if (slot.reload >= 1) --slot.reload;
      slot.heat -= cooling;
      if (hero)
        slot.heat += hero_motion.hero_gun_cooling - EnhancementBonus("reduce_gun_heat") / 100.0f;
      if (slot.heat < 0.0f) slot.heat = 0.0f;
      float x = 0.0f, y = 0.0f, z = 0.0f;
      MoveByAngle3D(x, y, z, slot.gun_point[0] - actor.rot_y, actor.rot_x + slot.gun_point[1],
                    slot.gun_point[2]);
      MoveEntity2(slot.gun_entity, x, y, z, kSpaceParent);
      if (slot.flash_entity != 0) {
        const Point gun = EntityPoint(slot.gun_entity);
        MoveEntity2(slot.flash_entity, gun.x, gun.y, gun.z, kSpaceWorld);
        RotateEntity(slot.flash_entity, 90.0f, FlashYaw(actor), 0.0f);
      }
    }
    if (slot.flash_time < 1) {
      HideEntity(slot.flash_entity, 1);
    } else {
      --slot.flash_time;
      if (slot.flash_entity != 0) {
        RotateMaterial(slot.flash_material, static_cast<float>(rand_upto(180)), 0);
        HideEntity(slot.flash_entity, 0);
      }
    }
  }
}

// 12. Every call counts the hero's lost control down, and brakes a body that is still flying.
void CountLostControl(const Actor& actor) {
  int64_t& frames = hero_motion.hero_lose_control_frames;
  if (frames < 1) return;
  --frames;
  const float speed = GetEntityAttribute(actor.phys_entity, kAttributeBodySpeed);
  if (speed > 0.0f) SetEntityAttribute(actor.phys_entity, kAttributeSetBodySpeed, speed / 1.2f);
}

// The life a full bar stands for: the hero's type maximum, another actor's as its difficulty
// made it.
float FullLife(const ActorType& type, bool hero) {
  return static_cast<float>(type.life_max) * (hero ? 1.0f : game_start.life_rate);
}

// 13. to 16. Life and energy regenerate up to their maximum, life only while the actor is not
// under fire.
void Regenerate(Actor& actor, const ActorType& type, bool hero) {
  if (--actor.under_fire < 0) actor.under_fire = 0;
  if (actor.under_fire == 0 && actor.life > 0.0f)
    actor.life += actor.life_regen +
                  (hero ? EnhancementBonus("health_regen") * actor.life_regen / 100.0f : 0);
  const float life_cap = hero ? HeroLifeMaximum(type) : FullLife(type, false);
  if (actor.life > life_cap) actor.life = life_cap;

  actor.energy +=
      type.energy_regen + (hero ? EnhancementBonus("energy_regen") * type.energy_regen / 100 : 0);
  const float energy_cap = hero ? HeroEnergyMaximum(type) : static_cast<float>(type.energy_max);
  if (actor.energy > energy_cap) actor.energy = energy_cap;

  if (actor.shield_off == 0 && IsEntity(actor.shield_entity)) {
    if (--actor.shield_time < 1) {
      actor.shield_off = 1;
      HideEntity(actor.shield_entity, 1);
      PlayNamedSound("droid_shield_off", 0);
    }
  }
}

// 17. and 18. The health bar and the name plate: the hero's as the settings say, another's
// growing with the distance from the hero up to world_scale_copy and hidden beyond it.
void SizeBars(const Actor& actor, const ActorType& type, bool hero) {
  const Actor& the_hero = actors.Actors.Read(actors.hero_actor_name);
  const float d = Distance3D(actor.x, actor.y, actor.z, the_hero.x, the_hero.y, the_hero.z);
  const float full = FullLife(type, hero);
  const float percentage = full > 0.0f ? actor.life / (full / 100.0f) : 0.0f;
  if (hero) {
    const int64_t hide = settings.hide_actor_title;
    HideBillboardGroup(actor.life_bar, hide);
    HideBillboardGroup(actor.name_plate, hide);
    if (hide != 0) return;
    ResizeBillboard(0, actor.life_bar, percentage * 0.007f, 0.02f);
    ResizeBillboard(0, actor.name_plate, 0.8f, 0.18f);
    return;
  }
  const float reach = world_values.world_scale_copy;
  float s = 1.0f;
  const int64_t hide = d > reach || engine_config.gm_lvl_hard == "hard" ? 1 : 0;
  if (hide == 0) s = std::max(d / reach, 0.4f);
  HideBillboardGroup(actor.life_bar, hide);
  HideBillboardGroup(actor.name_plate, hide);
  ResizeBillboard(0, actor.life_bar, percentage * 0.006f * s, s * 0.02f);
  BillboardLocate(0, actor.life_bar, 0.0f, -s * 0.02f);
  ResizeBillboard(0, actor.name_plate, s * 0.8f, s * 0.18f);
}

}  // namespace

void TurnActor(const std::string& name, float rot_x, float rot_y, float rot_z) {
  Actor* actor = actors.Actors.Find(name);
  if (!actor) return;
  TurnModels(*actor, actor_types.ActorTypes.Read(actor->actor_type), rot_x, rot_y, rot_z);
  if (IsEntity(actor->legs_model_entity)) RotateEntity(actor->legs_model_entity, 0.0f, rot_y, 0.0f);
  actor->rot_x = rot_x;
  actor->rot_y = rot_y;
  actor->rot_z = rot_z;
}

void UpdateActor(const std::string& name, float x, float y, float z, float rot_x, float rot_y,
                 float rot_z, int64_t mode) {
  Actor* found = actors.Actors.Find(name);
  if (!found) return;
  Actor& actor = *found;
  const bool hero = name == actors.hero_actor_name;
  const ActorType& type = actor_types.ActorTypes.Read(actor.actor_type);
  MoveBody(actor, type, hero, x, y, z, mode);
  // 2. A dead actor other than the hero stays as it fell.
  if (!(actor.life > 0.0f) && !hero) return;
  const Point p = EntityPoint(actor.phys_entity);
  PlaceModels(actor, type, hero, p, rot_x, rot_y, rot_z);
  PlaceEmittersAndLights(actor, type, p);
  // 9. The record takes the rotation and where the body stands.
  actor.rot_x = rot_x;
  actor.rot_y = rot_y;
  actor.rot_z = rot_z;
  actor.x = p.x;
  actor.y = p.y;
  actor.z = p.z;
  AimCamera(actor, type);
  UpdateWeapons(actor, hero);
  CountLostControl(actor);
  Regenerate(actor, type, hero);
  SizeBars(actor, type, hero);
  // 19. and 20. The scan countdown runs, and an actor other than the hero behaves.
  --actor.scan_countdown;
  if (!hero) RunActorBehaviour(name, actor);
}
