// The real program on the display, in a window and full screen: a scripted run leaves through
// the normal shutdown, with exit code 0 and the same result line as the same run headless.
#include "support/run_program.h"
#include "window_test.h"

namespace {

const std::string kFixture =
    std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/minimal";

// Runs kestrov in dir on the test's display; the sound goes to the test's wave writer.
ProgramRun RunOnDisplay(const TempDir& dir, const std::vector<std::string>& args) {
  return RunKestrov(dir, args, "ALSOFT_CONF='" + SoundConfigPath() + "'");
}

void SmallScreenFolder(const TempDir& dir, bool full_screen) {
  CopyGameFolder(kFixture, dir);
  dir.Write("data/config.cfg",
            std::string("fullscreen=") + (full_screen ? "1" : "0") +
                "\r\nscreen_width_height=320,240\r\nbrightness=1.000,1.000,1.000\r\n"
                "use_effect_bloom=0\r\nsound_volume=40\r\nmusic_volume=60\r\n"
                "screen_shot_index=7\r\nhide_actor_title=1\r\nshow_damage_turret=0\r\n");
  // Keys pressed and released while the frames run, the way a player would.
  dir.Write("input.txt",
            "2 key_down W\n3 key_up W\n3 mouse_move 10 -4\n4 key_down Space\n"
            "5 key_up Space\n");
}

}  // namespace

using ProgramRunTest = WindowTest;

TEST_F(ProgramRunTest, AScriptedRunOnTheDisplayEndsThroughTheNormalShutdown) {
  const std::vector<std::string> args = {"--frames", "6", "--input", "input.txt"};
  for (bool full_screen : {false, true}) {
    // Full screen changes the display mode: only on the tests' own display.
    if (full_screen && !DisplayIsOurs()) continue;
    SCOPED_TRACE(full_screen ? "full screen" : "windowed");
    TempDir shown, headless;
    SmallScreenFolder(shown, full_screen);
    SmallScreenFolder(headless, full_screen);
    ProgramRun run = RunOnDisplay(shown, args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err.find("running headless"), std::string::npos) << run.err;
    const std::string log = shown.Read("kestrov.log");
    EXPECT_NE(log.find("Close module."), std::string::npos) << log;
    EXPECT_EQ(log.find("Fatal runtime error"), std::string::npos) << log;
    ProgramRun reference = RunProgramIn(headless, args);
    ASSERT_EQ(reference.exit_code, 0) << reference.err;
    EXPECT_FALSE(run.out.empty());
    EXPECT_EQ(run.out, reference.out);
  }
}

// Where no audio device opens (here: OpenAL Soft's only output writes into a folder that does not
// exist), the game says so in its log and plays on, silently, to its normal end.
TEST_F(ProgramRunTest, WithoutAnAudioDeviceTheGamePlaysSilently) {
  TempDir shown, headless;
  SmallScreenFolder(shown, false);
  SmallScreenFolder(headless, false);
  shown.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + shown.path() +
                                 "/missing/folder/sound.wav\n");
  const std::vector<std::string> args = {"--frames", "6", "--input", "input.txt"};
  ProgramRun run = RunKestrov(shown, args, "ALSOFT_CONF='" + (shown / "alsoft.conf") + "'");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string log = shown.Read("kestrov.log");
  EXPECT_NE(log.find("sound: no audio device opened; the game plays without sound"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Can't initialize Sound environment"), std::string::npos) << log;
  EXPECT_NE(log.find("Close module."), std::string::npos) << log;
  ProgramRun reference = RunProgramIn(headless, args);
  EXPECT_FALSE(run.out.empty());
  EXPECT_EQ(run.out, reference.out);
}
