// The activation key on a target: the rest time between uses, the requirement of the act type (its
// kinds as a table of passing and failing cases), the refusal with its message that changes
// nothing, the action check that keeps consumed items, and the follow-up after the command.
#include "game/object_activation.h"

#include <string>
#include <vector>

#include "core/data_file.h"
#include "model/actors.h"
#include "model/defs/act_types.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/inventory.h"
#include "model/screen_messages.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "support/game_test.h"
#include "town/inventory.h"

namespace {

class ObjectActivationTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    engine_config.scr_msg_show_max = 5;
    actors.hero_actor_name = kHeroActorName;
    actors.Actors.FindOrAdd(kHeroActorName).life = 100.0f;
    object_types.ObjectTypes.FindOrAdd("gate_key_1").inventory_name = "gate key";
    ActType& act = act_types.ActTypes.FindOrAdd("lever_act");
    act.turn_onoff_by = "hero_act";
    act.turn_on_act = "change_texture";
    act.turn_off_act = "change_texture";
    act.turn_on_fail_msg = "Lever|It is stuck.";
    ActiveObject& lever = active_objects.ActiveObjects.FindOrAdd("lever");
    lever.name = "lever";
    lever.entity = 5;
    lever.act_type = "lever_act";
    lever.object_type = "lever_type";
    lever.life = 1.0f;
  }
  static ActType& Act() { return act_types.ActTypes.FindOrAdd("lever_act"); }
  static ActiveObject& Lever() { return *active_objects.ActiveObjects.Find("lever"); }
  static void Target() {
    ActiveObjectsState& a = active_objects;
    a.target_object_entity = 5;
    a.target_object_name = "lever";
    a.target_object_act =
        Lever().state == 1 ? Field(Act().turn_off_act, 1) : Field(Act().turn_on_act, 1);
  }
  static void NoTarget() {
    active_objects.target_object_entity = 0;
    active_objects.target_object_name.clear();
  }
  // One frame of the step with Space let go in it.
  static void PressSpace() {
    input_key_event(kSpace, true);
    input_read();
    UpdateObjectActivation();
    input_key_event(kSpace, false);
    input_read();
    UpdateObjectActivation();
  }
  static void Carry(const std::string& type, int64_t count) {
    CarriedItem& item = actors.Actors.Find(kHeroActorName)->inventory.Append();
    item.item = type;
    item.count = count;
  }
  static int64_t Carried() {
    List<CarriedItem>& items = actors.Actors.Find(kHeroActorName)->inventory;
    for (items.Reset(); const CarriedItem* item = items.Next();)
      if (item->item == "gate_key_1") return item->count;
    return 0;
  }
  static int64_t Messages(const std::string& title) {
    int64_t n = 0;
    List<ScreenMessage>& all = screen_messages.ScreenMessages;
    for (all.Reset(); const ScreenMessage* m = all.Next();) n += m->text == title;
    return n;
  }
};

TEST_F(ObjectActivationTest, RequirementsPassOrFailAndAFailureChangesNothing) {
  struct Case {
    const char* requirement;
    int64_t carried;     // gate keys on the hero
    int64_t stones;      // in the town inventory
    int8_t taken;        // the container was emptied before
    int64_t lamp_state;  // state of the first "lamp_type" object; -1: no check list
    bool passes;
    int64_t carried_after;
    int64_t stones_after;
  } cases[] = {
      {"", 0, 0, 0, -1, true, 0, 0},
      {"none", 0, 0, 0, -1, true, 0, 0},
      {"inventory:gate key,1,0", 1, 0, 0, -1, true, 1, 0},
      {"inventory:gate key,2,1", 3, 0, 0, -1, true, 1, 0},
      {"inventory:gate key,2,1", 1, 0, 0, -1, false, 1, 0},
      {"INVENTORY:gate key,1,1", 0, 0, 0, -1, false, 0, 0},
      {"inventory:gate key", 0, 0, 0, -1, true, 0, 0},
      {"jeep_inventory:stone,5,1", 0, 10, 0, -1, true, 0, 5},
      {"jeep_inventory:stone,5,1", 0, 4, 0, -1, false, 0, 4},
      {"jeep_inventory:stone,5,1", 0, 0, 1, -1, true, 0, 0},
      {"jeep_inventory:stone,0,0", 0, 0, 0, -1, false, 0, 0},
      {"check_obj_states", 0, 0, 0, -1, true, 0, 0},
      {"check_obj_states", 0, 0, 0, 1, true, 0, 0},
      {"check_obj_states", 0, 0, 0, 0, false, 0, 0},
      {"magic:gate key,1,0", 5, 0, 0, -1, false, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requirement + std::string(" carried ") + std::to_string(c.carried));
    ResetGameState();
    SetUp();
    Act().turn_on_if = c.requirement;
    if (c.carried > 0) Carry("gate_key_1", c.carried);
    if (c.stones > 0) ChangeInventoryItem("stone", c.stones);
    screen_messages.ScreenMessages.Clear();
    Lever().container_taken = c.taken;
    if (c.lamp_state >= 0) {
      ActiveObject& lamp = active_objects.ActiveObjects.FindOrAdd("lamp");
      lamp.object_type = "lamp_type";
      lamp.state = c.lamp_state;
      Lever().check_list.Append() = "lamp_type," + std::to_string(1);
    }
    Target();
    PressSpace();
    EXPECT_EQ(Lever().state, c.passes ? 1 : 0);
    EXPECT_EQ(object_activation.activation_allowed, c.passes ? 1 : 0);
    EXPECT_EQ(Messages("Lever"), c.passes ? 0 : 1) << "the failure message";
    EXPECT_EQ(Carried(), c.carried_after);
    EXPECT_EQ(GetInventoryCount("stone"), c.stones_after);
  }
  EXPECT_TRUE(Logged("! Activation : unknown requirement magic:gate key,1,0 of lever !"));
}

// A check list entry names an object type: the first object of the type decides, and a type no
// object has is unmet.
TEST_F(ObjectActivationTest, ACheckListEntryOfATypeNoObjectHasIsUnmet) {
  Act().turn_on_if = "check_obj_states";
  Lever().check_list.Append() = "ghost_type,0";
  Target();
  PressSpace();
  EXPECT_EQ(Lever().state, 0);
}

TEST_F(ObjectActivationTest, TheRestTimeStartsWithAnyReleaseAndTheKeyActsOnRelease) {
  engine_config.actor_obj_activate_delay = 5;
  NoTarget();
  PressSpace();  // nothing targeted: the rest time starts all the same
  Target();
  PressSpace();
  EXPECT_EQ(Lever().state, 0) << "within the rest time";
  for (int i = 0; i < 5; ++i) UpdateObjectActivation();
  input_key_event(kSpace, true);
  input_read();
  UpdateObjectActivation();
  EXPECT_EQ(Lever().state, 0) << "held, not released";
  input_key_event(kSpace, false);
  input_read();
  UpdateObjectActivation();
  EXPECT_EQ(Lever().state, 1);
}

// With no action for the present state the activation is refused silently, and the items the
// requirement would consume stay with the hero.
TEST_F(ObjectActivationTest, ARefusedActivationKeepsTheItemsItsRequirementWouldTake) {
  Act().turn_on_if = "inventory:gate key,1,1";
  Act().turn_off_act = "none";
  Carry("gate_key_1", 2);
  Lever().state = 1;
  Target();
  PressSpace();
  EXPECT_EQ(object_activation.activation_allowed, 0);
  EXPECT_EQ(Carried(), 2);
  EXPECT_EQ(Lever().state, 1);
  EXPECT_EQ(screen_messages.ScreenMessages.Size(), 0);
  Lever().state = 0;
  Target();
  PressSpace();
  EXPECT_EQ(Carried(), 1) << "used while off: the key is taken";
  EXPECT_EQ(Lever().state, 1);
}

TEST_F(ObjectActivationTest, TheSuccessMessageShowsAndNoneShowsNothing) {
  Act().turn_on_msg = "Lever|Clunk.";
  Target();
  PressSpace();
  ASSERT_EQ(Messages("Lever"), 1);
  EXPECT_EQ(screen_messages.ScreenMessages.First()->second_text, "Clunk.");
  Act().turn_on_msg = "none";
  Target();
  PressSpace();
  EXPECT_EQ(screen_messages.ScreenMessages.Size(), 1);
  EXPECT_EQ(Lever().state, 0) << "switched off again";
}

// "hide" runs no command; the follow-up of the act type runs all the same.
TEST_F(ObjectActivationTest, ACommandWithoutHandlerStillRunsTheFollowUp) {
  Act().turn_on_act = "hide";
  Act().activate_act = "set_link_objects_state";
  Target();
  active_objects.target_object_act = "hide_obj";
  PressSpace();
  EXPECT_EQ(Lever().state, 1) << "toggled by the follow-up";
}

}  // namespace
