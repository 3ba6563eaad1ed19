// The fixture of the frame-loop tests: the game tests' start values and folder, on a fresh
// headless platform and engine, with a town scene on an 800 x 600 screen.
#pragma once

#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "model/data_model.h"
#include "model/settings.h"
#include "platform/input.h"
#include "support/game_test.h"

// The frame-loop tests' scene: a town on an 800 x 600 screen.
inline void UseLoopTown() {
  world_values.scene_type = kSceneTown;
  settings.screen_width = 800;
  settings.screen_height = 600;
}

class LoopTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    UseLoopTown();
  }
  void TearDown() override {
    frame_step_recorder = nullptr;
    GameTest::TearDown();
  }

  // The names of the steps one pass reaches, in order.
  static std::vector<std::string> RecordPass() {
    std::vector<std::string> steps;
    frame_step_recorder = &steps;
    RunFramePass();
    frame_step_recorder = nullptr;
    return steps;
  }
  // Escape goes down and up before the pass reads the keyboard.
  static void ReleaseEscape() {
    input_key_event(1, true);
    input_key_event(1, false);
  }
};
