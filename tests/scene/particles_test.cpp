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

TEST_F(ParticlesTest, FreedNamesAndEmitterNumbersComeBackInTheirTurn) {
  for (int i = 0; i < 4; ++i) SpawnParticleEffect("any", "Spark", 0, 0, 0, -1, 0);
  FreeParticleEffect("any2");
  ForgetParticleEffect("any3", particles.ParticleEffects.Read("any3").emitter);
  EXPECT_EQ(UniqueEffectName("any"), "any5");  // the counter runs on
  particles.effect_name_counter = 2000;
  EXPECT_EQ(UniqueEffectName("any"), "any2");
  EXPECT_EQ(UniqueEffectName("Any"), "Any3");  // another prefix, its own names
  // Emitter 2 was freed with its effect; 3 is still the forgetting owner's.
  number_pools.scene_emitter_number = 4000;
  EXPECT_EQ(SpawnParticleEffect("puff", "Spark", 0, 0, 0, 10, 0), 2);
  EXPECT_EQ(SpawnParticleEffect("puff2", "Spark", 0, 0, 0, 10, 0), 5);

  // With every name in use the counter stays and its name is taken over.
  for (int i = 0; i < 2000; ++i) SpawnParticleEffect("any", "Spark", 0, 0, 0, -1, 0);
  particles.effect_name_counter = 17;
  EXPECT_EQ(UniqueEffectName("any"), "any17");
  EXPECT_EQ(particles.effect_name_counter, 17);
}

TEST_F(ParticlesTest, AnEffectNamedAgainFreesTheEmitterOnlyItsNameHeld) {
  const int64_t first = SpawnParticleEffect("torch", "Spark", 0, 0, 0, -1, 0);
  const int64_t second = SpawnParticleEffect("torch", "Spark", 0, 0, 0, -1, 0);
  EXPECT_FALSE(IsParticleEmitter(first));
  EXPECT_TRUE(IsParticleEmitter(second));
  EXPECT_EQ(particles.ParticleEffects.Read("torch").emitter, second);

  // A timed effect is the frame's to free: taken over, it goes.
  const int64_t puff = SpawnParticleEffect("any", "Spark", 0, 0, 0, 50, 0);
  const std::string puff_name = "any" + std::to_string(particles.effect_name_counter);
  SpawnParticleEffect(puff_name, "Spark", 0, 0, 0, 50, 0);
  EXPECT_FALSE(IsParticleEmitter(puff));

  // An endless emitter under an "any" name is kept by its starter (a shot's trail), who frees it.
  const std::string trail = UniqueEffectName("any");
  const int64_t kept = SpawnParticleEffect(trail, "Spark", 0, 0, 0, -1, 0);
  SpawnParticleEffect(trail, "Spark", 0, 0, 0, 10, 0);
  EXPECT_TRUE(IsParticleEmitter(kept));

  // A source named again gives up its number and its last firing.
  RegisterParticleSource("well", "Spark", 0, 0, 0, 5, "", 0);
  const int64_t reserved = particles.ParticleSources.Read("well").emitter;
  GetScriptParticleEmitter(reserved, "Spark");
  RegisterParticleSource("well", "Spark", 0, 0, 0, 5, "", 0);
  EXPECT_FALSE(IsParticleEmitter(reserved));
  number_pools.scene_emitter_number = reserved - 1;
  EXPECT_EQ(SpawnParticleEffect("after", "Spark", 0, 0, 0, 5, 0), reserved);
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
