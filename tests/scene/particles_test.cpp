// Particle effects and sources: "any" names, the emitter numbers and their wrap, the world scale,
// and scripts the resources do not hold.
#include "model/particles.h"

#include "core/number_pools.h"
#include "core/vec3.h"
#include "scene/particles.h"
#include "scene_fixture.h"

namespace {

class ParticlesTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Model().particle_scripts.insert("Spark");
  }
};

TEST_F(ParticlesTest, AnyNamesRunOnAndPassOverNamesInUse) {
  for (int i = 0; i < 3; ++i) SpawnParticleEffect("any", "Spark", 0, 0, 0, 10, 0);
  EXPECT_TRUE(particles.ParticleEffects.Find("any1") && particles.ParticleEffects.Find("any2") &&
              particles.ParticleEffects.Find("any3"));
  SpawnParticleEffect("ANY", "Spark", 0, 0, 0, 10, 0);
  EXPECT_TRUE(particles.ParticleEffects.Find("ANY4"));
  EXPECT_EQ(UniqueEffectName("torch"), "torch");

  // After 2000 the counter starts again at 1, passing over names still in use.
  particles.effect_name_counter = 1999;
  EXPECT_EQ(UniqueEffectName("any"), "any2000");
  EXPECT_EQ(UniqueEffectName("any"), "any4");  // any1 ... any3 live
  RegisterParticleSource("any", "Spark", 0, 0, 0, 5, "", 0);
  EXPECT_TRUE(particles.ParticleSources.Find("any5"));
  EXPECT_EQ(particles.ParticleEffects.Read("any1").emitter, 1);  // untouched
}

TEST_F(ParticlesTest, EffectsAndSourcesTakeEmitterNumbersThatAreFree) {
  const int64_t torch = SpawnParticleEffect("torch", "Spark", 1, 2, 3, -1, 1);
  EXPECT_EQ(torch, 1);
  const ParticleEffect& effect = particles.ParticleEffects.Read("torch");
  EXPECT_EQ(effect.position, (Vec3{10, 20, 30}));
  EXPECT_EQ(effect.frames_left, -1);
  const kengine::Vec3 p =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kParticleEmitter, torch))
          .position;
  EXPECT_EQ((Vec3{p.x, p.y, p.z}), (Vec3{10, 20, 30}));
  SpawnParticleEffect("unscaled", "Spark", 1, 2, 3, 5, 0);
  EXPECT_EQ(particles.ParticleEffects.Read("unscaled").position, (Vec3{1, 2, 3}));
  RegisterParticleSource("fountain", "Spark", 0, 0, 0, 30, "", 1);
  EXPECT_EQ(particles.ParticleSources.Read("fountain").emitter, 3);
  EXPECT_FALSE(IsParticleEmitter(3));

  // 4000 is followed by 1; the live effects' and the fountain's numbers are passed over.
  number_pools.scene_emitter_number = 3999;
  std::vector<int64_t> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(SpawnParticleEffect("any", "Spark", 0, 0, 0, 1, 0));
  EXPECT_EQ(taken, (std::vector<int64_t>{4000, 4, 5, 6}));
  EXPECT_TRUE(IsParticleEmitter(torch));
}

TEST_F(ParticlesTest, AScriptTheResourcesDoNotHoldIsLoggedAndRecordsNothing) {
  EXPECT_EQ(SpawnParticleEffect("puff", "Nothing", 0, 0, 0, 10, 0), 0);
  RegisterParticleSource("well", "Nowhere", 0, 0, 0, 10, "", 0);
  EXPECT_TRUE(particles.ParticleEffects.Empty());
  EXPECT_TRUE(particles.ParticleSources.Empty());
  EXPECT_TRUE(Model().emitters.empty());
  EXPECT_EQ(ErrorLines().size(), 2u);
  EXPECT_EQ(ErrorLines()[0], "! ! Can't get particle system : Nothing ! (string num 0) ");
}

}  // namespace
