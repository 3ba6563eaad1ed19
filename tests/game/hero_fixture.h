// The fixture of the hero control tests: the frame-loop tests' town with the main camera, a hero of
// a type of the test's own, and keys and the mouse fed the way the backends feed them.
#pragma once

#include <string>

#include "actors/actors.h"
#include "core/number_pools.h"
#include "loop_fixture.h"
#include "model/defs/actor_types.h"
#include "model/engine_config.h"
#include "model/player_control.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scan_codes.h"

// The frame-loop tests' town on the game tests' fixture: the fixtures built on this one stay
// shallow.
class HeroTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    UseLoopTown();
    CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
    // What the input step works out from the configuration before control runs.
    hero_motion.hero_speed_limit = 14;
  }

  // The hero of the scene type, of a type of the test's own; alive, so that no respawn starts.
  Actor& MakeHero(int64_t scene_type, ActorType type = {},
                  const std::string& type_name = "test_hero") {
    world_values.scene_type = scene_type;
    if (type.life_max == 0) type.life_max = 100;
    actor_types.ActorTypes.FindOrAdd(type_name) = type;
    actors.hero_actor_name = kHeroActorName;
    CreateActor(kHeroActorName, type_name, "player", 0, 0, 0, 0, 0, 0);
    return *actors.Actors.Find(kHeroActorName);
  }
  Actor& Hero() { return *actors.Actors.Find(kHeroActorName); }

  // The main camera's heading, as the actor update leaves it.
  static void TurnCamera(float yaw) { RotateCamera(number_pools.main_camera_number, 0, yaw, 0); }

  // Key and button changes take effect at the next input read.
  static void Hold(int scan_code) { input_key_event(scan_code, true); }
  static void Let(int scan_code) { input_key_event(scan_code, false); }
  static void Tap(int scan_code) {
    Hold(scan_code);
    Let(scan_code);
  }
  static void Read() { input_read(); }
};
