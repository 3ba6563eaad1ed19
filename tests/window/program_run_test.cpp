// The real program on the display, in a window and full screen: a scripted run leaves through
// the normal shutdown, with exit code 0 and the same result line as the same run headless, also
// with damaged resources among its files.
#include "platform/engine/damaged_media.h"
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

// A damaged particle script or picture among the game's resources: the windowed run refuses it
// with a log line naming the value or the file, and plays its frames to the result line.
TEST_F(ProgramRunTest, DamagedParticleWordsAndPictureMasksAreRefusedAndTheRunEnds) {
  const std::string script = damaged_media::ParticleScript();
  auto system = [&script](const std::string& name) {
    const size_t at = script.find("particle_system " + name + "\n");
    return script.substr(at, script.find("particle_system ", at + 1) - at);
  };
  auto picture = [](const std::string& name) {
    for (const auto& p : damaged_media::Pictures())
      if (p.name == name) return p.bytes;
    return std::string();
  };
  struct Case {
    std::string file, bytes;
    std::string logged;
  } cases[] = {
      {"nanx.particle", system("Damaged/NanWithTail"),
       "particle system Damaged/NanWithTail refused: its velocity_min nanx is not a number"},
      {"tail.particle", system("Damaged/NegativeWithTail"),
       "particle system Damaged/NegativeWithTail refused: its time_to_live -1x is not a number"},
      {"angle.particle", system("Damaged/AngleNanComma"),
       "particle system Damaged/AngleNanComma refused: its angle nan, is not a number"},
      {"speed.particle", system("Damaged/HugeVelocity"),
       "particle system Damaged/HugeVelocity refused: its velocity_max 3e38 is beyond"},
      {"bmp_1010102.bmp", picture("bmp_1010102.bmp"),
       "texture bmp_1010102.bmp: its red mask 0x3FF00000 is 10 bits wide"},
      {"bmp_red_12.bmp", picture("bmp_red_12.bmp"),
       "texture bmp_red_12.bmp: its red mask 0x0000FFF0 is 12 bits wide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    SmallScreenFolder(dir, false);
    dir.Write("resources/meshes/" + c.file, c.bytes);
    // A picture is shown on a plane of the scene.
    if (c.file.ends_with(".bmp"))
      dir.Write("data/scene/town.scn", dir.Read("data/scene/town.scn") + "\r\nbillboard_plane=" +
                                           c.file + ",30,20,1,2,3,alpha\r\n");
    ProgramRun run = RunOnDisplay(dir, {"--frames", "6", "--input", "input.txt"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Maskva;", 0), 0u) << run.out;
    const std::string log = dir.Read("kestrov.log");
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_NE(log.find("Close module."), std::string::npos) << log;
  }
}
