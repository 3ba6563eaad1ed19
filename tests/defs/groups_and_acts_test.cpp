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
                                 "stray_member,1,2,3 ! (string num 0) ",
                                 "! ! Can't open file data\\missing.dat ! (string num 0) "}));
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
  // The death sound is preloaded by the sound cache; no sound is configured here.
  EXPECT_EQ(ErrorLines(), Texts{"! ! Sound not configured : \\crash ! (string num 0) "});
}

}  // namespace
