// A fresh engine model for every test, one that also keeps the log lines, and where the fixture
// files are.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/engine/model.h"
#include "support/log_listener.h"

using namespace kengine;  // NOLINT: the model's records are what these tests read

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_model_reset(); }
  void TearDown() override { engine_model_reset(); }
};

// An engine test that keeps the platform's log lines (log_listener::Logged()).
class ListeningEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    log_listener::Listen();
  }
  void TearDown() override {
    log_listener::StopListening();
    EngineTest::TearDown();
  }
};

inline std::string FixtureDir() {
  return std::string(KESTROV_SOURCE_DIR) + "/tests/platform/engine/fixtures";
}
