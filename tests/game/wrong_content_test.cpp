// What a content author meets, in one fixture: fixtures/author_mistakes/ holds a town scene and
// lines appended to the demo's town data, each mistake once between good lines. The demo location
// starts on them as the program starts it; the log names each mistake with its file and line,
// the good lines build what they say, and the frame loop shows what the mistakes no longer do: the
// chest gives only its good entries, the townsperson without a portrait talks without one and
// never offers the quest without a dialogue, and the guard's walk names the guard's own line.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "defs/launch.h"
#include "game/frame_loop.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/defs/npc_types.h"
#include "model/defs/trade_items.h"
#include "model/dialogue.h"
#include "model/environment.h"
#include "model/launch.h"
#include "model/placed_objects.h"
#include "model/screen_messages.h"
#include "model/town_windows.h"
#include "model/townspeople.h"
#include "platform/media/sprites.h"
#include "scene/scene_fixture.h"
#include "support/demo_hero.h"
#include "support/demo_start.h"
#include "town/quests.h"
#include "town/talk.h"

namespace {

const std::filesystem::path kFixture =
    std::string(KESTROV_SOURCE_DIR) + "/tests/game/fixtures/author_mistakes";

class WrongContentTest : public GameTest {
 protected:
  // The demo location with the fixture laid over it: a file the demo has gets the fixture's text
  // appended, any other is added. The launch string holds a skill code no skill has.
  void Start() {
    StartHeadless();
    CopyDemoLocation(dir_.path());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFixture)) {
      if (!entry.is_regular_file()) continue;
      const std::filesystem::path to = dir_ / std::filesystem::relative(entry.path(), kFixture);
      std::ofstream(to, std::ios::binary | std::ios::app) << std::ifstream(entry.path()).rdbuf();
    }
    SplitLaunchParameters("Maskva;ground;1,1,1,1,1,1;1,1,1,1,1,1;1ss,9zz,5rpr;4am;x;1");
    ASSERT_TRUE(StartCopiedDemoLocation("mistakes.scn"));
  }

  // The line of the working folder's file that holds the text (the first after `after`), as the
  // log counts it.
  std::string LineOf(const std::string& file, const std::string& text,
                     const std::string& after = "") const {
    const std::string content = dir_.Read(file);
    const size_t at = content.find(text, content.find(after));
    EXPECT_NE(at, std::string::npos) << text;
    return std::to_string(
        std::count(content.begin(), content.begin() + std::min(at, content.size()), '\n') + 1);
  }

  static void Run(int passes) {
    for (int i = 0; i < passes; ++i) RunFramePass();
  }
  static ActiveObject& Object(const std::string& name) {
    return *active_objects.ActiveObjects.Find(name);
  }
  static Actor& Hero() { return *actors.Actors.Find(actors.hero_actor_name); }
};

TEST_F(WrongContentTest, EachMistakeIsLoggedWithItsLineAndTheGoodLinesBuild) {
  Start();
  const std::string town = "data\\town\\";
  auto at = [&](const char* file, const std::string& text, const std::string& after = "") {
    return " (" + town + file + " line " + LineOf(std::string("data/town/") + file, text, after) +
           ") ";
  };
  EXPECT_EQ(ErrorLines(),
            (Texts{
                "! Launch string : skill code '9zz' of side 1 is no commander skill : left out ! "
                "(string num 0) ",
                "! Trade item rusty_bolt left out : price 'cheap' is no number !" +
                    at("trade_item.dat", "rusty_bolt"),
                "! Trade item old_coin left out : category 'treasure' is none of goods, resource, "
                "quest !" +
                    at("trade_item.dat", "old_coin"),
                "! Quest Lost errand has no dialogue in data\\town\\qst_txt_1.dat : it is never "
                "offered !" +
                    at("qst_dat.dat", "Start_Data,Lost errand"),
                "! Townsperson Mute Pell has no portrait (ico) : the dialogue shows none !" +
                    at("npc_types.dat", "end_npc_data", "npc_data=Mute Pell"),
                "! Scene line skipped : set_time=27,99 (no time of day : hour 0 ... 23, minute 0 "
                "... 59) ! (string num 8) ",
                "! Scene line skipped : start_message=Welcome|to the yard|255,x,0|200 (colour "
                "field 2 is no number) ! (string num 11) ",
                "! Scene line skipped : light_point=0,2,0,255,200,150,-50,0.5,1 (range field 7 -50 "
                "is below 0) ! (string num 12) ",
                "! Portal keep_portal leads to a scene that is not there : dungen.scn ! (string "
                "num 22) ",
                "! Container entry left out : battery_1,-5 of odd_chest (count -5 is no whole "
                "number from 1 to 999) ! (string num 26) ",
                "! Container entry left out : repair_kit_1,100000 of odd_chest (count 100000 is no "
                "whole number from 1 to 999) ! (string num 26) ",
                "! Container entry left out : no_such_item,2 of odd_chest (no_such_item is no "
                "item) ! (string num 26) ",
                "! Scene line skipped : add_obj_point=yard_pad:north,up,far (point field 1 is no "
                "number) ! (string num 30) ",
                "! Scene line skipped : object=crate,2,0,2,0,0,0,1,-1,1,1,bad_crate (size field 9 "
                "-1 is not above 0) ! (string num 34) ",
                "! Scene line skipped : entity_resize_rate=0 (factor 0 is not above 0) ! (string "
                "num 35) ",
                "! Unknown actor state : patrolling (actor_script Pacer) : the actor keeps its "
                "state ! (string num 40) ",
                "! Scene object not found : yard_dor (set_state_link) ! (string num 17) ",
            }));
  // A whole last line without a line end is no file cut short.
  EXPECT_TRUE(LoggedLine("Error count : 12"));

  // The good lines: the second time of day, no start message, the one light of a range.
  EXPECT_FLOAT_EQ(environment.day_angle, (5.0f + 20.0f / 60.0f) * 15.0f);
  EXPECT_TRUE(screen_messages.ScreenMessages.Empty());
  int ranged = 0;
  for (const auto& [number, light] : Model().lights)
    ranged += light.place.position.x == 0 && light.place.position.y == 20 &&
              light.place.position.z == 0 && light.range == 50.0f;
  EXPECT_EQ(ranged, 1);
  // The link written before its object's line links; the misspelt name is left out.
  EXPECT_EQ(Items(Object("yard_switch").state_links), (Texts{"yard_door"}));
  EXPECT_EQ(Object("keep_portal").string_data, "dungen");
  EXPECT_EQ(Items(Object("odd_chest").container), (Texts{"repair_kit_1,2", "battery_1"}));
  EXPECT_EQ(Object("yard_pad").point, (Vec3{0, 1.8f, -3}));
  EXPECT_EQ(active_objects.ActiveObjects.Find("bad_crate"), nullptr);
  const PlacedObjectRecord* good =
      placed_objects.PlacedObjects.Find(std::to_string(Object("good_crate").entity));
  ASSERT_TRUE(good && *good);
  EXPECT_EQ((*good)->scale, (Vec3{10, 10, 10}));
  const Actor& pacer = actors.Actors.Read("Pacer");
  EXPECT_EQ(pacer.ai_state, "patrol");
  EXPECT_EQ(pacer.patrol_points.Size(), 2);
  EXPECT_EQ(npc_types.NpcTypes.Read("Mute Pell").ico, -1);
  EXPECT_NE(townspeople.Npcs.Find("Mute Pell"), nullptr);
  EXPECT_EQ(trade_items.TradeItems.Find("rusty_bolt"), nullptr);
  EXPECT_EQ(trade_items.TradeItems.Find("old_coin"), nullptr);
  EXPECT_NE(trade_items.TradeItems.Find("tin_cup"), nullptr);
  EXPECT_EQ(launch.side1_skill_codes, "1ss,5rpr");
  EXPECT_EQ(launch.CommanderSkillCodes1.Find("9zz"), nullptr);
  EXPECT_EQ(GetNpcFreeQuest("Mute Pell"), "Water pump");

  // The guard's round begins on a point under him: the walk says so naming his line.
  const std::string stuck =
      "! Pacer can't reach its patrol point 1 at 8.00,-5.00,-8.00 : goes on to the next";
  for (int pass = 0; pass < 300 && !Logged(stuck); ++pass) Run(1);
  EXPECT_TRUE(LoggedLine(stuck + " (string num 39) "));
}

TEST_F(WrongContentTest, TheChestGivesItsGoodEntriesAndPellTalksWithoutAPortrait) {
  Start();
  Run(5);  // past the frames that put the hero at his start
  PlaceHero(-4, 0.9f, 11.5f);
  LookAtEntity(Object("odd_chest").entity);
  Run(1);
  ASSERT_EQ(active_objects.target_object_name, "odd_chest");
  ReleaseSpace();
  std::vector<std::pair<std::string, int64_t>> carried;
  for (const CarriedItem& item : Hero().inventory) carried.emplace_back(item.item, item.count);
  EXPECT_EQ(carried,
            (std::vector<std::pair<std::string, int64_t>>{{"repair_kit_1", 2}, {"battery_1", 1}}));
  EXPECT_TRUE(Items(Object("odd_chest").container).empty());

  // Pell offers the pump quest, the first one with a dialogue, and shows no portrait: nothing is
  // drawn where the portrait goes.
  ASSERT_EQ(StartDialog(townspeople.Npcs.Read("Mute Pell").entity), 1);
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  EXPECT_EQ(dialogue.offered_quest, "Water pump");
  EXPECT_EQ(dialogue.npc_role_value, -1);
  Run(1);
  for (const SpriteDraw& draw : screen_state().last_frame)
    EXPECT_FALSE(draw.x == dialogue.dialog_win_x + 23 && draw.y == dialogue.dialog_win_y + 23)
        << "sprite " << draw.sprite << " drawn as the portrait";
}

}  // namespace
