// The hero played by one script on the display and headless: the window backend feeds the same
// keys and mouse to the same control, so the hero ends where the headless run leaves it.
#include <string>

#include "support/lines.h"
#include "support/run_program.h"
#include "window_test.h"

namespace {

const std::string kScript =
    std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/dungeon_play.input";

// The dungeon on a small windowed screen; what the hero did is in the saved game.
std::string PlayDungeon(const TempDir& dir, bool on_display) {
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", "main_scene=dungeon.scn\n");
  dir.Write("data/config.cfg",
            "fullscreen=0\r\nscreen_width_height=320,240\r\nbrightness=1.000,1.000,1.000\r\n"
            "use_effect_bloom=0\r\nsound_volume=40\r\nmusic_volume=60\r\n"
            "screen_shot_index=1\r\nhide_actor_title=1\r\nshow_damage_turret=0\r\n");
  const std::vector<std::string> args = {"--frames", "160", "--input", kScript};
  // File textures go through OGRE's image codec, whose mismatched deallocation a sanitizer build
  // would stop on.
  ProgramRun run = on_display ? RunKestrov(dir, args,
                                           "ALSOFT_CONF='" + SoundConfigPath() +
                                               "' ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:"
                                               "alloc_dealloc_mismatch=0\"")
                              : RunProgramIn(dir, args);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  if (on_display) {
    EXPECT_EQ(run.err.find("running headless"), std::string::npos) << run.err;
  }
  return dir.Read("data/auto_save.dat");
}

std::string Line(const std::string& saved, const std::string& key) {
  for (const std::string& line : SplitCrLf(saved))
    if (line.rfind(key, 0) == 0) return line;
  return "";
}

}  // namespace

using HeroPathTest = WindowTest;

TEST_F(HeroPathTest, TheSameScriptLeavesTheHeroWhereTheHeadlessRunLeavesIt) {
  TempDir shown, headless;
  const std::string on_display = PlayDungeon(shown, true);
  const std::string reference = PlayDungeon(headless, false);
  ASSERT_NE(Line(reference, "hero_position="), "");
  EXPECT_EQ(Line(on_display, "hero_position="), Line(reference, "hero_position="));
  EXPECT_EQ(Line(on_display, "grenades="), "grenades=blast,1");
}
