// The saved game: what a save writes, and what a start reads back.
#include "defs/saved_game.h"

#include <algorithm>
#include <filesystem>

#include "actors/actors.h"
#include "core/background_writes.h"
#include "defs/event_flags.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/enhancements.h"
#include "model/event_flags.h"
#include "model/game_start.h"
#include "model/saved_game.h"
#include "model/screen_effects.h"
#include "support/game_test.h"

namespace {

class SavedGameTest : public GameTest {
 protected:
  // Each case starts from this state: a data folder to save into, a hero name, and the scene and
  // hard-level names the save writes first. The loops below call SetUp again to reset state
  // between their cases.
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    std::filesystem::create_directories(dir_ / "data");
    actors.hero_actor_name = kHeroActorName;
    world_values.scene_name = "town.scn";
    engine_config.gm_lvl_hard = "hard";
  }
  // The event lines as the save must write them: in the map's order.
  static std::vector<std::string> EventLines() {
    std::vector<std::string> lines = {"events_start"};
    Map<int8_t>& flags = event_flags.EventFlags;
    for (flags.Reset(); int8_t* flag = flags.Next();)
      lines.push_back(flags.CurrentKey() + "=" + std::to_string(*flag));
    lines.push_back("events_end");
    return lines;
  }
};

// Position values are divided by ten and written with two decimals: 123.4 becomes 12.34 and -60
// becomes -6.00. Rotations get one decimal, with rot_y second. Only the selected slot's grenades
// (slot 2, emi 3) are written, and the enhancement line holds the name and level but not the 50.0.
TEST_F(SavedGameTest, ASaveWritesTheHerosStateInTheDocumentedLines) {
  CreateActor(kHeroActorName, "human", "player", 0, 0, 0, 0, 0, 0);
  Actor& hero = actors.Actors.FindOrAdd(kHeroActorName);
  hero.x = 123.4f;
  hero.y = 5.0f;
  hero.z = -60.0f;
  hero.rot_y = 90.0f;
  hero.inventory.Add() = {"medkit", 2};
  hero.inventory.Add() = {"battery", 1};
  hero.grenades.FindOrAdd("1") = {"blast", 4};
  hero.grenades.FindOrAdd("2") = {"emi", 3};
  hero.grenade_slot = 2;
  hero.artefacts = 7;
  hero_values.HeroWeapons[2] = {"Machinegun", "Bullet standart", 25};
  enhancements.EnhancementLevels.FindOrAdd("max_health") = {2, 50.0f};
  event_flags.EventFlags.FindOrAdd("door_opened") = -1;
  event_flags.EventFlags.FindOrAdd("pump_fixed") = 44;

  // The save finishes in the background; FinishBackgroundWrites must run before the file is read,
  // or it may be missing or partly written.
  SaveGame();
  FinishBackgroundWrites();

  std::vector<std::string> expected = {"scene_name=town.scn",
                                       "gm_lvl_hard=hard",
                                       "hero_position=12.34,0.50,-6.00,0.0,90.0,0.0",
                                       "enc_level=max_health,2",
                                       "weapon=1,Techo laser,Laser charge,-1",
                                       "weapon=2,Machinegun,Bullet standart,25",
                                       "weapon=3,,,0",
                                       "weapon=4,,,0",
                                       "inventory=medkit,2",
                                       "inventory=battery,1",
                                       "grenades=emi,3",
                                       "artefact=7"};
  for (const std::string& line : EventLines()) expected.push_back(line);
  EXPECT_EQ(Lines("data/auto_save.dat"), expected);
  // The temporary file must no longer exist once the writes have finished.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data/auto_save_t.dat"));
  EXPECT_TRUE(Logged("Autosave: done."));
  EXPECT_TRUE(Logged("Settings saved."));
}

// Testing an unknown flag returns 0 and adds it to the map, so the save writes bridge_built=0.
TEST_F(SavedGameTest, AFlagOnlyEverTestedIsSavedAsZero) {
  SetEventFlag("pump_fixed", 1);
  EXPECT_EQ(TestEventFlag("bridge_built"), 0);
  EXPECT_EQ(TestEventFlag("pump_fixed"), 1);
  SaveGame();
  FinishBackgroundWrites();
  const std::vector<std::string> lines = Lines("data/auto_save.dat");
  for (const char* line : {"pump_fixed=1", "bridge_built=0"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// The eleven lines are: scene, level, position, four weapon lines, grenades, artefact,
// events_start and events_end. There are no enhancement lines and no flags.
TEST_F(SavedGameTest, WithoutAHeroOrAGrenadeStockTheLinesAreEmptyAndNothingIsAdded) {
  // Scene type 0: no hero, and the save makes none.
  SaveGame();
  FinishBackgroundWrites();
  std::vector<std::string> lines = Lines("data/auto_save.dat");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], "hero_position=0.00,0.00,0.00,0.0,0.0,0.0");
  EXPECT_EQ(lines[7], "grenades=,0");
  EXPECT_EQ(lines[8], "artefact=0");
  EXPECT_TRUE(actors.Actors.Empty());
  EXPECT_EQ(actors.Actors.Read(kHeroActorName).grenades.Size(), 0);

  // A hero whose selected slot holds nothing: the save only reads the hero, and makes no entry
  // there (a hero the game creates always has one, made with its first grenades).
  CreateActor(kHeroActorName, "human", "player", 0, 0, 0, 0, 0, 0);
  Actor& hero = actors.Actors.FindOrAdd(kHeroActorName);
  hero.grenades.FindOrAdd("1") = {"blast", 4};
  // Slot 3 has no entry, so the save writes "grenades=,0" and must not create one.
  hero.grenade_slot = 3;
  SaveGame();
  FinishBackgroundWrites();
  EXPECT_EQ(Lines("data/auto_save.dat")[7], "grenades=,0");
  EXPECT_EQ(hero.grenades.Find("3"), nullptr);
}

// Each case writes a CRLF file and reads it back. Flag values keep their low 8 bits, so 300
// becomes 44. A closing line spelled "EVENTS_END" still ends the block but is stored as flag 0.
// Without a closing line, "artefact=9" is read as a flag and the artefact stays 0. A grenades line
// without a count gives 0, and weapon lines are not taken.
TEST_F(SavedGameTest, TheReadBackTakesOnlyTheEventFlagsGrenadesAndArtefacts) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no saved game
    std::vector<std::pair<std::string, int>> flags;
    const char* grenades_type;
    int64_t grenades_count;
    int64_t artefact;
  } cases[] = {
      {"flags keep their low 8 bits",
       "scene_name=x.scn\r\nevents_start\r\nquest_a=300\r\nquest_b=-1\r\nevents_end\r\n"
       "grenades=blast,5\r\nartefact=3\r\n",
       {{"quest_a", 44}, {"quest_b", -1}},
       "blast",
       5,
       3},
      {"comments and empty lines in the block are skipped; the closing line matches without case "
       "and is stored when it differs; the lines after the block count again",
       "events_start\r\n;x=5\r\n\r\na=1\r\nEVENTS_END\r\nartefact=2\r\n",
       {{"a", 1}, {"EVENTS_END", 0}},
       "",
       0,
       2},
      {"a block without its closing line runs to the end of the file",
       "events_start\r\na=5\r\nartefact=9",
       {{"a", 5}, {"artefact", 9}},
       "",
       0,
       0},
      {"grenades without a count",
       "grenades=blast\r\n;artefact=4\r\nweapon=1,a,b,3\r\n",
       {},
       "blast",
       0,
       0},
      {"no saved game", nullptr, {}, "", 0, 0},
      {"an empty saved game", "", {}, "", 0, 0},
  };
  for (const Case& c : cases) {
    // SetUp and TearDown run around each case, and the log is removed so that Logged sees only
    // this case's lines.
    SetUp();
    std::filesystem::remove(dir_ / "kestrov.log");
    if (c.file) dir_.Write("data/auto_save.dat", c.file);
    ReadSavedGameBack();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(event_flags.EventFlags.Size(), static_cast<int64_t>(c.flags.size()));
    for (const auto& [name, value] : c.flags) {
      ASSERT_NE(event_flags.EventFlags.Find(name), nullptr) << name;
      EXPECT_EQ(*event_flags.EventFlags.Find(name), value) << name;
    }
    EXPECT_EQ(saved_game.grenades_type, c.grenades_type);
    EXPECT_EQ(saved_game.grenades_count, c.grenades_count);
    EXPECT_EQ(saved_game.artefact, c.artefact);
    // Both an absent file and an empty one give the two "missing" log lines.
    const bool missing = !c.file || !*c.file;
    EXPECT_EQ(Logged("! ! Can't open file data\\auto_save.dat !"), missing);
    EXPECT_EQ(Logged("! File 'data\\auto_save.dat' not found!"), missing);
    std::filesystem::remove(dir_ / "data/auto_save.dat");
    TearDown();
  }
}

// A damaged saved game: what it lacks or cannot give is logged with what the hero takes instead,
// and the saves never write the start value back: the file's own line stays while the hero
// holds that value, a line the file lacked stays out, and a value changed by play is written as
// usual.
TEST_F(SavedGameTest, WhatADamagedSaveCouldNotGiveIsLoggedAndNeverWrittenBack) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::string> logged;
    std::vector<std::string> saved;  // the grenade, artefact and event lines of the next save
  } cases[] = {
      {"cut to one byte",
       "s",
       {"! Saved game lacks its grenades line : the hero starts without grenades (the start "
        "value) ! (data\\auto_save.dat line 1) ",
        "! Saved game lacks its artefact line : the hero starts with 0 artefacts (the start "
        "value) ! (data\\auto_save.dat line 1) ",
        "! Saved game lacks its event block : the event flags keep their start values ! "
        "(data\\auto_save.dat line 1) ",
        "! ! Last line has no line end : the file may be cut short ! (data\\auto_save.dat line "
        "1) "},
       {"events_start", "events_end"}},
      {"cut inside the event block",
       "grenades=blast,3\r\nartefact=5\r\nevents_start\r\ndoor=1\r\ngat",
       {"! Saved game event line unreadable : gat : the flag keeps its start value ! "
        "(data\\auto_save.dat line 5) ",
        "! Saved game event block never ends : the file ends inside it ! (data\\auto_save.dat "
        "line 5) ",
        "! ! Last line has no line end : the file may be cut short ! (data\\auto_save.dat line "
        "5) "},
       {"grenades=blast,3", "artefact=5", "events_start", "door=1", "gat", "events_end"}},
      {"holding nan",
       "grenades=blast,nan\r\nartefact=nan\r\nevents_start\r\ndoor=nan\r\ngate=-1\r\n"
       "events_end\r\n",
       {"! Saved game grenades count 'nan' unreadable : the hero takes the file's type 'blast' and "
        "the start count 0 ! (data\\auto_save.dat line 1) ",
        "! Saved game artefact count 'nan' unreadable : the hero starts with 0 artefacts (the "
        "start value) ! (data\\auto_save.dat line 2) ",
        "! Saved game event line unreadable : door=nan : the flag keeps its start value ! "
        "(data\\auto_save.dat line 4) "},
       {"grenades=blast,nan", "artefact=nan", "events_start", "gate=-1", "door=nan", "events_end"}},
  };
  // For each damaged file, the read-back's log lines are compared first. A hero is then given what
  // the read-back produced, and the next saves are checked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::filesystem::remove(dir_ / "kestrov.log");
    dir_.Write("data/auto_save.dat", c.file);
    ReadSavedGameBack();
    EXPECT_EQ(ErrorLines(), c.logged);
    CreateActor(kHeroActorName, "human", "player", 0, 0, 0, 0, 0, 0);
    Actor& hero = actors.Actors.FindOrAdd(kHeroActorName);
    hero.artefacts = saved_game.artefact;
    hero.grenades.FindOrAdd("1") = {saved_game.grenades_type, saved_game.grenades_count};
    hero.grenade_slot = 1;
    SaveGame();
    FinishBackgroundWrites();
    std::vector<std::string> lines = Lines("data/auto_save.dat");
    // Drops every line before the first grenades, artefact or events_start line, so only those
    // sections are compared.
    lines.erase(lines.begin(), std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                  return l.starts_with("grenades=") || l.starts_with("artefact=") ||
                         l == "events_start";
                }));
    // A file that lacked its grenades or artefact line gets none in the save. Unreadable lines
    // such as "gat" or "door=nan" are written back as they were read, with "door=nan" placed after
    // "gate=-1".
    EXPECT_EQ(lines, c.saved);

    // Another grenade type selected, none of it left, is the hero's own and written as it stands.
    hero.grenades.FindOrAdd("2") = {"frost", 0};
    hero.grenade_slot = 2;
    SaveGame();
    FinishBackgroundWrites();
    lines = Lines("data/auto_save.dat");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "grenades=frost,0"), lines.end());
    // Selects slot 1 again so that the next save writes the slot whose count is changed below.
    hero.grenade_slot = 1;

    // Once play changes a value, the save writes it; a flag set by play replaces its damaged line.
    hero.artefacts = 2;
    hero.grenades.FindOrAdd("1").count = 1;
    SetEventFlag("door", 1);
    SaveGame();
    FinishBackgroundWrites();
    lines = Lines("data/auto_save.dat");
    for (const char* line : {"artefact=2", "door=1"})
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("grenades="); }),
              1);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "door=nan"), lines.end());
    TearDown();
  }
}

}  // namespace
