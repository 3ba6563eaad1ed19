// The fixture of the combat tests: the actor tests' engine with physics, a gun and its ammunition
// with every kind of visual, a casing type, sounds and particle scripts, static walls and shots
// flown frame by frame.
#pragma once

#include <string>
#include <vector>

#include "actors/actor_creation.h"
#include "actors/shots.h"
#include "actors_fixture.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/defs/special_effect_types.h"
#include "model/particles.h"
#include "model/placed_objects.h"
#include "model/shots.h"
#include "platform/media/sounds.h"
#include "scene/placed_objects.h"
#include "services/resource_cache.h"

class CombatTest : public ActorsTest {
 protected:
  void SetUp() override {
    ActorsTest::SetUp();
    EnableWorldPhysics(1);
    EnableWorldCollisions(1);
    DroidType();
    GunType& gun = weapon_types.GunTypes.FindOrAdd("Blaster");
    gun.damage = 10;
    gun.speed = 20;
    gun.max_dist = 400;
    gun.accuracy = 100;
    gun.temp_rise = 5;
    AmmoType& bolt = weapon_types.AmmoTypes.FindOrAdd("bolt");
    bolt.type = "laser";
    bolt.add_damage = 2;
    bolt.bullet_form = "cube";
    bolt.bullet_size = 0.5f;
    bolt.bullet_dif_color = 255;
    bolt.bullet_emis_color = 65280;
    bolt.bullet_emitter.Append() = {"glow", 0};
    bolt.bullet_emitter.Append() = {"smoke", 2};
    bolt.shot_emitter.Append() = "flare";
    bolt.hit_emitter.Append() = "sparks";
    bolt.shot_sound = "zap";
    bolt.hit_sound = "thud";
    bolt.hit_impulse = 4;
    bolt.fake_exp_emitter = "fizzle";
    bolt.shot_flash_showtime = 3;
    for (const char* script : {"glow", "smoke", "flare", "sparks", "fizzle", "chips",
                               "exp_smal_piece_1", "exp_smal_piece_2"})
      Model().particle_scripts.insert(script);
    for (const char* sound : {"zap", "thud", "wood_1", "wood_2", "crit_hit_1"}) {
      sound_light_defs.SoundDefs.FindOrAdd(sound) = {"tone.wav", 100, 0};
      FetchSound(sound, 0);
    }
    SoundList& wood = sound_light_defs.SubstanceHitSounds.FindOrAdd("wood");
    wood.sounds.Append() = "wood_1";
    wood.sounds.Append() = "wood_2";
  }

  // A static box of the given edge at the point, with a physics body; placed as an object of the
  // type when one is named.
  static int64_t Wall(float x, float y, float z, float size = 10.0f, const std::string& type = "") {
    const int64_t e = TakeEntityNumber();
    const int64_t mesh = TakeSceneMeshNumber();
    CreateCube(mesh, size);
    CreateEntity2(e, MeshID(mesh), 0, x, y, z);
    CreateEntityBody2(e, kBodyStatic, 0);
    if (!type.empty()) RegisterPlacedObject(type, e, x / 10, y / 10, z / 10, 0, 0, 0, 1, 1, 1, 1);
    return e;
  }

  // A shot of the ammunition from one point toward another, as a firing routine fills it, under
  // the next shot number; without its visual, which a test makes when it needs one.
  static Shot& ShotAt(Vec3 from, Vec3 to, const std::string& ammo = "bolt", float speed = 20,
                      float damage = 12) {
    Shot& s = shots.Shots.FindOrAdd(std::to_string(++number_pools.shot_number_next));
    s.start = s.pos = from;
    s.aim = to;
    s.shooter = "nobody";
    s.shooter_kind = "actor";
    s.ammo = ammo;
    s.gun = "Blaster";
    s.speed = speed;
    s.range = 1000;
    s.life = s.range / speed;
    s.damage = damage;
    return s;
  }

  // Flies the shots until none is left; the frames it took.
  static int FlyAll(int most = 500) {
    int frames = 0;
    while (!shots.Shots.Empty() && frames < most) {
      UpdateShots();
      ++frames;
    }
    return frames;
  }

  // The names of the sounds playing now, by their loaded records.
  static std::vector<std::string> SoundsPlaying() {
    std::vector<std::string> names;
    for (const SoundVoice& voice : sounds_playing()) {
      Map<LoadedSound>& loaded = resource_cache.LoadedSounds;
      for (loaded.Reset(); const LoadedSound* s = loaded.Next();)
        if (s->sound == voice.sound) names.push_back(loaded.CurrentKey());
    }
    return names;
  }
  static bool Playing(const std::string& name) {
    for (const std::string& s : SoundsPlaying())
      if (s == name) return true;
    return false;
  }

  // The scripts of the emitters alive now that stand near the point.
  static std::vector<std::string> EmittersNear(float x, float y, float z, float within = 0.01f) {
    std::vector<std::string> scripts;
    for (const auto& [n, e] : Model().emitters) {
      const auto p =
          kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kParticleEmitter, n))
              .position;
      if (std::abs(p.x - x) <= within && std::abs(p.y - y) <= within && std::abs(p.z - z) <= within)
        scripts.push_back(e.script);
    }
    return scripts;
  }
  static void FreeAllEmitters() {
    std::vector<int64_t> numbers;
    for (const auto& [n, e] : Model().emitters) numbers.push_back(n);
    for (int64_t n : numbers) FreeParticleEmitter(n);
  }
  static int CountEmitters(const std::string& script) {
    int count = 0;
    for (const auto& [n, e] : Model().emitters) count += e.script == script ? 1 : 0;
    return count;
  }
};
