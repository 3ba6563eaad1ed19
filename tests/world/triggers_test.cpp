// The trigger pass: every trigger type with its actions, sounds and effects, every switching mode,
// the work time and the delayed switch-ons, the hero's activation target and the emitters that
// follow their objects.
#include "world/triggers.h"

#include <cmath>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/vec3.h"
#include "model/collisions.h"
#include "model/defs/debris_types.h"
#include "model/engine_config.h"
#include "model/enhancements.h"
#include "model/environment.h"
#include "model/particles.h"
#include "model/pick_rays.h"
#include "model/player_control.h"
#include "model/race_values.h"
#include "model/ring_objects.h"
#include "scene/particles.h"
#include "world/switching.h"
#include "world_fixture.h"

namespace {

// Trap sets the act type's trigger and action, places "o" as a "trap" at the given file
// coordinates and switches it on. A trigger starting with "timer," also supplies timer_frames from
// its text; rfind at position 0 is a prefix test.
class TriggersTest : public WorldTest {
 protected:
  // An object "o" of the act type "a" at x, y, z in file units, switched on.
  int64_t Trap(const std::string& trigger, const std::string& action, float x = 0, float y = 0,
               float z = 0, const std::string& body = "0") {
    ActType& act = Act("a");
    act.activate_type = trigger;
    act.activate_act = action;
    if (trigger.rfind("timer,", 0) == 0) act.timer_frames = IntegerField(trigger, 2);
    ActiveType("trap", "a");
    const int64_t e = Place("trap," + std::to_string(x) + "," + std::to_string(y) + "," +
                            std::to_string(z) + ",0,0,0,1,1,1," + body + ",o");
    // Every trap starts on, so tests that need it off set the state afterwards.
    Object("o").state = 1;
    return e;
  }
  static float HeroLife() { return actors.Actors.Read(kHeroActorName).life; }
  // The positions of the emitters of the effects named "any..." that live `frames` frames.
  static std::vector<kengine::Vec3> Effects(int64_t frames) {
    std::vector<kengine::Vec3> at;
    Map<ParticleEffect>& all = particles.ParticleEffects;
    for (all.Reset(); const ParticleEffect* e = all.Next();)
      if (e->frames_left == frames) at.push_back({e->position[0], e->position[1], e->position[2]});
    return at;
  }
};

// With delay 0 the trap hurts every frame: 20 hits of 2 leave life at 60, play the sound 20 times
// and spawn 40 effects, two per hit from "Spark,Smoke". With delay 9 it hurts in 2 of the 20
// frames, leaving life at 96 with 4 effects.
TEST_F(TriggersTest, CollisionsHurtOnceEveryDelayPlusOneFrames) {
  for (int64_t delay : {0, 9}) {
    SCOPED_TRACE(delay);
    Fresh();
    Sound("zap");
    Act("a").activate_delay = delay;
    Act("a").activate_sound = "zap";
    Act("a").activate_effect = "Spark,Smoke";
    const int64_t e = Trap("hero_collide", "damage_hero,fire,2");
    Hero(0, 0, 0);
    // The contact is stored under the trap entity's number, with the hero's body and the point (1,
    // 2, 3).
    collisions.CollisionContacts.FindOrAdd(std::to_string(e)) = {kHeroBody, {1, 2, 3}};
    Frames(20);
    EXPECT_FLOAT_EQ(HeroLife(), 100 - 2 * (delay == 0 ? 20 : 2));
    EXPECT_EQ(TimesPlaying("zap"), delay == 0 ? 20 : 2);
    const std::vector<kengine::Vec3> at = Effects(50);
    ASSERT_EQ(at.size(), delay == 0 ? 40u : 4u);
    // The effects sit at the stored contact point, with x 1 and z 3, not at the object.
    EXPECT_EQ(at[0].x, 1.0f) << "at the contact point";
    EXPECT_EQ(at[0].z, 3.0f);
  }
}

// Switched off, the trap does nothing for three frames. Switched on while the hero's life is 0, it
// still does nothing, so life stays at 0.
TEST_F(TriggersTest, AnObjectThatIsOffOrADeadHeroFiresNoHeroTrigger) {
  const int64_t e = Trap("hero_collide", "damage_hero,fire,2");
  Hero(0, 0, 0);
  collisions.CollisionContacts.FindOrAdd(std::to_string(e)) = {kHeroBody, {}};
  Object("o").state = 0;
  Frames(3);
  EXPECT_FLOAT_EQ(HeroLife(), 100);
  Object("o").state = 1;
  actors.Actors.FindOrAdd(kHeroActorName).life = 0;
  Frames(3);
  EXPECT_FLOAT_EQ(HeroLife(), 0);
}

// Every trigger that watches the hero fires only while its object is on, the hero lives and he is
// within its reach: touching it, inside its box, or within its distance (in sight for the seeing
// one). Its effects show that it fired.
TEST_F(TriggersTest, EveryHeroTriggerFiresOnlyWhenOnWithALivingHeroInReach) {
  // Each of the four triggers meets each case with the effect "Spark", so one new 50-frame effect
  // proves a firing. The hero at (2, 10, 1) is close to the object at y 10, and x 30 puts him
  // beyond the reach of 20 and outside the box.
  struct Trigger {
    const char* type;
    const char* action;
  } triggers[] = {{"hero_collide", "damage_hero,fire,5"},
                  {"hero_in_bound_box", "damage_hero,fire,5"},
                  {"hero_close,20", "explode_with_damage_radius,fire,5,100"},
                  {"hero_close_and_see,20", "explode_with_damage_radius,fire,5,100"}};
  struct Case {
    const char* name;
    int64_t state;
    float hero_life, hero_x;
    bool touching, fires;
  } cases[] = {{"on, alive, in reach", 1, 100, 2, true, true},
               {"off", 0, 100, 2, true, false},
               {"hero dead", 1, 0, 2, true, false},
               {"out of reach", 1, 100, 30, false, false}};
  for (const Trigger& t : triggers)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t.type) + ": " + c.name);
      Fresh();
      Act("a").activate_effect = "Spark";
      const int64_t e = Trap(t.type, t.action, 0, 1, 0);  // a cube of 10 at y 10
      Hero(c.hero_x, 10, 1);
      actors.Actors.FindOrAdd(kHeroActorName).life = c.hero_life;
      if (c.touching) collisions.CollisionContacts.FindOrAdd(std::to_string(e)) = {kHeroBody, {}};
      Object("o").state = c.state;
      Frames(1);
      EXPECT_EQ(Effects(50).size(), c.fires ? 1u : 0u);
      // damage_hero, the action starting with 'd', leaves the object alive, while the explosion
      // destroys it whenever it fires.
      EXPECT_EQ(Object("o").life > 0.0f, !c.fires || t.action[0] == 'd');
    }
}

// The object at file x 2 is a cube of 10 at x 20. The hero at 40 is outside it, and at (23, 1, -2)
// he is inside and loses 5 life. Unlike a collision, the effect shows at the object's x of 20.
TEST_F(TriggersTest, HeroInTheBoundingBoxIsHurtAndTheEffectsShowAtTheObject) {
  Act("a").activate_effect = "Spark";
  Trap("hero_in_bound_box", "damage_hero,frost,5", 2, 0, 0);  // a cube of 10 at x 20
  Hero(40, 0, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(HeroLife(), 100);
  PlaceHero(23, 1, -2);
  Frames(1);
  EXPECT_FLOAT_EQ(HeroLife(), 95);
  ASSERT_EQ(Effects(50).size(), 1u);
  EXPECT_EQ(Effects(50)[0].x, 20.0f);
}

TEST_F(TriggersTest, ParticlesOnceFireOnceWithTheirLifetimeAndSwitchTheObjectOff) {
  // The last offset field gives the lifetime: 0 comes out as endless (-1) and 40 as 40.
  for (const char* offsets : {"0|1|0|0", "0|1|0|40"}) {
    SCOPED_TRACE(offsets);
    Fresh();
    Sound("puff");
    Act("a").activate_sound = "puff";
    // The two scripts, Spark and Smoke, give two effects. The object at file x 1 sits at 10, which
    // puts it 20 away from the hero at (10, 0, 20), within the reach of 30.
    Trap("hero_close,30", std::string("particles_on_once,Spark;Smoke:") + offsets, 1, 0, 0);
    Hero(10, 0, 20);
    Frames(3);
    const int64_t lifetime = std::string(offsets) == "0|1|0|0" ? -1 : 40;
    const std::vector<kengine::Vec3> at = Effects(lifetime);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0].y, 10.0f) << "the offset times the world scale";
    // After firing once, the trigger switches its object off and plays the sound once. Switching
    // it on again fires the pair again, four effects in all.
    EXPECT_EQ(Object("o").state, 0);
    EXPECT_EQ(TimesPlaying("puff"), 1);
    SetActiveObjectState("o", 1, 0);
    Frames(1);
    EXPECT_EQ(Effects(lifetime).size(), 4u) << "switched on again, it fires again";
  }
}

// The group of 3 planks bursts at the offset 0|2|0, 20 units up. The object is switched off, so it
// bursts only once in the two frames.
TEST_F(TriggersTest, APiecesGroupBurstsOnceAtTheOffset) {
  Planks("planks", 3);
  Trap("hero_close,30", "add_pieces_group,planks:0|2|0", 1, 0, 0);
  Hero(10, 0, 10);
  Frames(2);
  EXPECT_EQ(ring_objects.DebrisEntities.Size(), 3);
  EXPECT_EQ(Object("o").state, 0);
  EXPECT_NEAR(At(*ring_objects.DebrisEntities.First()).y, 20.0f, 1.0f);
}

// The wall of act type "none" stands at x 30, between the trap at the origin and the hero at x 60.
// With the hero moved to -60 the line is clear, and the blast takes 30 life.
TEST_F(TriggersTest, HeroCloseAndSeeNeedsAClearLine) {
  ActiveType("wall_type", "none");
  Trap("hero_close_and_see,100", "explode_with_damage_radius,laser,30,5", 0, 1, 0);
  Hero(60, 10, 0);
  Place("wall_type,3,1,0,0,0,0,1,3,3,1");  // a wall between them
  Frames(2);
  EXPECT_FLOAT_EQ(HeroLife(), 100);
  PlaceHero(-60, 10, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(HeroLife(), 70);
  EXPECT_EQ(Object("o").life, 0.0f) << "the short form destroys the object";
  EXPECT_FALSE(IsEntity(Object("o").entity));
}

// With amount 100 and radius 10 (100 world units), a hero 80 units away stands at closeness 20:
// the trap's own 30 damage and push of 5, on top of the blast's 16 damage and push of 10 (the
// explosion at the object reaches him too). Beyond the radius he is left alone.
TEST_F(TriggersTest, TheFullBlastHurtsAndPushesTheHeroByHowCloseHeStands) {
  // The hero at 0 stands at the blast's centre, and his life of 100 - 150 - 80 falls below 0,
  // which the check clamps to 0 with max. The hero at 150 is beyond the radius of 100 units:
  // untouched, with no lost control and no spin. The 60 frames and the 45 come from the config set
  // in each case.
  struct Case {
    float hero_x;
    float life, speed;
    int64_t lose_control;
  } cases[] = {{80, 100 - 30 - 16, 15.0f / 80, 60}, {0, 100 - 150 - 80, 0, 60}, {150, 100, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero_x);
    Fresh();
    engine_config.actor_exp_losecontrol_time = 60;
    engine_config.actor_exp_losecontrol_ang = 45;
    Trap("hero_close,200", "explode_with_damage_radius,explosive,100,10");
    Hero(c.hero_x, 0, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(HeroLife(), std::max(c.life, 0.0f));
    EXPECT_NEAR(GetEntityAttribute(kHeroBody, kAttributeBodySpeed), c.speed, 1e-4);
    // At x 0 the hero is at the centre, where the push has no direction, yet his position must
    // still be a number.
    EXPECT_FALSE(std::isnan(At(kHeroBody).x));
    EXPECT_EQ(hero_motion.hero_lose_control_frames, c.lose_control);
    EXPECT_EQ(hero_motion.hero_spin_angle, c.lose_control ? 45 : 0);
    // Every case destroys the trap, since hero_close,200 reaches even the hero at 150.
    EXPECT_EQ(Object("o").life, 0.0f);
  }
}

// The three points at file x 10.5, 20.5 and 30.5 lie at 105, 205 and 305, and race_point_total
// counts them as they are placed.
TEST_F(TriggersTest, RaceControlPointsCountLaps) {
  ActiveType("point", "cp");
  ActType& cp = Act("cp");
  cp.activate_type = "hero_close,30";
  cp.activate_act = "race_point_count";
  cp.turn_on_act = "race_point_count";
  engine_config.race_lap_max_def = 1;
  for (int i = 1; i <= 3; ++i) {
    Place("point," + std::to_string(i * 10) + ".5,0,0,0,0,0,1,1,1,0,p" + std::to_string(i));
    Object("p" + std::to_string(i)).state = 1;
  }
  ASSERT_EQ(race_values.race_point_total, 3);
  // pass puts the hero on the point for two frames, then at -500 for one frame, so the next pass
  // starts out of every point's reach.
  auto pass = [&](int point) {
    Hero(static_cast<float>(point) * 100 + 5, 0, 0);
    Frames(2);  // a point counts once however long the racer stays
    Hero(-500, 0, 0);
    Frames(1);
  };
  // Passing point 2 before point 1 leaves race_point_next at 1.
  pass(2);
  EXPECT_EQ(race_values.race_point_next, 1) << "point 2 before point 1 counts nothing";
  std::vector<int64_t> laps;
  for (int point : {1, 2, 3}) {
    pass(point);
    laps.push_back(race_values.race_laps_done);
  }
  // The lap count is 1 after point 1 and stays 1 through points 2 and 3. With race_lap_max_def at
  // 1, the next pass of point 1 finishes the race without raising the count.
  EXPECT_EQ(laps, (std::vector<int64_t>{1, 1, 1}));
  EXPECT_EQ(race_values.race_point_next, 1);
  EXPECT_EQ(race_values.race_finished, 0);
  pass(1);
  EXPECT_EQ(race_values.race_laps_done, 1) << "held at the lap limit";
  EXPECT_EQ(race_values.race_finished, 1);
}

// The ceiling is the one every refill uses: the type's maximum (150) raised by the bought bonus.
TEST_F(TriggersTest, ARepairPointHealsUpToTheMaximumAndGoes) {
  // With bonus 0, 100 + 80 stops at 150. Bonus 20 raises the ceiling to 170, so 160 + 5 gives 165
  // and 170 + 10 stays at 170. The repair point is used up every time.
  struct Case {
    float bonus, life;
    const char* action;
    float healed;
  } cases[] = {{0, 100, "race_repair_flyer,80", 150},
               {20, 160, "race_repair_flyer,5", 165},
               {20, 170, "race_repair_flyer,10", 170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Fresh();
    enhancements.EnhancementLevels.FindOrAdd("max_health").value = c.bonus;
    Trap("hero_close,30", c.action);
    Hero(5, 0, 0).life = c.life;
    Frames(1);
    EXPECT_FLOAT_EQ(HeroLife(), c.healed);
    EXPECT_EQ(Object("o").life, 0.0f);
  }
}

// A trigger runs only the actions of its row; an act type pairing it with another is logged once,
// however many objects use it, when a scene places them.
TEST_F(TriggersTest, PairsTheTriggerNeverRunsAreLoggedOncePerActType) {
  struct Case {
    const char* trigger;
    const char* action;
    const char* logged;  // "" when the pair runs
  } cases[] = {
      {"hero_close,15", "damage_hero,fire,2", "! Trigger hero_close does not run damage_hero"},
      {"timer,600", "particles_on_once,Spark:0|1|0|0",
       "! Trigger timer does not run particles_on_once"},
      {"hero_collide", "", "! Trigger hero_collide does not run none"},
      {"hero_in_bound_box", "damage_hero,fire,2", ""},
      {"hero_collide", "damage_hero,fire,2", ""},
      {"hero_close_and_see,10", "explode_with_damage_radius,fire,5", ""},
      {"hero_close,10", "race_repair_flyer,5", ""},
      {"timer,5", "self_destroy", ""},
      {"", "atach_actor_to_object", ""},
  };
  // The "other" object placed between each pair's two objects shows the log is kept once per act
  // type, not once per run of placements.
  Act("quiet");
  ActiveType("other", "quiet");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " + " + c.action);
    // Each case gets fresh names pairN and thingN, so no act type has been logged before.
    const std::string act = "pair" + std::to_string(++n), type = "thing" + std::to_string(n);
    Act(act).activate_type = c.trigger;
    Act(act).activate_act = c.action;
    ActiveType(type, act);
    // Errors are counted from before the three placements, so exactly one new line means two
    // objects of the same act type were logged once.
    const size_t before = Errors().size();
    Place(type + ",0,0,0,0,0,0,1,1,1,0,first" + std::to_string(n));
    Place("other,0,0,0,0,0,0,1,1,1,0,between" + std::to_string(n));
    Place(type + ",5,0,0,0,0,0,1,1,1,0,second" + std::to_string(n));
    const std::vector<std::string> errors = Errors();
    // *c.logged tests for an empty text. The log line wraps the text with the act type's name, as
    // in "! Trigger timer does not run particles_on_once (act type pair2) !".
    ASSERT_EQ(errors.size() - before, *c.logged ? 1u : 0u);
    if (*c.logged) {
      EXPECT_EQ(errors.back(), std::string(c.logged) + " (act type " + act + ") !");
    }
  }
}

// The fuse counts down one a frame even with the object off: 1 is left after four frames, and the
// object is destroyed in the fifth.
TEST_F(TriggersTest, AFuseBurnsDownOnceAFrameAndDestroysInItsLastFrame) {
  Trap("timer,5", "self_destroy");
  Object("o").state = 0;  // the fuse burns whatever the state
  Frames(4);
  EXPECT_EQ(Object("o").fuse_countdown, 1);
  EXPECT_GT(Object("o").life, 0.0f);
  Frames(1);
  EXPECT_EQ(Object("o").life, 0.0f);
}

// The plain timer toggles first in pass 1 and then every 101 passes. The random mode adds up to
// 50, giving gaps of 101 to 151, and 700 passes give at least four toggles.
TEST_F(TriggersTest, TimedSwitching) {
  struct Case {
    const char* mode;
    int64_t first, least_gap, most_gap;
  } cases[] = {{"timer,100", 1, 101, 101}, {"timer_random,100,50", 1, 101, 151}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Fresh();
    Act("a").turn_onoff_by = c.mode;
    ActiveType("blinker", "a");
    Place("blinker,0,0,0,0,0,0,1,1,1,0,o");
    std::vector<int64_t> toggles;
    int64_t state = 0;
    for (int64_t pass = 1; pass <= 700; ++pass) {
      Frames(1);
      if (Object("o").state != state) toggles.push_back(pass);
      state = Object("o").state;
    }
    ASSERT_GE(toggles.size(), 4u);
    EXPECT_EQ(toggles[0], c.first) << "the timer starts at 0";
    for (size_t i = 1; i < toggles.size(); ++i) {
      EXPECT_GE(toggles[i] - toggles[i - 1], c.least_gap);
      EXPECT_LE(toggles[i] - toggles[i - 1], c.most_gap);
    }
  }
}

// Both lamps shine from 20:00 to 6:00. The emissive mode also shows the attached glass and sets
// the material's emissive to the type's packed 10, 20, 30, clearing both at 6:00.
TEST_F(TriggersTest, TheClockShowsAndHidesLampsAtTheirMinutes) {
  sound_light_defs.DinLightTypes.FindOrAdd("lamp") = {255, 200, 100, 0, 0, 50, 0.5f, 0};
  Act("plain").turn_onoff_by = "day_light_onoff,20,0,6,0";
  Act("emis").turn_onoff_by = "day_light_and_emis_onoff,20,0,6,0";
  ObjectType& plain = ActiveType("plain_lamp", "plain");
  plain.din_light = "lamp";
  ObjectType& emis = ActiveType("emis_lamp", "emis");
  emis.din_light = "lamp";
  emis.mat_emissive = {10, 20, 30};
  emis.attach.Append() = "glass,0,1,0,0,0,0,1,1,1";
  Type("glass");
  Place("plain_lamp,0,0,0,0,0,0,1,1,1,0,plain");
  // glass holds the entity that Place returns for the emis lamp, and its hidden flag follows the
  // clock.
  const int64_t glass = Place("emis_lamp,5,0,0,0,0,0,1,1,1,0,emis");
  const int64_t lit = Object("emis").material;
  auto hidden = [](const std::string& name) {
    return Model().lights.at(Object(name).light).hidden;
  };
  auto at = [](int64_t hour, int64_t minute, float seconds = 0) {
    // world_time counts seconds from midnight, so 20:00 and 30 seconds is 20 × 3600 + 0 × 60 + 30
    // = 72030.
    environment.world_time = static_cast<float>(hour * 3600 + minute * 60) + seconds;
    Frames(1);
  };
  at(19, 59);
  EXPECT_TRUE(hidden("plain"));
  EXPECT_FALSE(hidden("emis"));
  at(20, 0, 30);
  EXPECT_FALSE(hidden("plain"));
  EXPECT_FALSE(Entity(glass).hidden);
  EXPECT_EQ(Model().materials.at(lit)->emissive, PackColour(10, 20, 30));
  at(23, 0);
  EXPECT_FALSE(hidden("plain")) << "the lamp keeps its state in between";
  at(6, 0);
  EXPECT_TRUE(hidden("plain"));
  EXPECT_TRUE(hidden("emis"));
  EXPECT_TRUE(Entity(glass).hidden);
  EXPECT_EQ(Model().materials.at(lit)->emissive, 0);
  // A clock running faster than a minute a frame still finds the minute it passed.
  at(19, 58);
  // Jumping from 19:58 to 20:03 in one frame crosses 20:00 without landing on it, and 5:50 to 6:10
  // crosses 6:00 the same way.
  at(20, 3);
  EXPECT_FALSE(hidden("plain"));
  at(5, 50);
  at(6, 10);
  EXPECT_TRUE(hidden("plain"));
}

// Both link modes switch when their condition changes, not in every frame: the sound plays once
// and a delayed link runs its delay out.
TEST_F(TriggersTest, LinkModesSwitchOnAChange) {
  // The watcher follows the lever through "lever,1". Five frames with the lever on switch it on
  // once and play "on" once, and the same holds for off.
  Sound("on");
  Sound("off");
  Hero();
  ActType& watcher = Act("watcher");
  watcher.turn_onoff_by = "check_link_states";
  watcher.sound_on = "on";
  watcher.sound_off = "off";
  ActiveType("watch", "watcher");
  Act("lever");
  ActiveType("lever_type", "lever");
  Place("lever_type,0,0,0,0,0,0,1,1,1,0,lever");
  Place("watch,0,0,0,0,0,0,1,1,1,0,w");
  Object("w").check_list.Append() = "lever,1";
  Frames(5);
  EXPECT_EQ(Object("w").state, 0);
  Object("lever").state = 1;
  Frames(5);
  EXPECT_EQ(Object("w").state, 1);
  EXPECT_EQ(TimesPlaying("on"), 1);
  Object("lever").state = 0;
  Frames(5);
  EXPECT_EQ(Object("w").state, 0);
  EXPECT_EQ(TimesPlaying("off"), 1);

  // The box mode: outside the first link's box its links go on, inside they go off.
  ActType& plate = Act("plate");
  plate.turn_onoff_by = "in_link_obj_b_box";
  plate.turn_on_act = "set_link_objects_state";
  plate.turn_off_act = "set_link_objects_state";
  Act("slow").turn_on_delay = 4;
  ActiveType("plate_type", "plate");
  ActiveType("slow_type", "slow");
  // The zone's box at the origin is scaled 2, and the plate at file x 10 stands outside it. The
  // plate goes on, and its link "zone" follows within the 5 frames once its delay of 4 runs out.
  const int64_t box = Place("slow_type,0,0,0,0,0,0,2,2,2,0,zone");
  const int64_t p = Place("plate_type,10,0,0,0,0,0,1,1,1,0,p");
  Object("p").state_links.Append() = "zone";
  Frames(5);
  EXPECT_EQ(Object("p").state, 1);
  EXPECT_EQ(Object("zone").state, 1) << "the delay ran out";
  // Moving the plate to the box's x puts it inside, so plate and zone go off in one frame with no
  // delay on the switch off.
  MoveEntity2(p, EntityX(box), 0, 0, kSpaceWorld);
  Frames(1);
  EXPECT_EQ(Object("p").state, 0);
  EXPECT_EQ(Object("zone").state, 0);

  // A plate that starts inside the box (off, as it should be) still brings its links into line in
  // its first pass: a linked door that starts open closes.
  Place("slow_type,30,0,0,0,0,0,2,2,2,0,door");
  // Door and plate both stand at file x 30, the plate inside the door's box, and the plate's first
  // pass closes the open door.
  Place("plate_type,30,0,0,0,0,0,1,1,1,0,inside");
  Object("inside").state_links.Append() = "door";
  Object("door").state = 1;
  Frames(1);
  EXPECT_EQ(Object("inside").state, 0);
  EXPECT_EQ(Object("door").state, 0);
}

// The door and the box are within the pick distance of 30 from the hero at z 20, while the timer
// trap at (9, 0, 9) burns down in the background.
TEST_F(TriggersTest, TheHeroTargetsTheObjectUnderTheCrossHairWithinReach) {
  Act("door").turn_onoff_by = "hero_act";
  Act("door").turn_on_act = "move,open";
  Act("door").turn_off_act = "hide";
  Act("box").turn_onoff_by = "hero_act";
  Act("box").turn_on_act = "take_from_container";
  ActiveType("door_type", "door").pick_distance = 30;
  ActiveType("box_type", "box").pick_distance = 30;
  const int64_t door = Place("door_type,0,0,0,0,0,0,1,1,1,0,door");
  const int64_t box = Place("box_type,0,0,5,0,0,0,1,1,1,0,box");
  Trap("timer,3", "self_destroy", 9, 0, 9);
  Hero(0, 0, 20);
  pick_rays.pick_entity = door;
  Frames(1);
  ActiveObjectsState& a = active_objects;
  EXPECT_EQ(a.target_object_entity, door);
  EXPECT_EQ(a.target_object_usable, 1);
  EXPECT_EQ(a.target_object_name, "door");
  // The reported act names the action of the next switch: "move,open" while the door is off shows
  // "move_obj", and "hide" while it is on shows "hide_obj".
  EXPECT_EQ(a.target_object_act, "move_obj");
  Object("door").state = 1;
  Frames(1);
  EXPECT_EQ(a.target_object_act, "hide_obj");
  // The rest of the objects still run while the hero looks at one.
  Frames(1);
  // The "timer,3" fuse ends in the third frame of this test.
  EXPECT_EQ(Object("o").life, 0.0f) << "the fuse burnt down in the third pass";

  pick_rays.pick_entity = box;
  Frames(1);
  // An empty container is not targeted, but its act is still reported; once it holds "kit" it
  // becomes the target.
  EXPECT_EQ(a.target_object_entity, 0) << "an empty container is no target";
  EXPECT_EQ(a.target_object_usable, 0);
  EXPECT_EQ(a.target_object_act, "take_from_container");
  Object("box").container.Append() = "kit";
  Frames(1);
  EXPECT_EQ(a.target_object_entity, box);

  // At z 200 the hero is beyond reach, and back at 20 the box is targeted again.
  PlaceHero(0, 0, 200);  // out of reach
  Frames(1);
  EXPECT_EQ(a.target_object_entity, 0);
  PlaceHero(0, 0, 20);
  Frames(1);
  EXPECT_EQ(a.target_object_entity, box);
  // No target outlives the objects that could be targeted.
  Object("box").life = 0;
  Object("door").life = 0;
  Frames(1);
  // Destroying both usable objects clears the target's entity and name.
  EXPECT_EQ(a.target_object_entity, 0);
  EXPECT_EQ(a.target_object_name, "");
}

// The offset {0, 15, 0} is added unscaled, so the object moved to (30, 5, -10) has its emitter at
// (30, 20, -10) after one frame.
TEST_F(TriggersTest, LinkedEmittersFollowTheirObjects) {
  Act("a");
  ActiveType("thing", "a");
  const int64_t e = Place("thing,0,0,0,0,0,0,1,1,1,0,o");
  const int64_t emitter = SpawnParticleEffect("glint", "Spark", 0, 0, 0, -1, 0);
  Object("o").linked_emitter = "glint";
  Object("o").linked_emitter_offset = {0, 15, 0};
  MoveEntity2(e, 30, 5, -10, kSpaceWorld);
  Frames(1);
  const kengine::Vec3 at =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kParticleEmitter, emitter))
          .position;
  EXPECT_EQ(at.x, 30.0f);
  EXPECT_EQ(at.y, 20.0f);
  EXPECT_EQ(at.z, -10.0f);
}

// The contact stored under "5" with partner 7 is found from either side with the same point, and a
// pair it does not involve gives 0.
TEST_F(TriggersTest, ACollisionContactIsFoundInEitherOrder) {
  collisions.CollisionContacts.FindOrAdd("5") = {7, {1, 2, 3}};
  Vec3 ab{}, ba{};
  EXPECT_EQ(FindCollisionContact(5, 7, ab), 1);
  EXPECT_EQ(FindCollisionContact(7, 5, ba), 1);
  EXPECT_EQ(ab, ba);
  EXPECT_EQ(ab, (Vec3{1, 2, 3}));
  EXPECT_EQ(FindCollisionContact(5, 8, ab), 0);
}

}  // namespace
