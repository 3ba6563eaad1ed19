// Particles per frame: timed effects are freed on their last frame, sources fire at their period,
// and the effects of a physics body follow it and go with it.
#include "world/particles.h"

#include <set>

#include "ambience_fixture.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "scene/particles.h"
#include "world/physics_object_effects.h"

namespace {

using kengine::EngineKind;

// Each test here spawns effects and sources with the script names "spark" and "smoke", so the
// setup adds both to the model's particle_scripts before any test runs.
class ParticlesTest : public AmbienceTest {
 protected:
  void SetUp() override {
    AmbienceTest::SetUp();
    for (const char* script : {"spark", "smoke"}) Model().particle_scripts.insert(script);
  }
};

// Each case gives an effect's frame count and the update that must free it. Counts of 1 and 3 free
// the effect in that update, 0 behaves like 1, and a negative count keeps the effect through all
// ten updates.
TEST_F(ParticlesTest, ATimedEffectIsFreedInItsLastFrame) {
  struct Case {
    int64_t frames;
    int freed_in;  // 0: never
  } cases[] = {{1, 1}, {3, 3}, {0, 1}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    // Every case spawns under the same name "puff", so clearing first keeps Find from seeing the
    // previous case's effect.
    particles.ParticleEffects.Clear();
    const int64_t emitter = SpawnParticleEffect("puff", "spark", 0, 0, 0, c.frames, 0);
    for (int update = 1; update <= 10; ++update) {
      UpdateParticleEffects();
      // Once freed, the effect must stay freed for every later update; a freed_in of 0 never meets
      // the condition.
      const bool freed = c.freed_in > 0 && update >= c.freed_in;
      EXPECT_EQ(IsParticleEmitter(emitter), freed ? 0 : 1) << update;
      // The emitter and the map entry are checked separately, so an update that removes only one
      // of them fails.
      EXPECT_EQ(particles.ParticleEffects.Find("puff") == nullptr, freed) << update;
    }
  }
}

// The four one-frame effects are freed during the same walk that visits them. If freeing one cut
// the walk short, some would survive the update and Size would exceed 1.
TEST_F(ParticlesTest, FreeingAnEffectLeavesTheOthersInTheWalk) {
  for (const char* name : {"a", "b", "c", "d"}) SpawnParticleEffect(name, "spark", 0, 0, 0, 1, 0);
  SpawnParticleEffect("torch", "smoke", 0, 0, 0, -1, 0);
  UpdateParticleEffects();
  EXPECT_EQ(particles.ParticleEffects.Size(), 1);
  EXPECT_TRUE(particles.ParticleEffects.Find("torch"));
}

// The fountain's coordinates 1, 2, 3 are expected back as 10, 20, 30. Its firings at frames 1, 5
// and 9 put four frames between rebuilds.
TEST_F(ParticlesTest, ASourceFiresItsEmitterAtItsPeriod) {
  RegisterParticleSource("fountain", "spark", 1, 2, 3, 3, "", 1);
  RegisterParticleSource("embers", "smoke", 0, 0, 0, 0, "none", 0);
  const ParticleSource& fountain = *particles.ParticleSources.Find("fountain");
  const ParticleSource& embers = *particles.ParticleSources.Find("embers");
  std::vector<int> fired;
  std::set<uint64_t> ember_serials;
  uint64_t serial = 0;
  // A rebuild shows as the emitter's serial changing from the previous frame. Frame 1 counts as a
  // firing when its serial differs from the starting 0.
  for (int frame = 1; frame <= 12; ++frame) {
    UpdateParticleSources();
    const uint64_t now = Model().emitters.at(fountain.emitter).serial;
    if (now != serial) fired.push_back(frame);
    serial = now;
    // The set keeps only distinct serials, so 12 entries mean embers got a fresh emitter in each
    // of the 12 frames.
    ember_serials.insert(Model().emitters.at(embers.emitter).serial);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 5, 9})) << "the first firing comes at once";
  EXPECT_EQ(ember_serials.size(), 12u) << "a period of 0 builds it again every frame";
  EXPECT_EQ(Position(EngineKind::kParticleEmitter, fountain.emitter), (Vec3{10, 20, 30}));
  EXPECT_EQ(Model().emitters.at(fountain.emitter).script, "spark");
}

// Body builds cube entity 5, light 3 and a record keyed "5" with smoke emitters 11 and 12. The
// lifetime test calls it again for each case, which works only because the previous case freed all
// of these.
class PhysicsObjectEffectsTest : public ParticlesTest {
 protected:
  // Body 5 at (10.4, 2.6, -3.5) with two emitters and light 3.
  PhysicsObjectEffect& Body(int64_t lifetime) {
    CreateCube(1, 1);
    CreateEntity2(5, MeshID(1), 0, 10.4f, 2.6f, -3.5f);
    CreateLight3(3, 0xFFFFFF, 0, 0, 0, 1);
    // FindOrAdd reuses the record if "5" is still present, and Append would then add the emitters
    // a second time.
    PhysicsObjectEffect& effect = physics_object_effects.PhysicsObjectEffects.FindOrAdd("5");
    effect.entity = 5;
    effect.light = 3;
    effect.lifetime = lifetime;
    for (int64_t emitter : {11, 12}) {
      GetScriptParticleEmitter(emitter, "smoke");
      effect.emitters.Append() = emitter;
    }
    return effect;
  }
};

// The body at (10.4, 2.6, -3.5) must put its emitters and light at (10, 3, -4), with the halfway
// -3.5 going away from zero. A lifetime of -1 keeps the record through all 20 updates.
TEST_F(PhysicsObjectEffectsTest, EmittersAndLightFollowTheBodyInWholeUnits) {
  Body(-1);
  for (int i = 0; i < 20; ++i) UpdatePhysicsObjectEffects();
  const Vec3 rounded{10, 3, -4};
  EXPECT_EQ(Position(EngineKind::kParticleEmitter, 11), rounded);
  EXPECT_EQ(Position(EngineKind::kParticleEmitter, 12), rounded);
  EXPECT_EQ(Position(EngineKind::kLight, 3), rounded);
  EXPECT_EQ(physics_object_effects.PhysicsObjectEffects.Size(), 1);

  // The body is gone: its emitters and light go with the record.
  FreeEntity(5);
  // One update after the entity is freed must be enough to drop the record and free both emitters
  // and the light.
  UpdatePhysicsObjectEffects();
  EXPECT_EQ(IsParticleEmitter(11) + IsParticleEmitter(12) + IsLight(3), 0);
  EXPECT_TRUE(physics_object_effects.PhysicsObjectEffects.Empty());
}

TEST_F(PhysicsObjectEffectsTest, AWreckGoesWithItsSmokeWhenItsLifetimeEnds) {
  struct Case {
    int64_t lifetime;
    int gone_in;
  } cases[] = {{1, 1}, {2, 2}, {4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lifetime);
    Body(c.lifetime);
    int update = 0;
    // The cap of 10 updates ends the loop if the record never goes, so the count check fails
    // instead of the loop hanging.
    while (!physics_object_effects.PhysicsObjectEffects.Empty() && update < 10) {
      UpdatePhysicsObjectEffects();
      ++update;
    }
    EXPECT_EQ(update, c.gone_in);
    // When the lifetime runs out, the body entity itself is freed as well, not only its emitters
    // and light.
    EXPECT_EQ(IsEntity(5) + IsParticleEmitter(11) + IsParticleEmitter(12) + IsLight(3), 0);
  }
}

}  // namespace
