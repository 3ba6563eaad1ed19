// The fixture of the frame-loop tests: the frame tests' start values and folder, on a fresh
// headless platform and engine, with a town scene on an 800 x 600 screen.
#pragma once

#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/frame_test.h"
#include "model/data_model.h"
#include "model/settings.h"
#include "platform/engine/model.h"
#include "platform/input.h"
#include "platform/platform.h"

class LoopTest : public FrameTest {
 protected:
  void SetUp() override {
    RunOptions options;
    options.headless = true;
    platform_start(options);
    kengine::engine_model_reset();
    FrameTest::SetUp();
    world_values.scene_type = 3;
    settings.screen_width = 800;
    settings.screen_height = 600;
  }
  void TearDown() override {
    frame_step_recorder = nullptr;
    input_reset();
    kengine::engine_model_reset();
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
