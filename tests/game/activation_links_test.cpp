// The switching commands of the activation key: a lift that moves and switches its linked lamps,
// the follow-up that toggles each linked object, and links that run in a circle, which must end.
#include "game/activation_links.h"

#include "activation_fixture.h"

namespace {

class ActivationLinksTest : public ActivationTest {
 protected:
  void SetUp() override {
    ActivationTest::SetUp();
    SwitchingSounds("lever_act");
    for (const char* lamp : {"lamp_a", "lamp_b"}) Put(lamp, "lamp_act", 3, 0, 3);
    Act("lamp_act").turn_on_act = "change_texture";
  }
  static void Link(const std::string& from, const std::string& to) {
    Object(from).state_links.Append() = to;
  }
};

TEST_F(ActivationLinksTest, MoveAndSetStatesMovesTheTargetAndSwitchesItsLinks) {
  Movement("rise", "move_fix", {0, 10, 0}, 1);
  Act("lift_act").turn_on_act = "move_and_set_states,rise";
  Act("lift_act").turn_off_act = "move_and_set_states,rise";
  Act("lift_act").sound_on = "on";
  Act("lift_act").sound_off = "off";
  ActiveObject& lift = Put("lift", "lift_act", 0, 0, 0);
  Link("lift", "lamp_a");
  Link("lamp_a", "lamp_b");
  Use("lift");
  EXPECT_EQ(Moving(lift.entity).active, 1);
  EXPECT_EQ(lift.state, 1);
  EXPECT_EQ(Object("lamp_a").state, 1);
  EXPECT_EQ(Object("lamp_b").state, 1) << "the link of the link follows";
  EXPECT_GE(TimesPlaying("on"), 1);

  Use("lift");  // back: the target and its links go off; a fixed move runs to its end
  EXPECT_EQ(lift.state, 0);
  EXPECT_EQ(Object("lamp_a").state, 0);
  EXPECT_EQ(Object("lamp_b").state, 0);
}

// The follow-up toggles each linked object on its own: one that was off goes on, one that was on
// goes off.
TEST_F(ActivationLinksTest, SwitchLinkObjectsStateTogglesEachLinkedObject) {
  Act("lever_act").turn_on_act = "hide";
  Act("lever_act").turn_off_act = "hide";
  Act("lever_act").activate_act = "switch_link_objects_state";
  ActiveObject& lever = Put("lever", "lever_act", 0, 0, 0);
  Link("lever", "lamp_a");
  Link("lever", "lamp_b");
  Object("lamp_b").state = 1;
  Use("lever");
  EXPECT_EQ(lever.state, 1);
  EXPECT_EQ(Object("lamp_a").state, 1);
  EXPECT_EQ(Object("lamp_b").state, 0);
  EXPECT_EQ(TimesPlaying("on"), 1) << "the lever's sound where it stands";
  Use("lever");
  EXPECT_EQ(lever.state, 0);
  EXPECT_EQ(Object("lamp_a").state, 0);
  EXPECT_EQ(Object("lamp_b").state, 1);
}

// Links that lead back to the target, and an object linked to itself: every switch ends, on and
// off, as command and as follow-up.
TEST_F(ActivationLinksTest, LinksInACircleEnd) {
  Act("lever_act").turn_on_act = "set_link_objects_state";
  Act("lever_act").turn_off_act = "set_link_objects_state";
  ActiveObject& lever = Put("lever", "lever_act", 0, 0, 0);
  Link("lever", "lamp_a");
  Link("lamp_a", "lamp_b");
  Link("lamp_b", "lever");
  Link("lamp_b", "lamp_b");
  Use("lever");
  EXPECT_EQ(lever.state, 1);
  EXPECT_EQ(Object("lamp_a").state, 1);
  EXPECT_EQ(Object("lamp_b").state, 1);
  Use("lever");
  EXPECT_EQ(lever.state, 0);
  EXPECT_EQ(Object("lamp_a").state, 0);
  EXPECT_EQ(Object("lamp_b").state, 0);

  Act("lever_act").activate_act = "switch_link_objects_state";
  Link("lever", "lever");
  Use("lever");
  EXPECT_EQ(Object("lamp_a").state, 0) << "on by the command, toggled off by the follow-up";
  EXPECT_EQ(Object("lamp_b").state, 1);
  EXPECT_EQ(lever.state, 1) << "on, off by the follow-up, and on again as its own link";
}

}  // namespace
