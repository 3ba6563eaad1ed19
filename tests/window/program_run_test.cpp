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

// A damaged particle, material or compositor script or picture among the game's resources, the
// scene firing the particle system: the windowed run refuses it with the log line the headless run
// writes, naming the value or the file, and plays its frames to the same result line.
TEST_F(ProgramRunTest, DamagedScriptsAndPicturesAreRefusedAsHeadlessAndTheRunEnds) {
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
    std::string fired;  // the particle system the scene fires
    std::string logged;
  } cases[] = {
      {"nanx.particle", system("Damaged/NanWithTail"), "Damaged/NanWithTail",
       "particle system Damaged/NanWithTail refused: its velocity_min nanx is not a number"},
      {"tail.particle", system("Damaged/NegativeWithTail"), "Damaged/NegativeWithTail",
       "particle system Damaged/NegativeWithTail refused: its time_to_live -1x is not a number"},
      {"angle.particle", system("Damaged/AngleNanComma"), "Damaged/AngleNanComma",
       "particle system Damaged/AngleNanComma refused: its angle nan, is not a number"},
      {"speed.particle", system("Damaged/HugeVelocity"), "Damaged/HugeVelocity",
       "particle system Damaged/HugeVelocity refused: its velocity_max 3e38 is beyond"},
      {"hollow.particle", system("Damaged/HollowInner"), "Damaged/HollowInner",
       "particle system Damaged/HollowInner refused: its inner_width 2 is not above 0 and below 1"},
      {"ring.particle", system("Damaged/RingInner"), "Damaged/RingInner",
       "particle system Damaged/RingInner refused: its inner_width 5 is not above 0 and below 1"},
      {"renderer.particle", system("Damaged/NoSuchRenderer"), "Damaged/NoSuchRenderer",
       "particle system Damaged/NoSuchRenderer refused: its renderer no_such_renderer is unknown"},
      {"step.particle", system("Damaged/TinyStep"), "Damaged/TinyStep",
       "particle system Damaged/TinyStep refused: its iteration_interval 0.0000001 is shorter"},
      {"tinier.particle", system("Damaged/TinierStep"), "Damaged/TinierStep",
       "particle system Damaged/TinierStep refused: its iteration_interval 1e-38 is shorter"},
      {"affector.particle", system("Damaged/UnknownAffector") + system("Damaged/AfterTheDeepOne"),
       "Damaged/AfterTheDeepOne",
       "particle system Damaged/UnknownAffector refused: its affector Pont is unknown"},
      {"deep.particle", "particle_system deep\n" + std::string(100000, '{'), "deep",
       "particle system deep refused: its blocks nest deeper than 16"},
      {"deep.material", "material deep\n" + std::string(2000000, '{'), "",
       "material deep refused: its blocks nest deeper than 16"},
      {"million.material",
       "material million\n{\n technique\n {\n pass\n {\n texture_unit\n {\n anim_texture "
       "fire_2.png 1000000 0.001\n }\n }\n }\n}\n",
       "",
       "material million refused: its anim_texture fire_2.png has 1000000 frames, not 1 to 256"},
      {"bmp_1010102.bmp", picture("bmp_1010102.bmp"), "",
       "texture bmp_1010102.bmp: its red mask 0x3FF00000 is 10 bits wide"},
      {"bmp_red_12.bmp", picture("bmp_red_12.bmp"), "",
       "texture bmp_red_12.bmp: its red mask 0x0000FFF0 is 12 bits wide"},
      {"jpg_cut_scan.jpg", picture("jpg_cut_scan.jpg"), "",
       "texture jpg_cut_scan.jpg: JPEG: Premature end of JPEG file"},
      {"png_palette_index.png", picture("png_palette_index.png"), "",
       "texture png_palette_index.png: PNG: a pixel names palette colour 7, the palette holds 2"},
      {"tga_runs_overrun.tga", picture("tga_runs_overrun.tga"), "",
       "texture tga_runs_overrun.tga: its run of 10 pixels from pixel 10 overruns its 16 pixels"},
  };
  // All of them in one folder: each refusal costs its own entry alone.
  TempDir shown, headless;
  for (const TempDir* dir : {&shown, &headless}) {
    SmallScreenFolder(*dir, false);
    std::string lines;
    for (const Case& c : cases) {
      dir->Write("resources/meshes/" + c.file, c.bytes);
      // A picture is shown on a plane of the scene; a particle system is fired by it.
      for (const char* picture : {".bmp", ".jpg", ".png", ".tga"})
        if (c.file.ends_with(picture))
          lines += "billboard_plane=" + c.file + ",30,20,1,2,3,alpha\r\n";
      if (!c.fired.empty()) lines += "particle_effect=" + c.fired + ",0,1,5,1,none,any\r\n";
    }
    dir->Write("data/scene/town.scn", dir->Read("data/scene/town.scn") + "\r\n" + lines);
  }
  ProgramRun run = RunOnDisplay(shown, {"--frames", "6", "--input", "input.txt"});
  ProgramRun reference = RunProgramIn(headless, {"--frames", "6", "--input", "input.txt"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(reference.exit_code, 0) << reference.err;
  EXPECT_EQ(run.out.rfind("Maskva;", 0), 0u) << run.out;
  EXPECT_EQ(run.out, reference.out);
  for (const TempDir* dir : {&shown, &headless}) {
    const std::string log = dir->Read("kestrov.log");
    for (const Case& c : cases)
      EXPECT_NE(log.find(c.logged), std::string::npos) << c.file << "\n" << log;
    EXPECT_NE(log.find("Close module."), std::string::npos) << log;
    EXPECT_EQ(log.find("Fatal runtime error"), std::string::npos) << log;
  }
}

// The brightness effect's texture is one no screen holds: the effect is refused with its line in
// both backends, and the window draws the world without it, as a screenshot shows, where the 3D
// view stayed black under the HUD.
TEST_F(ProgramRunTest, AScreenEffectThatCannotBeBuiltIsRefusedAndTheWorldIsDrawn) {
  const std::string compositor = "resources/compositors/kestrov_effects.compositor";
  TempDir shown, headless;
  for (const TempDir* dir : {&shown, &headless}) {
    CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", *dir);
    std::string text = dir->Read(compositor);
    const std::string whole = "texture scene target_width target_height";
    ASSERT_NE(text.find(whole), std::string::npos);
    dir->Write(compositor,
               text.replace(text.find(whole), whole.size(),
                            "texture scene target_width_scaled 1000 target_height_scaled 1000"));
    dir->Write("data/config.cfg",
               "fullscreen=0\r\nscreen_width_height=320,240\r\nbrightness=1.000,1.000,1.000\r\n"
               "use_effect_bloom=0\r\nsound_volume=40\r\nmusic_volume=60\r\n"
               "screen_shot_index=1\r\nhide_actor_title=1\r\nshow_damage_turret=0\r\n");
    dir->Write("input.txt", "20 key_down F12\n21 key_up F12\n");
  }
  ProgramRun run = RunOnDisplay(shown, {"--frames", "24", "--input", "input.txt"});
  ProgramRun reference = RunProgramIn(headless, {"--frames", "24", "--input", "input.txt"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, reference.out);
  const std::string refused =
      "engine: compositor Brightness refused: its texture scene is 1000 times the screen's width";
  for (const TempDir* dir : {&shown, &headless})
    EXPECT_NE(dir->Read("kestrov.log").find(refused), std::string::npos)
        << dir->Read("kestrov.log");
  const PixelTarget shot = ReadBmp(shown.Read("kestrov_scrsh_1.bmp"));
  ASSERT_EQ(shot.width, 320) << shown.Read("kestrov.log");
  // The upper half is the world above the HUD: sky and buildings, hardly any of it black.
  const int black = CountNear(shot, 0, 0, 320, 120, {0, 0, 0}, 12);
  EXPECT_LT(black, 320 * 120 / 10) << black << " black pixels";
}
