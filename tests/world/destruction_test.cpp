// The death of an active object (its effects, its death action and every engine object that was
// its own) and the debris pieces that groups throw.
#include "world/destruction.h"

#include "model/defs/debris_types.h"
#include "model/particles.h"
#include "model/physics_object_effects.h"
#include "model/player_control.h"
#include "model/ring_objects.h"
#include "scene/particles.h"
#include "services/resource_cache.h"
#include "world/debris_pieces.h"
#include "world/moving_objects.h"
#include "world/switching.h"
#include "world_fixture.h"

namespace {

class DestructionTest : public WorldTest {
 protected:
  // Counts the particle effects with exactly `frames` frames left by walking the whole map; each
  // comparison adds 0 or 1.
  static int64_t EffectsOf(int64_t frames) {
    int64_t n = 0;
    Map<ParticleEffect>& all = particles.ParticleEffects;
    for (all.Reset(); const ParticleEffect* e = all.Next();) n += e->frames_left == frames;
    return n;
  }
};

TEST_F(DestructionTest, EverythingOfTheObjectGoesWhereItStandsNow) {
  Sound("crash");
  Hero();
  // The crate's type lights by this light type, so the placed object owns a light whose removal is
  // checked below.
  sound_light_defs.DinLightTypes.FindOrAdd("glow") = {255, 200, 100, 0, 0, 50, 0.5f, 0};
  Movement("drift", "move_rnd", {1, 0, 1}, 0.5f);
  ActType& act = Act("crate_act");
  act.death_explos = "Boom,Smoke";
  act.death_sound = "crash";
  FetchSound("crash", 0);  // as the act-type reader loads it
  act.turn_on_act = "move,drift";
  ObjectType& type = ActiveType("crate", "crate_act");
  type.din_light = "glow";
  type.particles.Append() = "Spark,0,1,0";
  type.attach.Append() = "lid,0,1,0,0,0,0,1,1,1";
  Type("lid");
  Place("crate,1,0,0,0,0,0,1,1,1,1,c");
  ActiveObject& c = Object("c");
  const int64_t e = c.entity;
  // The attached lid and the emitter held by the crate's moving record are both the crate's own
  // engine objects and must be freed with it.
  const int64_t lid = *c.linked_entities.First();
  const int64_t moving_emitter = Moving(e).emitters.First()->emitter;
  // This emitter is tied to the crate only by its effect name in `linked_emitter`.
  const int64_t linked = SpawnParticleEffect("glint", "Spark", 0, 0, 0, -1, 0);
  c.linked_emitter = "glint";
  // The body's effects are keyed by the entity number as text, so destruction has to find and drop
  // them by that key.
  PhysicsObjectEffect& body_effects =
      physics_object_effects.PhysicsObjectEffects.FindOrAdd(std::to_string(e));
  body_effects.emitters.Append() = SpawnParticleEffect("any", "Smoke", 0, 0, 0, -1, 0);
  const int64_t light = c.light;
  // The crate now stands at x = 40, the position the death explosions are expected at.
  MoveEntity2(e, 40, 5, 0, kSpaceWorld);  // it has drifted

  DestroyActiveObject("c");
  EXPECT_EQ(c.life, 0.0f);
  EXPECT_EQ(c.destroyed, 1);
  // Destruction leaves the map's current key on the destroyed object, which the empty-name call
  // below relies on.
  EXPECT_EQ(active_objects.ActiveObjects.CurrentKey(), "c");
  for (int64_t gone : {e, lid}) EXPECT_FALSE(IsEntity(gone));
  EXPECT_FALSE(IsLight(light));
  EXPECT_FALSE(IsParticleEmitter(moving_emitter));
  EXPECT_FALSE(IsParticleEmitter(linked));
  EXPECT_EQ(particles.ParticleEffects.Find("glint"), nullptr);
  EXPECT_EQ(physics_object_effects.PhysicsObjectEffects.Size(), 0);
  EXPECT_TRUE(Moving(e).emitters.Empty());
  // "Boom,Smoke" gives two death explosions, one per comma-separated name, each counted by its 150
  // frames left.
  EXPECT_EQ(EffectsOf(150), 2);
  Map<ParticleEffect>& all = particles.ParticleEffects;
  for (all.Reset(); const ParticleEffect* effect = all.Next();)
    if (effect->frames_left == 150) {
      EXPECT_EQ(effect->position[0], 40.0f) << "where it stood";
    }
  EXPECT_EQ(TimesPlaying("crash"), 1);

  // A second call finds it destroyed and replays nothing.
  DestroyActiveObject("c");
  // An empty name acts on the map's current object, still "c", so this is a third call on the same
  // dead object.
  DestroyActiveObject("");
  EXPECT_EQ(EffectsOf(150), 2);
  EXPECT_EQ(TimesPlaying("crash"), 1);
  // Dead, it takes part in nothing.
  SetActiveObjectState("c", 1, 1);
  EXPECT_EQ(c.state, 0);
}

// Shots and explosions take the last life before they destroy: the object still goes.
TEST_F(DestructionTest, AnObjectWhoseLifeRanOutIsStillDestroyed) {
  Act("a").death_explos = "Boom";
  ActiveType("thing", "a");
  const int64_t e = Place("thing,0,0,0,0,0,0,1,1,1,0,t");
  Object("t").life = 0;
  // Find makes "t" the current object, so the empty name below destroys it.
  active_objects.ActiveObjects.Find("t");
  DestroyActiveObject("");
  EXPECT_FALSE(IsEntity(e));
  EXPECT_EQ(EffectsOf(150), 1);
}

TEST_F(DestructionTest, DeathActionsSwitchLinksAndReleaseARider) {
  // Fresh resets the world each round; the lamp starts at the opposite state so that the change
  // can be seen.
  for (int64_t state : {1, 0}) {
    SCOPED_TRACE(state);
    Fresh();
    Act("mine").death_act = "set_link_objects_state," + std::to_string(state);
    Act("lamp");
    ActiveType("mine_type", "mine");
    ActiveType("lamp_type", "lamp");
    Place("mine_type,0,0,0,0,0,0,1,1,1,0,m");
    Place("lamp_type,0,0,0,0,0,0,1,1,1,0,l");
    Object("l").state = 1 - state;
    Object("m").state_links.Append() = "l";
    DestroyActiveObject("m");
    EXPECT_EQ(Object("l").state, state);
  }

  Fresh();
  Act("lift").turn_on_act = "move,up";
  Act("lift").activate_act = "atach_actor_to_object";
  Movement("up", "move_fix", {0, 5, 0}, 0.5f);
  ActiveType("platform", "lift");
  const int64_t e = Place("platform,0,0,0,0,0,0,1,1,1,0,lift");
  // Three frames of upward movement put the hero on the lift; the assert guards the detach check.
  Hero(0, 0, 0);  // on the lift
  SetMovingObjectState(1, e);
  Frames(3);
  ASSERT_EQ(hero_motion.hero_attached_to_object, 1);
  DestroyActiveObject("lift");
  EXPECT_EQ(hero_motion.hero_attached_to_object, 0);
  // One more frame shows that nothing attaches the hero to the destroyed lift again.
  Frames(1);
  EXPECT_EQ(hero_motion.hero_attached_to_object, 0);
}

// low and high become the group's piece count range, scale is passed to the spawn, and least and
// most bound the count expected.
struct DebrisCase {
  const char* name;
  int64_t low, high;
  float scale;
  int64_t least, most;
};

// The case by its name, in the test list and in failures.
void PrintTo(const DebrisCase& c, std::ostream* os) { *os << c.name; }

class DebrisTest : public DestructionTest, public ::testing::WithParamInterface<DebrisCase> {};

TEST_P(DebrisTest, AGroupThrowsItsPiecesAroundThePoint) {
  const DebrisCase& c = GetParam();
  ObjectType& plank = Type("plank");
  plank.phys_type = 2;
  plank.phys_weight = 1;
  Type("chip");  // no body: no push
  PiecesGroup& g = debris_types.PiecesGroups.FindOrAdd("wood");
  g.objects_list.Append() = "plank";
  g.objects_list.Append() = "chip";
  g.num_min_max = {c.low, c.high};
  g.scale_min_max = {0.5f, 1.5f};
  g.add_shift = {2, 0, 2};
  g.direction = {0, 40, 0};
  g.add_impulse = {-30, 20, 30};
  g.piece_center_shift = 0.2f;
  // Counts, positions and scales are random, so twenty rounds test the bounds.
  for (int i = 0; i < 20; ++i) {
    // Cleared so that only this call's pieces are counted.
    ring_objects.DebrisEntities.Clear();
    SpawnDebrisPieces("wood", 100, 50, -100, c.scale);
    const int64_t n = ring_objects.DebrisEntities.Size();
    EXPECT_GE(n, c.least);
    EXPECT_LE(n, c.most);
    for (ring_objects.DebrisEntities.Reset();
         const int64_t* e = ring_objects.DebrisEntities.Next();) {
      const kengine::Vec3 at = At(*e);
      // add_shift of 2 on x bounds each piece within 2 of the point, with a little allowance for
      // rounding.
      EXPECT_LE(std::fabs(at.x - 100), 2.01f);
      EXPECT_NEAR(at.y, 50.0f, 0.002f) << "no shift on y but the roll of 0";
      const float sx = GetEntityAttribute(*e, kAttributeScaleX);
      // A scale of -1 expects at least 5; any other scale expects 0.5 × scale, the group's
      // minimum. For example, scale 2 allows 1.0 up to 2.002.
      const float least = c.scale == -1 ? 5.0f : 0.5f * c.scale;
      EXPECT_GE(sx, least);
      EXPECT_LE(sx, least + 1.002f) << "the random part is not scaled";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Groups, DebrisTest,
    ::testing::Values(DebrisCase{"three_to_five", 3, 5, -1, 3, 5}, DebrisCase{"one", 1, 1, 2, 1, 1},
                      DebrisCase{"reversed", 4, 2, -1, 2, 2}, DebrisCase{"none", 0, 0, -1, 0, 0}),
    [](const ::testing::TestParamInfo<DebrisCase>& info) { return info.param.name; });

TEST_F(DestructionTest, TheDebrisListKeepsTheNewestThirtyAndFreesTheOldestFirst) {
  Planks("wood", 1);
  std::vector<int64_t> pieces;
  // Each spawn here is expected to add one piece, so the last entry is the piece just thrown.
  for (int i = 0; i < 40; ++i) {
    SpawnDebrisPieces("wood", 0, 0, 0, -1);
    pieces.push_back(*ring_objects.DebrisEntities.Last());
  }
  EXPECT_EQ(ring_objects.DebrisEntities.Size(), 30);
  for (size_t i = 0; i < pieces.size(); ++i)
    EXPECT_EQ(IsEntity(pieces[i]) != 0, i >= 10) << "piece " << i;

  // Unknown or empty groups throw nothing.
  debris_types.PiecesGroups.FindOrAdd("empty").num_min_max = {3, 3};
  SpawnDebrisPieces("empty", 0, 0, 0, -1);
  SpawnDebrisPieces("unknown", 0, 0, 0, -1);
  // Spawning from an unknown name must not create the group.
  EXPECT_EQ(debris_types.PiecesGroups.Find("unknown"), nullptr);
  // Neither call adds a piece, so the newest piece is still the last plank.
  EXPECT_EQ(*ring_objects.DebrisEntities.Last(), pieces.back());
}

}  // namespace
