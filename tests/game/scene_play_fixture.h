// The fixture of the tests that play a scene of their own lines through the frame loop with the
// physics world on, as the program runs it: the demo's definitions, a few solid test types (a
// cube as a static wall, as an active wall and as a floor), a scene written from lines and a
// script of input; case after case in the one folder.
#pragma once

#include <string>

#include "defs/engine_config.h"
#include "demo_fixture.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "model/actors.h"
#include "model/defs/object_types.h"
#include "model/game_start.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/platform.h"

class ScenePlayTest : public DemoLocationTest {
 protected:
  void SetUp() override {
    DemoLocationTest::SetUp();
    Prepare();
  }
  // The demo's definitions, the test's types and the physics as the program runs them; again
  // before each case, in the folder the fixture copied once.
  static void Prepare() {
    LoadEngineConfig();
    CreateCamera(1, 0, 0, 100, 100);
    EnableWorldPhysics(1);
    EnableWorldCollisions(1);
    for (const char* name : {"solid_wall", "solid_active_wall", "solid_floor"}) {
      ObjectType& type = object_types.ObjectTypes.FindOrAdd(name);
      type.mesh = "create,cube,1";
      type.material = "none";
      type.phys_type = 1;
    }
    object_types.ObjectTypes.FindOrAdd("solid_active_wall").action_type = "door";
  }
  void NextCase() {
    input_reset();
    Restart();
    kengine::engine_model_reset();
    ReadResourcesFile();
    Parse3DScripts();
    LoadDefinitionFiles();
    Prepare();
  }
  // Each case starts from the start values, the first on the fixture's own.
  void Start(const std::string& scene_lines, const std::string& script) {
    if (started_) NextCase();
    started_ = true;
    WriteFile("data/scene/solid.scn", scene_lines);
    world_values.scene_name = "solid.scn";
    StartFirstGame();
    WriteFile("play.input", script);
    std::string error;
    ASSERT_EQ(input_load_script(dir_ / "play.input", error), 1) << error;
  }
  // A demo scene as the program starts it.
  void StartScene(const std::string& scene) {
    if (started_) NextCase();
    started_ = true;
    world_values.scene_name = scene;
    StartFirstGame();
  }
  static void Pass() {
    platform_begin_pass();
    RunFramePass();
  }
  static void Passes(int n) {
    for (int i = 0; i < n; ++i) Pass();
  }
  static Actor& Hero() { return *actors.Actors.Find(kHeroActorName); }
  bool started_ = false;
};
