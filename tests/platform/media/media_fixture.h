// A headless platform with no sprites, images, fonts or sounds, and the fixture files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/inspect.h"
#include "platform/platform.h"

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunOptions options;
    options.headless = true;
    platform_start(options);
    media_release();
    Logged().clear();
    set_platform_log_hook([](const std::string& line) { Logged().push_back(line); });
  }
  void TearDown() override {
    set_platform_log_hook(nullptr);
    media_release();
  }

  // Platform log lines written during the test.
  static std::vector<std::string>& Logged() {
    static std::vector<std::string> lines;
    return lines;
  }

  static std::string Fixture(const std::string& name) {
    return std::string(KESTROV_SOURCE_DIR) + "/tests/platform/media/fixtures/" + name;
  }
};
