// The fixture of the turret tests: the behaviour tests' hero and sentries with a standing turret
// type whose gun reaches 400 units and sees 200, its models, wreck, debris, lights and health
// bars, and helpers that build turrets and run frames of the turret step.
#pragma once

#include <string>

#include "actors/turret_creation.h"
#include "actors/turret_update.h"
#include "behaviour_fixture.h"
#include "model/defs/turret_types.h"
#include "model/turrets.h"
#include "platform/engine/math.h"
#include "services/resource_cache.h"

class TurretTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    // A static body the wreck's destruction can switch off.
    Type("post_base", "create,cube,0.5").phys_type = 1;
    Type("casing", "body.mesh");
    weapon_types.ShellTypes.FindOrAdd("brass").object_type = "casing";
    Type("post_head", "create,cube,0.2");
    for (const char* name : {"post_wreck", "exp_dirt_1", "head_wreck", "barrel_wreck", "piece"})
      Type(name);
    for (const char* script : {"boom", "smoke", "trail", "spark"})
      Model().particle_scripts.insert(script);
    for (const char* sound : {"rise", "crash", "zap"}) {
      sound_light_defs.SoundDefs.FindOrAdd(sound) = {"tone.wav", 100, 0};
      FetchSound(sound, 0);
    }
    GunType& gun = weapon_types.GunTypes.FindOrAdd("Turret gun");
    gun.delay = 30;
    gun.max_dist = 40;  // × 10: fires within 400
    gun.speed = 20;
    gun.damage = 5;
    gun.accuracy = 100;
    gun.shell_point = {0.1f, 0.2f, 0.3f};
    AmmoType& pellet = weapon_types.AmmoTypes.FindOrAdd("pellet");
    pellet.type = "bullet";
    pellet.bullet_form = "cube";
    pellet.bullet_size = 0.5f;
    pellet.shot_flash_texture = "box.png";
    pellet.shot_flash_size = 0.3f;
    pellet.shot_flash_showtime = 3;
    pellet.shot_sound = "zap";
    pellet.shell = "brass";

    TurretType& post = turret_types.TurretTypes.FindOrAdd("post");
    post.gun_type = "Turret gun";
    post.gun_coord = {0, 1, -1};  // ahead: the pivot looks along its -z
    post.ammo = "pellet";
    post.base_obj_type = "post_base";
    post.top_obj_type = "post_head";
    post.top_obj_coord = {0, 1, 0};
    post.scale = 1;
    post.view_dist = 20;
    post.maxlife = 50;
    post.orientation = "up";
    post.title = "box.png";
    post.title_height = 2;
    TurretLight& light = post.light_type.Append();
    light = {"point", {0, 2, 0}, 255, {40, 0.5f}, 1};
    post.respawn_delay = 100;
    post.destr_base.Append() = "post_wreck";
    post.destr_top.Append() = "head_wreck";
    post.destr_top2.Append() = "barrel_wreck";
    post.destr_exp.Append() = {"boom", 1};
    post.destr_emit.Append() = "smoke";
    post.destr_sound = "crash";
  }

  // A turret of the type at world units x, z on the floor.
  static Turret& Build(const std::string& name, const std::string& type = "post",
                       const std::string& faction = "guards", float x = 0, float z = 0) {
    CreateTurret(name, type, faction, x / 10, 0, z / 10);
    return *turrets.Turrets.Find(name);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) UpdateTurrets();
  }
  static bool Hidden(int64_t entity) { return Entity(entity).hidden; }
  static bool GroupHidden(int64_t group) { return Model().billboard_groups.at(group).hidden; }
  static float GroupY(int64_t group) { return Model().billboard_groups.at(group).place.position.y; }
  static bool BodyOff(int64_t entity) { return Entity(entity).body.disabled; }
  // Where the entity's own up points in the world: y -1 for an entity turned upside down.
  static float UpY(int64_t entity) {
    return kengine::Rotate(World(entity).rotation, kengine::Vec3{0, 1, 0}).y;
  }
};
