// Switching active objects: the state, the sound, the quest event and every action word of the
// act type in both directions, and the objects linked to an object.
#include "world/switching.h"

#include "model/billboard_effects.h"
#include "model/defs/special_effect_types.h"
#include "model/event_flags.h"
#include "model/object_entities.h"
#include "model/particles.h"
#include "scene/particles.h"
#include "scene/placed_objects.h"
#include "world_fixture.h"

namespace {

// Switchable points act type "a" at the two act texts and places "o" as a "thing". The placement
// field taken from body, "1" by default, is the one the body test sets to "0" to get an object
// without a body.
class SwitchingTest : public WorldTest {
 protected:
  // An object "o" of the act type "a" whose switching performs the two act texts.
  int64_t Switchable(const std::string& on, const std::string& off, const std::string& body = "1") {
    ActType& act = Act("a");
    act.turn_on_act = on;
    act.turn_off_act = off;
    ActiveType("thing", "a");
    return Place("thing,1,0,0,0,0,0,1,1,1," + body + ",o");
  }
  // FirstEffect walks MaterialEffects from Reset and returns the first effect for the entity, so
  // list order decides which effect counts as first.
  static MaterialEffect* FirstEffect(int64_t entity) {
    List<MaterialEffect>& all = object_entities.MaterialEffects;
    for (all.Reset(); MaterialEffect* e = all.Next();)
      if (e->entity == entity) return e;
    return nullptr;
  }
  // An endless emitter of the scene under the name, linked to "o".
  static int64_t LinkEmitter(const std::string& name) {
    // The emitter runs "Spark" while the link names "Smoke", so a later check can tell an emitter
    // rebuilt from the link's script from the one spawned here. A frame count of -1 keeps it alive
    // for the whole test.
    const int64_t emitter = SpawnParticleEffect(name, "Spark", 0, 0, 0, -1, 0);
    Object("o").linked_emitter = name;
    Object("o").linked_emitter_script = "Smoke";
    Object("o").linked_emitter_offset = {1, 2, 3};
    return emitter;
  }
};

// The third argument of SetActiveObjectState decides the sound: with 1, every switch on plays "on"
// even when the object is already on, and with 0 the switch off stays silent. Any state other than
// 1 counts as off. With quest_event_value 1 the flag follows the state, and value 0 inverts it.
TEST_F(SwitchingTest, StateSoundsAndQuestEvents) {
  SwitchingSounds("a");
  Act("a").quest_event = "door_open";
  Act("a").quest_event_value = 1;
  Switchable("", "");
  SetActiveObjectState("o", 1, 1);
  EXPECT_EQ(Object("o").state, 1);
  EXPECT_EQ(event_flags.EventFlags.Read("door_open"), 1);
  EXPECT_EQ(TimesPlaying("on"), 1);
  SetActiveObjectState("o", 1, 1);
  EXPECT_EQ(TimesPlaying("on"), 2) << "each switch on plays the sound";
  SetActiveObjectState("o", 0, 0);
  EXPECT_EQ(Object("o").state, 0);
  EXPECT_EQ(event_flags.EventFlags.Read("door_open"), 0);
  EXPECT_EQ(TimesPlaying("off"), 0) << "without the sound flag";
  SetActiveObjectState("o", 7, 1);  // anything but 1 switches off
  EXPECT_EQ(Object("o").state, 0);
  EXPECT_EQ(TimesPlaying("off"), 1);

  // An event of value 0 writes 0 on and 1 off; a destroyed or unknown object is left alone.
  Act("a").quest_event_value = 0;
  SetActiveObjectState("o", 1, 0);
  EXPECT_EQ(event_flags.EventFlags.Read("door_open"), 0);
  SetActiveObjectState("o", 0, 0);
  EXPECT_EQ(event_flags.EventFlags.Read("door_open"), 1);
  // An object with life 0 ignores the switch, and the call does not add an unknown name to the
  // map.
  Object("o").life = 0;
  SetActiveObjectState("o", 1, 1);
  EXPECT_EQ(Object("o").state, 0);
  SetActiveObjectState("nobody", 1, 1);
  EXPECT_EQ(active_objects.ActiveObjects.Find("nobody"), nullptr);
}

// The countdown is set to the work_time of 3 at the switch on. The object is still on after three
// frames and turns itself off in the fourth.
TEST_F(SwitchingTest, WorkTimeStartsWithTheSwitchOn) {
  Act("a").work_time = 3;
  Act("a").turn_onoff_by = "hero_act";
  Switchable("", "");
  SetActiveObjectState("o", 1, 0);
  EXPECT_EQ(Object("o").work_countdown, 3);
  Frames(3);
  EXPECT_EQ(Object("o").state, 1);
  Frames(1);
  EXPECT_EQ(Object("o").state, 0) << "it switches itself off when the countdown runs out";
}

// The type carries two material effects, but change_self_sfx touches only the one found first; the
// second, left inactive, must stay that way.
TEST_F(SwitchingTest, MaterialEffectsOfTheFirstEntryOnly) {
  ObjectType& type = ActiveType("thing", "a");
  type.sfx = "emissive,10,0,0,0,20,0,1";
  type.sfx2 = "scroll_fix,0.1,0,0,0";
  Act("a").turn_on_act = "change_self_sfx";
  Act("a").turn_off_act = "change_self_sfx";
  const int64_t e = Place("thing,1,0,0,0,0,0,1,1,1,1,o");
  MaterialEffect* glow = FirstEffect(e);
  ASSERT_NE(glow, nullptr);
  MaterialEffect* scroll = nullptr;
  List<MaterialEffect>& all = object_entities.MaterialEffects;
  for (all.Reset(); MaterialEffect* m = all.Next();)
    if (m->entity == e && m->kind == "scroll_fix") scroll = m;
  ASSERT_NE(scroll, nullptr);
  // Both effects are made inactive and p4 is set to 5 first, so the checks after the switch show
  // values the switch wrote.
  scroll->active = 0;
  glow->active = 0;
  glow->p4 = 5;
  SetActiveObjectState("o", 1, 0);
  EXPECT_EQ(glow->active, 1);
  EXPECT_EQ(glow->p4, glow->p1);
  EXPECT_EQ(scroll->active, 0) << "the second effect of the entity stays as it was";

  // set_self_sfx on the switch on leaves p4 equal to p2. change_self_sfx on the switch off then
  // makes the effect inactive with p4 back at p1.
  Act("a").turn_on_act = "set_self_sfx";
  SetActiveObjectState("o", 1, 0);
  EXPECT_EQ(glow->p4, glow->p2);
  SetActiveObjectState("o", 0, 0);
  EXPECT_EQ(glow->active, 0);
  EXPECT_EQ(glow->p4, glow->p1);
  // The emissive of 10 is the first number of the sfx text "emissive,10,...", written to the
  // material in the same call as the switch off.
  EXPECT_EQ(Model().materials.at(glow->material)->emissive, 10) << "set at once when off";
}

// The cases run in order on one object, so each starts from the state the earlier ones left,
// sharing one linked emitter and one light. Only the billboard group owned by the object is shown,
// with its countdown taken from the type's work_time of 90.
TEST_F(SwitchingTest, BillboardsTextureHidingLightsAndEmitters) {
  BillboardType& glow = special_effect_types.BillboardTypes.FindOrAdd("glow");
  glow.work_time = 90;
  sound_light_defs.DinLightTypes.FindOrAdd("lamp") = {255, 200, 100, 0, 0, 50, 0.5f, 0};
  ObjectType& type = ActiveType("thing", "a");
  type.act_texture = "open.png";
  type.din_light = "lamp";
  const int64_t e = Switchable("", "");
  BillboardGroup& mine = billboard_effects.BillboardGroups.FindOrAdd("mine");
  mine.owner = e;
  mine.billboard_type = "glow";
  BillboardGroup& other = billboard_effects.BillboardGroups.FindOrAdd("other");
  other.owner = e + 100;
  const int64_t emitter = LinkEmitter("fire");
  const int64_t light = Object("o").light;
  const int64_t own_material = FindPlacedObject(e)->material_mark;
  const int64_t act_material = TextureChangeMaterial("thing");
  // If the act texture did not give a different material, the two change_texture checks could not
  // tell the directions apart.
  ASSERT_NE(own_material, act_material);

  struct Case {
    const char* act;
    bool on;
    std::function<void()> check;
  };
  // As an off act, "hide_particle" without ",1" shows the emitter again. "disable_particle,1"
  // disables the emitter without hiding it, and an unknown word only switches the state.
  const Case cases[] = {
      {"sfx_billboard_on_off,1", true,
       [&] {
         EXPECT_EQ(mine.shown, 1);
         EXPECT_EQ(mine.work_countdown, 90);
         EXPECT_EQ(other.shown, 0);
       }},
      {"sfx_billboard_on_off,0", false, [&] { EXPECT_EQ(mine.shown, 0); }},
      {"change_texture", true,
       [&] { EXPECT_EQ(Entity(e).material, Model().materials.at(act_material)); }},
      {"change_texture", false,
       [&] { EXPECT_EQ(Entity(e).material, Model().materials.at(own_material)); }},
      {"hide_and_disable,1", true,
       [&] {
         EXPECT_TRUE(Entity(e).hidden);
         EXPECT_EQ(Entity(e).body.type, kBodyNone);
         EXPECT_EQ(FindPlacedObject(e)->hidden, 1);
       }},
      {"hide_and_disable,0", false,
       [&] {
         EXPECT_FALSE(Entity(e).hidden);
         EXPECT_EQ(Entity(e).body.type, kBodyStatic);
         EXPECT_EQ(FindPlacedObject(e)->hidden, 0);
       }},
      {"hide_particle,1", true, [&] { EXPECT_TRUE(Model().emitters.at(emitter).hidden); }},
      {"hide_particle", false, [&] { EXPECT_FALSE(Model().emitters.at(emitter).hidden); }},
      {"disable_particle,1", true,
       [&] {
         EXPECT_FALSE(Model().emitters.at(emitter).hidden);
         EXPECT_TRUE(Model().emitters.at(emitter).disabled);
       }},
      {"onoff_dinlight", false, [&] { EXPECT_TRUE(Model().lights.at(light).hidden); }},
      {"onoff_dinlight", true, [&] { EXPECT_FALSE(Model().lights.at(light).hidden); }},
      {"unknown_word,1", true, [&] { EXPECT_EQ(Object("o").state, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.act) + (c.on ? " on" : " off"));
    (c.on ? Act("a").turn_on_act : Act("a").turn_off_act) = c.act;
    // Only the act for the switch's direction is replaced. The other keeps an earlier case's word,
    // which does no harm because each case runs only one direction.
    SetActiveObjectState("o", c.on ? 1 : 0, 0);
    c.check();
  }
}

// A burst takes over the linked emitter's name; the emitter that held it goes rather than running
// on where nothing reaches it. Without a linked emitter the particle actions do nothing.
TEST_F(SwitchingTest, AddParticleReplacesTheLinkedEmitter) {
  // Without a linked emitter, neither the switch off with disable_particle nor the switch on with
  // add_particle leaves any emitter in the model.
  Switchable("add_particle", "disable_particle,1");
  SetActiveObjectState("o", 0, 0);
  SetActiveObjectState("o", 1, 0);
  EXPECT_TRUE(Model().emitters.empty());

  const int64_t old = LinkEmitter("fire");
  // Switching on with "fire" linked rebuilds it: the burst under that name gets a new emitter of
  // the link's script "Smoke" with 200 frames, the old emitter is freed, and only one emitter
  // remains.
  SetActiveObjectState("o", 1, 0);
  const ParticleEffect& burst = particles.ParticleEffects.Read("fire");
  EXPECT_NE(burst.emitter, old);
  EXPECT_FALSE(IsParticleEmitter(old));
  EXPECT_EQ(burst.frames_left, 200);
  EXPECT_EQ(burst.script, "Smoke");
  EXPECT_EQ(Model().emitters.at(burst.emitter).script, "Smoke");
  EXPECT_EQ(Model().emitters.size(), 1u);
}

// An object placed without a body does not get one when it is shown again.
TEST_F(SwitchingTest, ShowingAgainGivesABodyOnlyToAnObjectPlacedWithOne) {
  // The placement field "0" leaves the object without a body, and hiding then showing it must keep
  // it that way.
  const int64_t e = Switchable("hide_and_disable,1", "hide_and_disable,0", "0");
  SetActiveObjectState("o", 1, 0);
  SetActiveObjectState("o", 0, 0);
  EXPECT_FALSE(Entity(e).hidden);
  EXPECT_EQ(Entity(e).body.type, kBodyNone);
}

// Each case sets the moving object's states, directions and active flag, switches once and
// compares all six results. A move_fix at -1 switched on heads for state 2 with direction 1, at 1
// switched off it gets direction -1, and one already running at 2 keeps -1. A running move_loop
// switched off only stops. rotate_fix changes only the rotate fields, turn sets turn_flag on the
// switch on, and scale_loop changes only active.
TEST_F(SwitchingTest, MovementActionsByKind) {
  struct Case {
    const char* kind;
    int64_t move_state, rotate_state;  // before the switch
    int8_t move_direction, rotate_direction, active;
    bool on;
    int64_t want_move, want_rotate;
    int8_t want_move_direction, want_rotate_direction, want_active;
    int64_t want_turn;
  } cases[] = {
      // Either switch sends a one-way slide to its other end; a running one keeps its way.
      {"move_fix", -1, -1, 0, 0, 0, true, 2, 2, 1, 1, 1, 0},
      {"move_fix", 1, 1, 1, 1, 0, false, 2, 2, -1, -1, 1, 0},
      {"move_fix", -1, -1, 0, 0, 0, false, 2, 2, 1, 1, 1, 0},
      {"move_fix", 2, 2, -1, -1, 1, true, 2, 2, -1, -1, 1, 0},
      {"move_loop", 1, 1, 1, 1, 0, true, 2, 2, -1, -1, 1, 0},
      {"move_loop", 2, 2, 1, 1, 1, false, 2, 2, 1, 1, 0, 0},
      {"rotate_fix", 1, 1, 0, 1, 0, true, 1, 2, 0, -1, 1, 0},
      {"rotate_fix", 1, 2, 0, 1, 1, false, 1, 2, 0, 1, 1, 0},
      {"rotate_loop", -1, -1, 0, 0, 0, true, -1, 2, 0, 1, 1, 0},
      {"turn", -1, -1, 0, 0, 0, true, -1, -1, 0, 0, 1, 1},
      {"turn", -1, -1, 0, 0, 1, false, -1, -1, 0, 0, 0, 0},
      {"scale_loop", -1, -1, 0, 0, 0, true, -1, -1, 0, 0, 1, 0},
      {"scale_loop", -1, -1, 0, 0, 1, false, -1, -1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.on ? " on" : " off") + " from " +
                 std::to_string(c.move_state));
    // Fresh rebuilds the world for each case because Switchable reuses the names "a" and "o".
    Fresh();
    Movement("m", c.kind, {0, 1, 0}, 0.5f);
    const int64_t e = Switchable("move,m", "move,m");
    MovingObject& m = Moving(e);
    m.move_state = c.move_state;
    m.rotate_state = c.rotate_state;
    m.move_direction = c.move_direction;
    m.rotate_direction = c.rotate_direction;
    m.active = c.active;
    SetActiveObjectState("o", c.on ? 1 : 0, 0);
    EXPECT_EQ(m.move_state, c.want_move);
    EXPECT_EQ(m.rotate_state, c.want_rotate);
    EXPECT_EQ(m.move_direction, c.want_move_direction);
    EXPECT_EQ(m.rotate_direction, c.want_rotate_direction);
    EXPECT_EQ(m.active, c.want_active);
    EXPECT_EQ(m.turn_flag, c.want_turn);
  }
}

// The master's links are b; c, which is already on; late, whose type has a 30-frame turn_on_delay;
// and missing, which does not exist.
TEST_F(SwitchingTest, LinkedObjectsOnAtOnceOrDelayedAndOff) {
  SwitchingSounds("a");
  Act("slow").turn_on_delay = 30;
  ActiveType("thing", "a");
  ActiveType("slow_thing", "slow");
  for (const char* name : {"master", "b", "c"})
    Place(std::string("thing,0,0,0,0,0,0,1,1,1,0,") + name);
  Place("slow_thing,0,0,0,0,0,0,1,1,1,0,late");
  for (const char* name : {"b", "c", "late", "missing"})
    Object("master").state_links.Append() = name;
  Object("c").state = 1;
  // Find leaves "late" as the map's current element. The check after SetLinkedObjectsState shows
  // the call keeps the caller's place in a walk over the map.
  active_objects.ActiveObjects.Find("late");  // a caller walking the map keeps its element

  SetLinkedObjectsState("master", 1);
  EXPECT_EQ(active_objects.ActiveObjects.CurrentKey(), "late");
  EXPECT_EQ(Object("b").state, 1);
  // b's switch on plays "on" once, while c, already on, gets neither the sound nor the action.
  EXPECT_EQ(TimesPlaying("on"), 1) << "c was on already: no sound, no action";
  EXPECT_EQ(Object("late").state, 0);
  EXPECT_EQ(Object("late").deferred_on_countdown, 30);
  EXPECT_EQ(active_objects.ActiveObjects.Find("missing"), nullptr);
  // The delayed switch on lands in the 30th frame after the call, not the 29th.
  Frames(29);
  EXPECT_EQ(Object("late").state, 0);
  Frames(1);
  EXPECT_EQ(Object("late").state, 1) << "in the 30th pass after the call";

  // Switching off is immediate for all three links. Only b and c play "off" because the slow type
  // has no switching sounds, and the master's own state is left as it was.
  SetLinkedObjectsState("master", 0);
  for (const char* name : {"b", "c", "late"}) EXPECT_EQ(Object(name).state, 0) << name;
  EXPECT_EQ(TimesPlaying("off"), 2) << "b and c; the slow type has no sounds";
  EXPECT_EQ(Object("master").state, 0) << "the object itself is not switched";
}

}  // namespace
