// The fixture of the world tests: the scene tests' headless engine, with helpers that make act
// types, movements and sounds, place scene objects by their object lines, stand a hero with a
// collision body somewhere and run the world's per-frame steps in the frame's order.
#pragma once

#include <string>
#include <vector>

#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/defs/act_types.h"
#include "model/defs/actor_types.h"
#include "model/defs/debris_types.h"
#include "model/defs/movement_defs.h"
#include "model/defs/sound_light_defs.h"
#include "model/moving_objects.h"
#include "model/resource_cache.h"
#include "model/settings.h"
#include "platform/media/sounds.h"
#include "scene/placed_objects.h"
#include "scene/scene_fixture.h"
#include "world/movement_programs.h"
#include "world/sound_sources.h"
#include "world/triggers.h"

// The scene tests' folder on the game tests' fixture: the fixtures built on this one stay
// shallow.
class WorldTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    PrepareSceneFolder(dir_);
    StartMedia();
    resource_cache.sounds = "snd";
    settings.sound_volume = 100;
    for (const char* script : {"Spark", "Smoke", "Boom"}) Model().particle_scripts.insert(script);
  }

  // A fresh start within one test: start values, an empty engine and the fixture's media.
  void Fresh() {
    GameTest::TearDown();
    SetUp();
  }

  // An act type with the life an act-type block starts with.
  static ActType& Act(const std::string& name) {
    ActType& act = act_types.ActTypes.FindOrAdd(name);
    act.life = 100;
    return act;
  }
  // An object type (a cube of edge 1) whose objects act by the act type.
  static ObjectType& ActiveType(const std::string& name, const std::string& act) {
    ObjectType& type = Type(name);
    type.action_type = act;
    type.phys_type = 1;
    return type;
  }
  static void Movement(const std::string& name, const std::string& kind, Vec3 v, float speed,
                       float easing = 0.0f) {
    movement_defs.MovementDefs.FindOrAdd(name) = {kind, v, speed, easing};
  }
  // A configured sound with a silent file behind it.
  void Sound(const std::string& name, int64_t volume = 80, float hear_dist = 40.0f) {
    sound_light_defs.SoundDefs.FindOrAdd(name) = {name + ".wav", volume, hear_dist};
    dir_.Write("snd/" + name + ".wav", SilentWav());
  }

  // The sounds "on" and "off" as the act type's switching sounds, and a hero to hear them.
  void SwitchingSounds(const std::string& act) {
    Sound("on");
    Sound("off");
    Hero();
    Act(act).sound_on = "on";
    Act(act).sound_off = "off";
  }
  // A pieces group of `count` planks, each with a moving body, at scale 1.
  static PiecesGroup& Planks(const std::string& group, int64_t count) {
    Type("plank").phys_type = 2;
    PiecesGroup& g = debris_types.PiecesGroups.FindOrAdd(group);
    g.objects_list.Append() = "plank";
    g.num_min_max = {count, count};
    g.scale_min_max = {1, 1};
    return g;
  }

  // Builds the scene object of the line "type,x,y,z,rx,ry,rz,sx,sy,sz,body,name" and returns
  // its entity.
  static int64_t Place(const std::string& line) {
    CreateSceneObject(line);
    return number_pools.entity_number;
  }
  static ActiveObject& Object(const std::string& name) {
    return active_objects.ActiveObjects.FindOrAdd(name);
  }
  static MovingObject& Moving(int64_t entity) {
    return moving_objects.MovingObjects.FindOrAdd(std::to_string(entity));
  }

  // The hero, alive, with an upright collision body at x, y, z (world units).
  static Actor& Hero(float x = 0, float y = 0, float z = 0) {
    actors.hero_actor_name = kHeroActorName;
    Actor& hero = actors.Actors.FindOrAdd(kHeroActorName);
    if (hero.phys_entity == 0) {
      hero.actor_type = "hero_type";
      actor_types.ActorTypes.FindOrAdd("hero_type").life_max = 150;
      hero.life = 100;
      hero.phys_entity = kHeroBody;
      CreateCube(kHeroBody, 4);
      CreateEntity(kHeroBody, MeshID(kHeroBody), 0);
      MoveEntity2(kHeroBody, x, y, z, kSpaceWorld);
      CreateEntityBody3(kHeroBody, kBodyActor, 80, 0, 1);
    }
    PlaceHero(x, y, z);
    return hero;
  }
  // Where the hero control would have taken him: the record and the body.
  static void PlaceHero(float x, float y, float z) {
    Actor& hero = actors.Actors.FindOrAdd(kHeroActorName);
    hero.x = x;
    hero.y = y;
    hero.z = z;
    MoveEntity2(hero.phys_entity, x, y, z, kSpaceWorld);
  }

  // The world's steps of n frames, in the frame's order.
  static void Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
      UpdateMovementPrograms();
      UpdateActiveObjectTriggers();
      UpdateSoundSources();
    }
  }

  static kengine::Vec3 At(int64_t entity) {
    return kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kEntity, entity))
        .position;
  }
  // The sound numbers of the voices playing now, copies by the sound they copy.
  static std::vector<int64_t> Playing() {
    std::vector<int64_t> sounds;
    for (const SoundVoice& voice : sounds_playing()) sounds.push_back(voice.sound);
    return sounds;
  }
  static int64_t SoundOf(const std::string& name) {
    return resource_cache.LoadedSounds.Read(name).sound;
  }
  static int64_t TimesPlaying(const std::string& name) {
    int64_t n = 0;
    for (int64_t sound : Playing()) n += sound == SoundOf(name);
    return n;
  }

  // The error lines of the log without the scene-line suffix.
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines = ErrorLines();
    for (std::string& line : lines) line = line.substr(0, line.rfind(" (string num"));
    return lines;
  }

  static constexpr int64_t kHeroBody = 9000;
};
