// The fixture of the actor tests: the scene tests' headless engine with a resource folder that
// holds a model mesh, a particle script and a sound, and types for a fully equipped droid.
#pragma once

#include <filesystem>
#include <string>

#include "model/actors.h"
#include "model/defs/actor_types.h"
#include "model/defs/sound_light_defs.h"
#include "model/defs/weapon_types.h"
#include "model/resource_cache.h"
#include "scene/scene_fixture.h"

// The scene tests' folder on the game tests' fixture: the fixtures built on this one stay
// shallow.
class ActorsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    PrepareSceneFolder(dir_);
    StartMedia();
    actors.hero_actor_name = kHeroActorName;
    const std::string fixtures = std::string(KESTROV_SOURCE_DIR) + "/tests/platform/";
    for (const char* mesh : {"res/body.mesh", "res/legs.mesh"})
      std::filesystem::copy_file(fixtures + "engine/fixtures/fixture_box.mesh", dir_ / mesh);
    Add3DArchive("res", 0);  // again: a folder is indexed when it is added
    std::filesystem::create_directories(dir_ / "resources/sounds");
    std::filesystem::copy_file(fixtures + "media/fixtures/tone.wav",
                               dir_ / "resources/sounds/tone.wav");
    resource_cache.sounds = "resources\\sounds";
    for (const char* sound : {"hum", "turn", "step", "blast"})
      sound_light_defs.SoundDefs.FindOrAdd(sound) = {"tone.wav", 100, 0};
    Model().particle_scripts.insert("dust");
    Type("droid_body", "body.mesh");
    Type("droid_legs", "legs.mesh");
    Type("bubble");
  }

  // A droid type: body and legs, a camera, a cylinder body, a gun in slots 0 and 2, a shield, an
  // emitter and sounds.
  static ActorType& DroidType(const std::string& name = "droid") {
    ActorType& t = actor_types.ActorTypes.FindOrAdd(name);
    t.body_entity = "droid_body";
    t.legs_entity = "droid_legs";
    t.entity_scale = 2;
    t.phys_body = "cylinder";
    t.phys_body_radius = 0.5f;
    t.phys_body_height = 2;
    t.camera = 1;
    t.camera_shift = {0, 1, 0};
    t.guns[0] = {"Blaster", {0.3f, 0.9f, 0.5f}};
    t.guns[1] = {"none", {}};
    t.guns[2] = {"Blaster", {-0.3f, 0.9f, 0.5f}};
    t.en_shield_type = "wall";
    t.life_max = 100;
    t.life_regen = 0.5f;
    t.energy_max = 40;
    t.particle_move.Append() = "move,dust,0,-0.5,0";
    t.snd_step.Append() = "step";
    t.move_sound_forward = "hum";
    t.move_sound_rotate = "turn";
    GunType& gun = weapon_types.GunTypes.FindOrAdd("Blaster");
    gun.interf_ico = 77;
    gun.delay = 12;
    gun.shell_point = {0.1f, 0.2f, 0.3f};
    ShieldType& shield = weapon_types.ShieldTypes.FindOrAdd("wall");
    shield.entity_type = "bubble";
    return t;
  }

  static Actor& ActorOf(const std::string& name) { return *actors.Actors.Find(name); }
  static kengine::WorldTransform World(int64_t entity) {
    return kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kEntity, entity));
  }
  static int64_t Parent(int64_t entity) { return Entity(entity).place.parent; }
  static int64_t EntityHandle(int64_t entity) {
    return kengine::MakeHandle(kengine::EngineKind::kEntity, entity);
  }
};
