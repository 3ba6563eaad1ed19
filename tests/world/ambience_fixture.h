// The fixture of the ambience tests: the game tests' start values on the headless platform with an
// empty engine, and readers of the engine records the frame's updaters write.
#pragma once

#include <array>
#include <string>

#include "core/colour.h"
#include "core/vec3.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "support/game_test.h"

class AmbienceTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
  }

  static kengine::EngineModel& Model() { return kengine::engine_model(); }
  static const kengine::LightRecord& Light(int64_t n) { return Model().lights.at(n); }
  static const kengine::MaterialData& Material(int64_t n) { return *Model().materials.at(n); }

  // Where an engine object of the kind stands in the world.
  static Vec3 Position(kengine::EngineKind kind, int64_t n) {
    const kengine::Vec3 p = kengine::world_transform(kengine::MakeHandle(kind, n)).position;
    return {p.x, p.y, p.z};
  }

  // The red, green and blue bytes of a packed colour.
  static std::array<int64_t, 3> Rgb(int64_t packed) {
    const ColourChannels c = SplitColour(packed);
    return {c.red, c.green, c.blue};
  }
};
