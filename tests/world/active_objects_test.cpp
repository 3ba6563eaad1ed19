// The active-object registry: names, the record's start values from the act type, the dynamic
// light, the sounds loaded ahead and the sound sources of moving and working objects, and the act
// types the objects cannot run.
#include "world/active_objects.h"

#include "core/vec3.h"
#include "model/data_model.h"
#include "model/scene_lights.h"
#include "world_fixture.h"

namespace {

class ActiveObjectsTest : public WorldTest {};

TEST_F(ActiveObjectsTest, UnnamedAndDuplicateObjects) {
  // Resetting the counter lets the three unnamed objects below take noname_1, noname_2 and
  // noname_3 in placement order, whatever earlier placements counted.
  active_objects.object_name_counter = 0;
  // The act type's timer_frames and life become the new record's fuse_countdown and life, as the
  // checks on noname_1 show.
  Act("lever").timer_frames = 40;
  Act("lever").life = 30;
  ActiveType("switch", "lever");
  // These lines end before a name field, so each object gets a generated name and the missing name
  // is logged.
  const int64_t first = Place("switch,0,0,0,0,0,0,1,1,1,0");
  Place("switch,1,0,0,0,0,0,1,1,1,0");
  Place("switch,2,0,0,0,0,0,1,1,1,0");
  for (const char* name : {"noname_1", "noname_2", "noname_3"})
    ASSERT_NE(active_objects.ActiveObjects.Find(name), nullptr) << name;
  // Only the first placement's entity is kept, so this ties noname_1 to the first object placed.
  EXPECT_EQ(Object("noname_1").entity, first);
  EXPECT_EQ(Object("noname_1").name, "noname_1");
  EXPECT_EQ(Object("noname_1").life, 30.0f);
  EXPECT_EQ(Object("noname_1").fuse_countdown, 40);
  EXPECT_EQ(Object("noname_1").act_type, "lever");
  EXPECT_EQ(Object("noname_1").object_type, "switch");

  // A second object under a used name takes the record over and keeps its lists.
  Place("switch,3,0,0,0,0,0,1,1,1,0,gate");
  // The links, the container and the life are changed between the two placements, so the checks
  // can tell what the second placement resets and what it keeps.
  Object("gate").state_links.Append() = "noname_1";
  Object("gate").container.Append() = "key";
  Object("gate").life = 5;
  // Same name again: the record now points at the new entity and takes its life of 30 from the act
  // type again, but keeps one link and one container item.
  const int64_t second = Place("switch,4,0,0,0,0,0,1,1,1,0,gate");
  EXPECT_EQ(Object("gate").entity, second);
  EXPECT_EQ(Object("gate").life, 30.0f);
  EXPECT_EQ(Object("gate").state_links.Size(), 1);
  EXPECT_EQ(Object("gate").container.Size(), 1);
  // Exactly these two lines in this order: one for the missing names, one for the reused name
  // gate.
  EXPECT_EQ(Errors(),
            (Texts{"! Active object without name switch !", "! Active object same name gate !"}));
}

TEST_F(ActiveObjectsTest, TheDynamicLightHangsOnTheEntityAndStartsDarkOnlyForTheClockSwitch) {
  // The light type that every case's object type names through din_light.
  sound_light_defs.DinLightTypes.FindOrAdd("glow") = {255, 200, 100, 0, 0, 50, 0.5f, 0};
  struct Case {
    const char* switching;
    bool hidden;
  } cases[] = {{"day_light_onoff,20,0,6,0", true},
               {"day_light_and_emis_onoff,20,0,6,0", false},
               {"hero_act", false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switching);
    // Each case gets its own act and type name (lamp1, lamp2, lamp3), so no case finds records an
    // earlier case made.
    const std::string act = "lamp" + std::to_string(++n);
    Act(act).turn_onoff_by = c.switching;
    ObjectType& type = ActiveType(act, act);
    type.din_light = "glow";
    type.din_light_offset = {0, 4, 0};
    // The object is named like its act, so Object(act) finds it.
    const int64_t e = Place(act + ",1,0,2,0,0,0,1,1,1,0," + act);
    const int64_t light = Object(act).light;
    ASSERT_NE(light, 0);
    EXPECT_EQ(Model().lights.at(light).hidden, c.hidden);
    // The light hangs on the entity's handle, so its position is local: y is the offset's 4, not 4
    // plus the object's height of 2.
    EXPECT_EQ(Model().lights.at(light).place.parent,
              kengine::MakeHandle(kengine::EngineKind::kEntity, e));
    EXPECT_EQ(Model().lights.at(light).place.position.y, 4.0f) << "the offset in its space";
  }
}

// A moving object with a dynamic light gets one light, the active object's: it follows every move
// and turn, and the switching and the destruction reach it.
TEST_F(ActiveObjectsTest, AMovingLampHasOneLight) {
  sound_light_defs.DinLightTypes.FindOrAdd("glow") = {255, 200, 100, 0, 0, 50, 0.5f, 0};
  Movement("up", "move_fix", {0, 1, 0}, 0.5f);
  Act("lift").turn_on_act = "move,up";
  ActiveType("lamp_lift", "lift").din_light = "glow";
  const int64_t e = Place("lamp_lift,0,0,0,0,0,0,1,1,1,0,lift");
  // One light in the whole engine model: the moving record adds none of its own (light 0), and the
  // active object's light is the one flicker entry.
  EXPECT_EQ(Model().lights.size(), 1u);
  EXPECT_EQ(Moving(e).light, 0);
  EXPECT_EQ(scene_lights.FlickerLights.Size(), 1);
}

TEST_F(ActiveObjectsTest, SoundsAreLoadedAheadAndMovingAndWorkingObjectsGetSources) {
  // All seven names are set up, but only the five sounds checked at the next assertion are
  // expected to be loaded ahead.
  for (const char* s : {"click", "on", "off", "fail", "stop", "whirr", "hum"}) Sound(s);
  Movement("up", "move_fix", {0, 1, 0}, 0.5f);
  ActType& lift = Act("lift");
  lift.activate_sound = "click";
  lift.sound_on = "on";
  lift.sound_off = "off";
  lift.turn_on_fail_snd = "fail";
  lift.move_end_sound = "stop";
  lift.move_sound = "whirr";
  lift.work_sound = "hum";
  lift.turn_on_act = "move,up";
  ActType& other = Act("other_lift");
  // The copy differs only in turn_on_act, so any difference between the two objects comes from
  // move versus move_and_set_states.
  other = lift;
  other.turn_on_act = "move_and_set_states,up";
  ActiveType("platform", "lift");
  ActiveType("platform2", "other_lift");
  const int64_t e = Place("platform,3.6,0,-1.4,0,0,0,1,1,1,0,a");
  const int64_t e2 = Place("platform2,0,0,0,0,0,0,1,1,1,0,b");
  for (const char* s : {"click", "on", "off", "fail", "stop"}) EXPECT_NE(SoundOf(s), 0) << s;

  auto sources = Items(sound_sources.SoundSources);
  // Four sources for the two objects; only the first two are inspected: a's looping move source,
  // then a work source whose name begins with hum.
  ASSERT_EQ(sources.size(), 4u);
  EXPECT_EQ(sources[0].condition, "move_object_state");
  EXPECT_EQ(sources[0].object, "a");
  EXPECT_EQ(sources[0].loop, 1);
  EXPECT_EQ(sources[0].hear_dist, 400.0f) << "the configured distance";
  // Whole file units: 3.6 is placed at 4.
  EXPECT_EQ(sources[0].position, (Vec3{40, 0, -10}));
  EXPECT_EQ(sources[1].condition, "act_object_state");
  EXPECT_EQ(sources[1].sound.rfind("hum", 0), 0u);
  // Only the plain-move object's moving record gets sound_source 1; the move_and_set_states one
  // keeps 0.
  EXPECT_EQ(Moving(e).sound_source, 1);
  EXPECT_EQ(Moving(e2).sound_source, 0) << "only a plain move binds the sound";
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ActiveObjectsTest, ActTypesTheObjectsCannotRunAreLogged) {
  Act("ok").turn_onoff_by = "timer,5";
  Act("bad_trigger").activate_type = "hero_near,4";
  Act("bad_switch").turn_onoff_by = "by_magic";
  Act("bad_action").activate_act = "heal_hero,5";
  Act("bad_death").death_act = "vanish";
  Act("no_period").turn_onoff_by = "timer,0";
  Act("no_random_period").turn_onoff_by = "timer_random,0,0";
  const char* acts[] = {"ok",        "bad_trigger", "bad_switch",       "bad_action",
                        "bad_death", "no_period",   "no_random_period", "missing"};
  for (const char* act : acts) ActiveType(std::string("t_") + act, act);
  for (const char* act : acts) Place(std::string("t_") + act + ",0,0,0,0,0,0,1,1,1,0," + act);
  // One line per bad act type, in placement order.
  EXPECT_EQ(Errors(), (Texts{"! Unknown trigger : hero_near (act type bad_trigger) !",
                             "! Unknown switching : by_magic (act type bad_switch) !",
                             "! Unknown trigger action : heal_hero (act type bad_action) !",
                             "! Unknown death action : vanish (act type bad_death) !",
                             "! Switching timer without frames : timer,0 (act type no_period) !",
                             "! Switching timer without frames : timer_random,0,0 (act type "
                             "no_random_period) !",
                             "! Act type not configured : missing !"}));
  EXPECT_EQ(Object("missing").life, 0.0f) << "an object that never acts";
  // A switching timer without frames leaves its object alone instead of toggling every frame.
  Frames(3);
  EXPECT_EQ(Object("no_period").state, 0);
  // Within three frames, ok's timer,5 has switched its object to state 1, while the zero-frame
  // timer has left no_period at 0.
  EXPECT_EQ(Object("ok").state, 1);
}

}  // namespace
