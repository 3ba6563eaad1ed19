// Effect areas per frame: each bursts one of its effects around its point at random intervals.
#include "world/effect_areas.h"

#include <set>

#include "ambience_fixture.h"
#include "model/particles.h"

namespace {

class EffectAreasTest : public AmbienceTest {
 protected:
  void SetUp() override {
    AmbienceTest::SetUp();
    for (const char* script : {"spark", "smoke"}) Model().particle_scripts.insert(script);
  }
};

TEST_F(EffectAreasTest, AnEffectAreaBurstsAtRandomIntervalsAroundItsPoint) {
  EffectArea& area = effect_areas.EffectAreas.Append();
  area.position = {10, 1, -5};
  area.spread_x = 2;
  area.spread_y = 0.5f;
  area.spread_z = 1;
  area.interval = 10;
  area.particle_frames = 40;
  area.particles.Append() = "spark";
  area.particles.Append() = "smoke";
  std::vector<int> bursts;
  std::set<std::string> scripts;
  for (int frame = 1; frame <= 400; ++frame) {
    const int64_t before = particles.ParticleEffects.Size();
    UpdateEffectAreas();
    if (particles.ParticleEffects.Size() == before) continue;
    bursts.push_back(frame);
    const ParticleEffect& effect = *particles.ParticleEffects.Current();
    scripts.insert(effect.script);
    EXPECT_EQ(effect.frames_left, 40);
    // Within the spread (a whole spread may come out a little over), in world units.
    EXPECT_LE(std::abs(effect.position[0] - 100), 20.02f);
    EXPECT_LE(std::abs(effect.position[1] - 10), 5.01f);
    EXPECT_LE(std::abs(effect.position[2] + 50), 10.02f);
  }
  ASSERT_GE(bursts.size(), 20u);
  EXPECT_EQ(bursts[0], 1);
  for (size_t i = 1; i < bursts.size(); ++i) {
    EXPECT_GE(bursts[i] - bursts[i - 1], 11);
    EXPECT_LE(bursts[i] - bursts[i - 1], 16);
  }
  EXPECT_EQ(scripts, (std::set<std::string>{"spark", "smoke"}));
}

}  // namespace
