// A fresh engine model for every test, and where the fixture files are.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/engine/model.h"

using namespace kengine;  // NOLINT: the model's records are what these tests read

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_model_reset(); }
  void TearDown() override { engine_model_reset(); }
};

inline std::string FixtureDir() {
  return std::string(KESTROV_SOURCE_DIR) + "/tests/platform/engine/fixtures";
}
