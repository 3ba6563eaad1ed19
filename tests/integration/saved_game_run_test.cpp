// Whole headless runs: the first automatic save, the saved game across two runs, a save that
// cannot be written, and the demo location's scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/lines.h"
#include "support/run_program.h"

namespace {

const std::string kFixture =
    std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/minimal";
const std::string kDemo = std::string(KESTROV_SOURCE_DIR) + "/game";

int Count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
  return n;
}

// The lines the game start, the frame and the saved game write when something goes wrong.
const char* const kOwnWarnings[] = {"! ! Can't open file data\\auto_save.dat !",
                                    "! File 'data\\auto_save.dat' not found!",
                                    "! ! Can't write file data\\auto_save.dat !",
                                    "!!! Too low FPS",
                                    "! Battle camera",
                                    "! ! ! Fatal runtime error"};

TEST(SavedGameRun, TheFirstAutoSaveComesInThe251stFrame) {
  for (int frames : {250, 251}) {
    TempDir dir;
    CopyGameFolder(kFixture, dir);
    ProgramRun run = RunProgramIn(dir, {"--frames", std::to_string(frames)});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
    SCOPED_TRACE(frames);
    // The shutdown saves too, so the file is there either way.
    EXPECT_EQ(Count(log, "New auto save done."), frames == 251 ? 1 : 0);
    EXPECT_EQ(Count(log, "Autosave: done."), frames == 251 ? 2 : 1);
    // "0" is the flag the town data adds at start.
    EXPECT_EQ(
        SplitCrLf(dir.Read("data/auto_save.dat")),
        (std::vector<std::string>{
            "scene_name=town.scn", "gm_lvl_hard=normal", "hero_position=0.00,0.00,0.00,0.0,0.0,0.0",
            "weapon=1,Techo laser,Laser charge,-1", "weapon=2,,,0", "weapon=3,,,0", "weapon=4,,,0",
            "grenades=,0", "artefact=0", "events_start", "0=0", "events_end"}));
  }
}

const char kWholeSave[] =
    "scene_name=town.scn\r\nhero_position=1.00,2.00,3.00,0.0,0.0,0.0\r\ngrenades=blast,3\r\n"
    "artefact=5\r\nevents_start\r\nbridge_down=300\r\ngate_open=-1\r\nevents_end\r\n";

// With a grenade maximum in the configuration and without one (the fixture's file sets none): a
// maximum the file did not set limits nothing.
TEST(SavedGameRun, TheNextStartTakesBackFlagsGrenadesAndArtefactsAndSavesThemAgain) {
  for (bool maximum : {true, false}) {
    SCOPED_TRACE(maximum ? "grenade_max_num=10" : "no grenade_max_num");
    TempDir dir;
    CopyGameFolder(kFixture, dir);
    if (maximum)
      dir.Write("data/torvex3d.cfg", dir.Read("data/torvex3d.cfg") + "\r\ngrenade_max_num=10\r\n");
    dir.Write("data/auto_save.dat", kWholeSave);
    ProgramRun run = RunProgramIn(dir, {"--frames", "2"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> save = SplitCrLf(dir.Read("data/auto_save.dat"));
    EXPECT_EQ(Count(save, "grenades=blast,3"), 1);
    EXPECT_EQ(Count(save, "artefact=5"), 1);
    EXPECT_EQ(Count(save, "bridge_down=44"), 1);
    EXPECT_EQ(Count(save, "gate_open=-1"), 1);
    // Nothing else is taken back: every start is a new game at the scene's own start.
    EXPECT_EQ(Count(save, "hero_position=0.00,0.00,0.00,"), 1);
  }
}

// A damaged saved game: the start says what it lacked or could not read and what the hero takes
// instead, and the run's saves write none of those start values back (no "artefact=0", no
// "grenades=,0"): a damaged line stays as the file had it.
TEST(SavedGameRun, ADamagedSaveIsSaidAndWhatItCouldNotGiveIsNeverWrittenBack) {
  const std::string whole = kWholeSave;
  std::string nan = whole;
  for (const char* digit : {"blast,3", "artefact=5", "down=300"}) {
    const std::string at = digit;
    nan.replace(nan.find(at), at.size(), at.substr(0, at.find_first_of("0123456789")) + "nan");
  }
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> logged;  // beginnings of log lines
    std::vector<std::string> kept;    // lines of the save after the run
  } cases[] = {
      {"cut to one byte",
       whole.substr(0, 1),
       {"! ! Last line has no line end : the file may be cut short ! (data\\auto_save.dat line 1)",
        "! Saved game lacks its grenades line", "! Saved game lacks its artefact line",
        "! Saved game lacks its event block"},
       {}},
      {"cut in half",
       whole.substr(0, whole.size() / 2),
       {"! ! Last line has no line end : the file may be cut short ! (data\\auto_save.dat line 3)",
        "! Saved game grenades count '' unreadable : the hero takes the file's type 'bla' and the "
        "start count 0 !",
        "! Saved game lacks its artefact line", "! Saved game lacks its event block"},
       {"grenades=bla"}},
      {"holding nan",
       nan,
       {"! Saved game grenades count 'nan' unreadable",
        "! Saved game artefact count 'nan' unreadable",
        "! Saved game event line unreadable : bridge_down=nan"},
       {"grenades=blast,nan", "artefact=nan", "bridge_down=nan", "gate_open=-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    CopyGameFolder(kFixture, dir);
    dir.Write("data/auto_save.dat", c.file);
    ProgramRun run = RunProgramIn(dir, {"--frames", "2"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
    for (const std::string& line : c.logged) EXPECT_EQ(Count(log, line), 1) << line;
    std::vector<std::string> save = SplitCrLf(dir.Read("data/auto_save.dat"));
    for (const std::string& line : c.kept) EXPECT_EQ(Count(save, line), 1) << line;
    EXPECT_EQ(Count(save, "artefact="), c.name == std::string("holding nan") ? 1 : 0);
    EXPECT_EQ(Count(save, "grenades=,0"), 0);
    EXPECT_EQ(Count(save, "artefact=0"), 0);
  }
}

TEST(SavedGameRun, TheDungeonsHeroIsSavedFromItsActorAndTheNextStartTakesItsStockBack) {
  TempDir dir;
  CopyGameFolder(kDemo, dir);
  dir.Write("data/start.cfg", "main_scene=dungeon.scn\r\n");
  dir.Write("data/auto_save.dat", "grenades=blast,3\r\nartefact=5\r\n");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ProgramRun result = RunProgramIn(dir, {"--frames", "260"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::vector<std::string> save = SplitCrLf(dir.Read("data/auto_save.dat"));
    ASSERT_GE(save.size(), 11u);
    // The droid hovers where the first frames put it: just above the floor under the scene's
    // hero start.
    EXPECT_EQ(save[2], "hero_position=0.00,0.81,4.00,-4.0,0.0,0.0");
    EXPECT_EQ(Count(save, "weapon=1,Techo laser,Laser charge,-1"), 1);
    EXPECT_EQ(Count(save, "weapon="), 4);
    // What the previous save gave the hero comes back in the next one.
    EXPECT_EQ(Count(save, "grenades=blast,3"), 1);
    EXPECT_EQ(Count(save, "artefact=5"), 1);
    std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
    EXPECT_EQ(Count(log, "Error count : 0"), 1);
  }
}

TEST(SavedGameRun, ASaveThatCannotBeWrittenKeepsThePreviousOne) {
  TempDir dir;
  CopyGameFolder(kFixture, dir);
  const std::string previous = "scene_name=old.scn\r\nartefact=2\r\n";
  dir.Write("data/auto_save.dat", previous);
  // A folder where the temporary file goes: no one, root included, can create the file.
  std::filesystem::create_directories(dir / "data/auto_save_t.dat");
  ProgramRun run = RunProgramIn(dir, {"--frames", "2"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "Maskva;btl_rnd_bg_ground_1;-1;;0");
  EXPECT_EQ(dir.Read("data/auto_save.dat"), previous);
  std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
  EXPECT_EQ(Count(log, "! ! Can't write file data\\auto_save.dat !"), 1);
  EXPECT_EQ(Count(log, "Autosave: done."), 0);
  EXPECT_EQ(Count(log, "Settings saved."), 1) << "the settings are saved on their own";
}

TEST(SavedGameRun, EveryDemoSceneRunsWithoutAWarningOfTheFrameOrTheSave) {
  for (const char* scene :
       {"town.scn", "dungeon.scn", "race.scn", "battle_small.scn", "battle_big.scn"}) {
    TempDir dir;
    CopyGameFolder(kDemo, dir);
    dir.Write("data/start.cfg", std::string("main_scene=") + scene + "\r\n");
    ProgramRun run = RunProgramIn(dir, {"--frames", "300"});
    SCOPED_TRACE(scene);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
    EXPECT_EQ(Count(log, "New auto save done."), 1);
    EXPECT_EQ(Count(log, "Close module."), 1);
    for (const char* warning : kOwnWarnings) EXPECT_EQ(Count(log, warning), 0) << warning;
  }
}

}  // namespace
