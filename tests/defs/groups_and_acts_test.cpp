#include "core/vec3.h"
#include "defs/act_types.h"
#include "defs/definition_reader.h"
#include "defs/object_groups.h"
#include "model/defs/object_types.h"
#include "support/game_test.h"

namespace {

using DefinitionsTest = GameTest;

struct MemberView {
  std::string object_type;
  Vec3 offset, rotation;
  bool operator==(const MemberView&) const = default;
};

std::vector<MemberView> Members(const std::string& group) {
  std::vector<MemberView> out;
  List<ObjectGroupMember>& members = object_groups.ObjectGroupTypes.FindOrAdd(group).members;
  for (members.Reset(); ObjectGroupMember* m = members.Next();)
    out.push_back({m->object_type, m->offset, m->rotation});
  return out;
}

TEST_F(DefinitionsTest, GroupFilesCollectMembersAcrossFilesAndReportStrayMembers) {
  WriteFile("data/groups_a.dat",
            "stray_member,1,2,3\n"
            "; a fence\n"
            "create_node = fence\n"
            "fence post, 1.5, 0, -2, 0, 90, 0\n"
            "fence_rail\n");
  WriteFile("data/groups_b.dat", "create_node=fence\nfence_gate,4,0,0,0,0,0,99\n");
  object_type_index.GroupTypeFiles.Append() = "data\\groups_a.dat";
  object_type_index.GroupTypeFiles.Append() = "data\\missing.dat";
  object_type_index.GroupTypeFiles.Append() = "data\\groups_b.dat";
  LoadObjectGroupFiles();
  EXPECT_EQ(Members("fence"), (std::vector<MemberView>{
                                  {"fencepost", {1.5f, 0, -2}, {0, 90, 0}},
                                  {"fence_rail", {0, 0, 0}, {0, 0, 0}},
                                  {"fence_gate", {4, 0, 0}, {0, 0, 0}},
                              }));
  EXPECT_EQ(object_groups.ObjectGroupTypes.Size(), 1);
  EXPECT_EQ(ErrorLines(), (Texts{"! ! Object group member without a group in data\\groups_a.dat : "
                                 "stray_member,1,2,3 ! (data\\groups_a.dat line 1) ",
                                 "! ! Can't open file data\\missing.dat ! (string num 0) "}));
}

// What a group file holds that cannot be used is said with its line: a member whose place or turn
// is no number, and a group left without members, as two swapped lines leave the last group of
// the demo's file (its create_node line swapped with its last member).
TEST_F(DefinitionsTest, AGarbledMemberAndAnEmptyGroupAreLoggedWithTheirLines) {
  WriteFile("data/groups.dat",
            "create_node=house_yard\n"
            "house,0,0,0,0,0,0\n"
            "crate,-4,0,8,0,15,0\n"
            "wall,12,0,O,0,90,0\n"
            "\n"
            "crate,0.5,1,0,0,45,0\n"
            "crate,0,0,0,0,0,0\n"
            "crate,1.1,0,0,0,10,0\n"
            "create_node=crate_stack\n");
  object_type_index.GroupTypeFiles.Append() = "data\\groups.dat";
  LoadObjectGroupFiles();
  EXPECT_EQ(Members("house_yard").size(), 5u);
  EXPECT_TRUE(Members("crate_stack").empty());
  EXPECT_EQ(ErrorLines(),
            (Texts{"! Object group member skipped : wall,12,0,O,0,90,0 (field 4 is no number) ! "
                   "(data\\groups.dat line 4) ",
                   "! Object group crate_stack from line 9 has no members ! (data\\groups.dat line "
                   "9) "}));
}

TEST_F(DefinitionsTest, ActTypeBlocksKeepBlanksAndCaseAndRestartLife) {
  WriteFile("data/acts.dat",
            "action_type=door\n"
            "activate_type=Timer,40\n"
            "turn_on_act=move,door open\n"
            "life = 5\n"  // the key ends in a blank: unknown
            "destructible=YES\n"
            "Sound_on=ignored\n"
            "\tsound_on\t=door_open\n"
            "quest_event=door_seen,300\n"
            "save_state=1\n"
            "turn_on_msg=Door|It opens\n"
            "death_sound=crash\n"
            "work_time=2.9\n"
            "End_Action_Type=whatever\n"
            "life=7\n"
            "action_type=crate\n"
            "destructible=true\n"
            "quest_event=solo\n"
            "life=250\n"
            "end_action_type\n"
            "action_type=door\n"
            "activate_delay=12\n");  // no end: the block runs to the end of the file
  LoadActTypeFile("data\\acts.dat");
  const ActType& door = act_types.ActTypes.Read("door");
  EXPECT_EQ(door.activate_type, "timer,40");
  EXPECT_EQ(door.timer_frames, 40);
  EXPECT_EQ(door.turn_on_act, "move,door open");
  EXPECT_EQ(door.life, 100);  // set back by the second block
  EXPECT_EQ(door.destructible, 1);
  EXPECT_EQ(door.sound_on, "door_open");
  EXPECT_EQ(door.quest_event, "door_seen");
  EXPECT_EQ(door.quest_event_value, 44);
  EXPECT_EQ(door.save_state, 1);
  EXPECT_EQ(door.turn_on_msg, "Door|It opens");
  EXPECT_EQ(door.death_sound, "crash");
  EXPECT_EQ(door.work_time, 2);
  EXPECT_EQ(door.activate_delay, 12);

  const ActType& crate = act_types.ActTypes.Read("crate");
  EXPECT_EQ(crate.destructible, 0);
  EXPECT_EQ(crate.quest_event, "solo");
  EXPECT_EQ(crate.quest_event_value, 0);
  EXPECT_EQ(crate.life, 250);
  EXPECT_EQ(crate.timer_frames, 0);
  EXPECT_EQ(act_types.ActTypes.Size(), 2);
  // The death sound is preloaded by the sound cache; no sound is configured here. The last block
  // runs to the end of the file, which the log says.
  EXPECT_EQ(ErrorLines(),
            (Texts{"! ! Sound not configured : \\crash ! (data\\acts.dat line 11) ",
                   "! The file ends inside a block : end_action_type never comes, the block keeps "
                   "what it read ! (data\\acts.dat line 21) "}));
}

// A switch word that is no command or action of an object would show ACTIVATE and do nothing:
// each is logged with its line, the value is kept as written.
TEST_F(DefinitionsTest, ActTypeSwitchWordsThatDoNothingAreLogged) {
  WriteFile("data/acts.dat",
            "action_type=door\n"
            "turn_on_act=mvoe,c_door_up\n"
            "turn_off_act=move,c_door_down\n"
            "end_action_type\n"
            "action_type=lever\n"
            "turn_on_act=switch_link_objects_state\n"
            "turn_off_act=Move,x\n"
            "end_action_type\n"
            "action_type=quiet\n"
            "turn_on_act=none\n"
            "turn_off_act=\n"
            "end_action_type\n"
            "action_type=checkpoint\n"
            "turn_on_act=race_point_count\n"
            "end_action_type\n");
  LoadActTypeFile("data\\acts.dat");
  EXPECT_EQ(act_types.ActTypes.Read("door").turn_on_act, "mvoe,c_door_up");
  EXPECT_EQ(
      ErrorLines(),
      (Texts{"! Unknown word 'mvoe' in turn_on_act of act type 'door' ! (data\\acts.dat line "
             "2) ",
             "! Unknown word 'switch_link_objects_state' in turn_on_act of act type 'lever' ! "
             "(data\\acts.dat line 6) ",
             "! Unknown word 'Move' in turn_off_act of act type 'lever' ! (data\\acts.dat "
             "line 7) "}));
}

}  // namespace
