// Whole headless runs with damaged or unwritable files: a scene without a known scene type keeps
// the saved hero, a byte-order mark changes nothing, a damaged data file says what it could not
// use with its file and line, a damaged script entry, picture, mesh or configuration value is
// named and costs nothing else, a read-only game folder starts and plays (a save it refuses is
// said on standard error when the log cannot take it, on a full disk too), a missing lock folder
// leaves the lock to the next place, and SIGTERM, SIGINT and SIGHUP end a run as the window's
// close button does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/damaged_media.h"
#include "platform/engine/mesh_writer.h"
#include "support/lines.h"
#include "support/run_program.h"

namespace {

const std::string kFixture =
    std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/minimal";

const std::string kSave =
    "scene_name=town.scn\r\ngm_lvl_hard=normal\r\nhero_position=1.00,2.00,3.00,0.0,90.0,0.0\r\n"
    "weapon=1,Techo laser,Laser charge,-1\r\nweapon=2,,,0\r\nweapon=3,,,0\r\nweapon=4,,,0\r\n"
    "inventory=medkit,2\r\ngrenades=blast,3\r\nartefact=5\r\nevents_start\r\n0=0\r\n"
    "events_end\r\n";

std::vector<std::string> HeroLines(const std::string& save) {
  std::vector<std::string> hero;
  for (const std::string& line : SplitCrLf(save))
    for (const char* key : {"hero_position=", "weapon=", "inventory=", "grenades=", "artefact="})
      if (line.rfind(key, 0) == 0) hero.push_back(line);
  return hero;
}

bool Logged(const TempDir& dir, const std::string& text) {
  return dir.Read("kestrov.log").find(text) != std::string::npos;
}

bool CanMakeReadOnly() {
  return ::geteuid() != 0 || std::system("command -v setpriv >/dev/null") == 0;
}

struct ReadOnlyRun {
  std::string before;  // the saved game and the settings before the run
  int status = 0;
  std::string result;  // standard output: the result line
  std::string err;
};

// Runs the program in a copy of the fixture with kSave, made read-only (data/ and the folder
// itself; as another user when running as root), its log the one writable file when log_writable
// is set.
ReadOnlyRun RunReadOnly(const TempDir& dir, const TempDir& out, bool log_writable, int frames) {
  ReadOnlyRun run;
  CopyGameFolder(kFixture, dir);
  dir.Write("data/auto_save.dat", kSave);
  // The settings are written without the comment, so their file has to change: a file that holds
  // what the game would write is left alone, with nothing to refuse.
  dir.Write("data/config.cfg", "; settings\n" + dir.Read("data/config.cfg"));
  run.before = dir.Read("data/auto_save.dat") + dir.Read("data/config.cfg");
  if (log_writable) dir.Write("kestrov.log", "");
  const std::string user =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  std::filesystem::permissions(out.path(), std::filesystem::perms::all);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  const std::string log = "'" + dir / "kestrov.log" + "'";
  std::system(((log_writable ? "chown 65534 " + log + " 2>/dev/null; chmod 666 " + log + "; "
                             : std::string()) +
               "chmod -R a-w '" + dir / "data" + "'; chmod 555 '" + dir.path() + "'")
                  .c_str());
  FILE* pipe = popen(
      ("cd '" + dir.path() + "' && KESTROV_LOCK_DIR='" + out.path() + "' " + user + KESTROV_EXE +
       " --headless --frames " + std::to_string(frames) + " 2>'" + out / "err" + "'")
          .c_str(),
      "r");
  if (!pipe) return run;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.result.append(buffer, n);
  run.status = pclose(pipe);
  std::system(("chmod -R u+w '" + dir.path() + "'").c_str());
  run.err = out.Read("err");
  return run;
}

}  // namespace

TEST(DamagedFilesRun, ASceneWithoutAKnownTypeKeepsTheSavedHeroAndSaysWhy) {
  struct Case {
    const char* what;
    std::string first_line;  // replaces the scene's scene_type line
    const char* logged;
  } cases[] = {
      {"missing", "; no scene type", "has no known scene_type : no hero !"},
      {"misspelt", "scene_type=stat_twon", "! ! Unknown scene type : stat_twon !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    CopyGameFolder(kFixture, dir);
    std::string scene = dir.Read("data/scene/town.scn");
    const size_t at = scene.find("scene_type=stat_town");
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, std::string("scene_type=stat_town").size(), c.first_line);
    dir.Write("data/scene/town.scn", scene);
    dir.Write("data/auto_save.dat", kSave);
    ProgramRun run = RunProgramIn(dir, {"--frames", "260"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(HeroLines(dir.Read("data/auto_save.dat")), HeroLines(kSave));
    EXPECT_TRUE(Logged(dir, c.logged)) << dir.Read("kestrov.log");
    EXPECT_TRUE(Logged(dir, "the saved game keeps the hero of the last save"))
        << dir.Read("kestrov.log");
  }
}

TEST(DamagedFilesRun, AByteOrderMarkBeforeADataFileChangesNothing) {
  TempDir dir;
  CopyGameFolder(kFixture, dir);
  for (const char* file : {"data/scene/town.scn", "data/start.cfg", "data/config.cfg"})
    dir.Write(file, "\xEF\xBB\xBF" + dir.Read(file));
  dir.Write("data/auto_save.dat", "\xEF\xBB\xBF" + kSave);
  ProgramRun run = RunProgramIn(dir, {"--frames", "2"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The town's hero was made and saved; the read-back took the saved artefacts.
  EXPECT_FALSE(Logged(dir, "no hero")) << dir.Read("kestrov.log");
  EXPECT_FALSE(Logged(dir, "Unknown scene type")) << dir.Read("kestrov.log");
  EXPECT_NE(dir.Read("data/auto_save.dat").find("artefact=5"), std::string::npos);
}

namespace {

// The line of the demo's data file that holds `text`, as the log counts it.
std::string DemoLineOf(const std::string& file, const std::string& text) {
  std::ifstream in(std::string(KESTROV_SOURCE_DIR) + "/game/" + file, std::ios::binary);
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t at = content.find(text);
  EXPECT_NE(at, std::string::npos) << text;
  return std::to_string(
      std::count(content.begin(), content.begin() + std::min(at, content.size()), '\n') + 1);
}

// Two frames of a copy of the demo whose file the damage rewrote.
ProgramRun RunDamagedDemo(const TempDir& dir, const std::string& file,
                          const std::function<std::string(const std::string&)>& damage) {
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write(file, damage(dir.Read(file)));
  return RunProgramIn(dir, {"--frames", "2"});
}

}  // namespace

// Damaged data files of the demo: each reader says what it could not use, naming the file and the
// line, and the town still starts.
TEST(DamagedFilesRun, WhatADamagedDataFileCannotGiveIsSaidWithItsFileAndLine) {
  struct Case {
    const char* what;
    const char* file;
    std::function<std::string(const std::string&)> damage;
    std::vector<std::string> logged;
  } cases[] = {
      {"a garbled skill line",
       "data/kmndsklls.dat",
       [](std::string text) {
         return text.replace(text.find("anti_impact,25"), 14, "anti_impcat,2S");
       },
       {"! Commander skill 'Shield Solid' : value '2S' is no number, unknown kind 'anti_impcat' ! "
        "(data\\kmndsklls.dat line " +
        DemoLineOf("data/kmndsklls.dat", "anti_impact,25") + ") "}},
      {"actor types cut in half",
       "data/actor_types.dat",
       [](const std::string& text) { return text.substr(0, text.size() / 2); },
       {"! ! Last line has no line end : the file may be cut short ! (data\\actor_types.dat line ",
        "! The file ends inside a block : end_actor_type never comes, the block keeps what it "
        "read ! (data\\actor_types.dat line "}},
      {"the hero's type garbled",
       "data/actor_types.dat",
       [](std::string text) {
         return text.replace(text.find("actor_type=human"), 10, "actor_tpye");
       },
       {"! Line outside any actor type, left out up to the next actor_type : actor_tpye=human ! "
        "(data\\actor_types.dat line " +
            DemoLineOf("data/actor_types.dat", "actor_type=human") + ") ",
        "! ! Hero actor type not configured : human (data\\actor_types.dat) !"}},
      {"two group lines swapped",
       "data/object types/obj_groups.dat",
       [](std::string text) {
         const std::string group = "create_node=house_yard\n", member = "house,0,0,0,0,0,0\n";
         return text.replace(text.find(group), group.size() + member.size(), member + group);
       },
       {"! ! Object group member without a group in data\\object types\\obj_groups.dat : "
        "house,0,0,0,0,0,0 ! (data\\object types\\obj_groups.dat line 4) "}},
      {"the scene cut inside a line",
       "data/scene/town.scn",
       [](const std::string& text) {
         return text.substr(0, text.find("object=gate,2.2,0,30") + 14);
       },
       {"! ! Last line has no line end : the file may be cut short ! (string num " +
        DemoLineOf("data/scene/town.scn", "object=gate,2.2,0,30") + ") "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ProgramRun run = RunDamagedDemo(dir, c.file, c.damage);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const std::string& line : c.logged)
      EXPECT_TRUE(Logged(dir, line)) << line << "\n" << dir.Read("kestrov.log");
  }
}

// Scene numbers beyond the float range, written out in digits as the number reader takes them:
// each line is refused naming its value, and the town plays on to its result line.
TEST(DamagedFilesRun, APlaceTurnOrSizeBeyondTheFloatRangeIsRefusedWithItsValue) {
  const std::string e39 = "1" + std::string(39, '0'), e38 = "3" + std::string(38, '0');
  const std::string cases[] = {
      "object=house," + e39 + ",0,0,0,0,0,1,1,1,1",
      "actor=far_guard,guard_droid,vault_guards," + e39 + ",0.8,0",
      "actor=far_guard,guard_droid,vault_guards," + e38 + ",0.8,0",
      "object=house,20,0,20,0," + e39 + ",0,1,1,1,1",
      "object=house,20,0,20,0,0,0,1," + e39 + ",1,1",
  };
  for (const std::string& line : cases) {
    SCOPED_TRACE(line);
    TempDir dir;
    CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
    dir.Write("data/start.cfg", "main_scene=town.scn\n");
    const std::string town = dir.Read("data/scene/town.scn");
    dir.Write("data/scene/town.scn", town + line + "\n");
    ProgramRun run = RunProgramIn(dir, {"--frames", "120"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Maskva;", 0), 0u) << run.out;
    const std::string value = line.find(e38) != std::string::npos ? e38 : e39;
    const std::string number = std::to_string(std::count(town.begin(), town.end(), '\n') + 1);
    const std::string log = dir.Read("kestrov.log");
    const size_t at = log.find("! Scene line skipped : " + line + " (");
    ASSERT_NE(at, std::string::npos) << log;
    const std::string logged = log.substr(at, log.find('\r', at) - at);
    EXPECT_NE(
        logged.find(" " + value + " lies beyond the world limit) ! (string num " + number + ") "),
        std::string::npos)
        << logged;
    EXPECT_EQ(log.find("Fatal runtime error"), std::string::npos);
  }
}

// Many editors save a file without a line end after its last line: the whole demo town loads so
// with no error.
TEST(DamagedFilesRun, ASceneWithoutItsLastLineEndLoadsWithoutError) {
  TempDir dir;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", "main_scene=town.scn\n");
  std::string town = dir.Read("data/scene/town.scn");
  while (!town.empty() && (town.back() == '\n' || town.back() == '\r')) town.pop_back();
  dir.Write("data/scene/town.scn", town);
  ProgramRun run = RunProgramIn(dir, {"--frames", "2"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Logged(dir, "Error count : 0\r\n")) << dir.Read("kestrov.log");
  EXPECT_FALSE(Logged(dir, "Last line has no line end")) << dir.Read("kestrov.log");
}

TEST(DamagedFilesRun, AReadOnlyGameFolderStartsPlaysAndLogsEachRefusedWriteOnce) {
  if (!CanMakeReadOnly())
    GTEST_SKIP() << "running as root without setpriv: a folder cannot be made read-only";
  TempDir dir, out;
  const ReadOnlyRun run = RunReadOnly(dir, out, true, 300);
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.err;
  EXPECT_EQ(run.result.rfind("Maskva;", 0), 0u) << run.result;
  EXPECT_EQ(dir.Read("data/auto_save.dat") + dir.Read("data/config.cfg"), run.before);
  const std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
  for (const char* file : {"data\\auto_save.dat", "data\\config.cfg"}) {
    int count = 0;
    for (const std::string& line : log)
      count += line.rfind(std::string("! ! Can't write file ") + file + " !", 0) == 0;
    EXPECT_EQ(count, 1) << file << "\n" << dir.Read("kestrov.log");
  }
}

// With no log to take it, the save the shutdown could not write is said on standard error.
TEST(DamagedFilesRun, AFailedSaveIsSaidOnStandardErrorWhenTheLogCannotBeWritten) {
  if (!CanMakeReadOnly())
    GTEST_SKIP() << "running as root without setpriv: a folder cannot be made read-only";
  TempDir dir, out;
  const ReadOnlyRun run = RunReadOnly(dir, out, false, 2);
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.err;
  EXPECT_NE(run.err.find("kestrov: ! ! Can't write file data\\auto_save.dat ! (the log "
                         "kestrov.log cannot be written)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(dir.Read("data/auto_save.dat"), kSave);
}

// A full disk, made by a file size limit of nothing: the log opens but takes no line and every save
// is refused. The refusals are said on standard error.
TEST(DamagedFilesRun, OnAFullDiskTheRefusedSavesAreSaidOnStandardError) {
  TempDir dir;
  CopyGameFolder(kFixture, dir);
  dir.Write("data/auto_save.dat", kSave);
  // Ignored, the limit's signal leaves each write failing as on a full disk. Standard error joins
  // the output: a file would be refused too.
  FILE* pipe =
      popen(("cd '" + dir.path() + "' && trap '' XFSZ && ulimit -f 0 && KESTROV_LOCK_DIR='" +
             dir.path() + "' " + KESTROV_EXE + " --headless --frames 2 2>&1")
                .c_str(),
            "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_EQ(dir.Read("kestrov.log"), "");
  EXPECT_NE(output.find("kestrov: ! ! Can't write file data\\auto_save.dat ! (the log "
                        "kestrov.log cannot be written)"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("Maskva;"), std::string::npos) << output;
  EXPECT_EQ(dir.Read("data/auto_save.dat"), kSave);
}

// A request to end, Ctrl+C and a closed terminal all leave as the close button does: the exit save
// and the result line.
TEST(DamagedFilesRun, TerminationSignalsEndARunAsTheCloseButtonDoes) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    CopyGameFolder(kFixture, dir);
    const pid_t pid =
        SpawnKestrov(dir, {"--headless", "--frames", "100000000"}, dir.path(), dir / "result");
    ASSERT_GT(pid, 0);
    // Once the game has started (the log names the first scene), ask it to end.
    const bool started = WaitFor([&] { return Logged(dir, "Start game ---"); }, 10);
    ::kill(pid, sig);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(started) << dir.Read("kestrov.log");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(Logged(dir, "Autosave: done.")) << dir.Read("kestrov.log");
    EXPECT_TRUE(Logged(dir, "Close module.")) << dir.Read("kestrov.log");
    EXPECT_EQ(dir.Read("result").rfind("Maskva;", 0), 0u) << dir.Read("result");
  }
}

TEST(DamagedFilesRun, ALaunchStringWithControlCharactersIsRefused) {
  TempDir dir;
  CopyGameFolder(kFixture, dir);
  ProgramRun run = RunProgramIn(dir, {"--frames", "1", "--launch", "Ost\nfake;g;1;1;;;x;1"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("control characters"), std::string::npos) << run.err;
}

namespace {

// The text with its first `from` replaced by `to`; the text unchanged (and a failure) when it
// holds none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

const char kFireEmitter[] = "    emitter Point\n    {\n        angle 12\n";
const char kSmokeEmitter[] = "    emitter Point\n    {\n        angle 20\n";

}  // namespace

// Damaged material, particle and compositor scripts, pictures, meshes and engine configuration
// values among the demo's files: each is refused with a line naming the value or the file, it
// costs its own entry only (the particle system after a refused one, the systems after a refused
// material), and the run ends through the normal shutdown with the result line of an undamaged
// run.
TEST(DamagedFilesRun, EachDamagedScriptEntryPictureMeshOrValueIsNamedAndTheRunEnds) {
  using Damage = std::function<std::string(const std::string&)>;
  struct Case {
    const char* what;
    const char* file;
    Damage damage;
    std::vector<std::string> logged;
    std::string not_logged;  // an entry the damage must not cost
  } cases[] = {
      {"a hollow emitter's inner size",
       "resources/textures/demo.particle",
       [](const std::string& t) {
         return Replaced(t, kFireEmitter,
                         "    emitter HollowEllipsoid\n    {\n        inner_width 2\n");
       },
       {"engine: particle system fire_small refused: its inner_width 2 is not above 0 and below "
        "1 (demo.particle line 4)"},
       "smoke_small"},
      {"a ring emitter's inner size",
       "resources/textures/demo.particle",
       [](const std::string& t) {
         return Replaced(t, kSmokeEmitter, "    emitter Ring\n    {\n        inner_width 5\n");
       },
       {"engine: particle system smoke_small refused: its inner_width 5 is not above 0 and below "
        "1"},
       "fire_small"},
      {"an unknown renderer",
       "resources/textures/demo.particle",
       [](const std::string& t) {
         return Replaced(t, kFireEmitter,
                         std::string("    renderer no_such_renderer\n") + kFireEmitter);
       },
       {"engine: particle system fire_small refused: its renderer no_such_renderer is unknown"},
       "smoke_small"},
      {"update steps near 0",
       "resources/textures/demo.particle",
       [](const std::string& t) {
         return Replaced(Replaced(t, kFireEmitter,
                                  std::string("    iteration_interval 0.0000001\n") + kFireEmitter),
                         kSmokeEmitter,
                         std::string("    iteration_interval 1e-38\n") + kSmokeEmitter);
       },
       {"engine: particle system fire_small refused: its iteration_interval 0.0000001 is shorter "
        "than 0.001 seconds",
        "engine: particle system smoke_small refused: its iteration_interval 1e-38 is shorter "
        "than 0.001 seconds"},
       "torch_flame"},
      {"an unknown affector",
       "resources/textures/demo.particle",
       [](const std::string& t) {
         return Replaced(t, "affector ColourFader\n", "affector Pont\n");
       },
       {"engine: particle system fire_small refused: its affector Pont is unknown"},
       "smoke_small"},
      {"a colour picture that is missing",
       "resources/textures/demo.particle",
       [](const std::string& t) {
         return Replaced(t, "    affector ColourFader2\n",
                         "    affector ColourImage\n    {\n        image missing_colours.png\n    "
                         "}\n    affector ColourFader2\n");
       },
       {"engine: particle system smoke_small refused: its image missing_colours.png is missing"},
       "fire_small"},
      {"blocks without end after a particle system",
       "resources/textures/demo.particle",
       [](const std::string& t) { return t + "particle_system deep\n" + std::string(100000, '{'); },
       {"engine: particle system deep refused: its blocks nest deeper than 16"},
       "fire_small"},
      {"a material of a million frames",
       "resources/textures/demo.material",
       [](const std::string& t) {
         return "material Demo/Million\n{\n    technique\n    {\n        pass\n        {\n"
                "            texture_unit\n            {\n                anim_texture fire_2.png "
                "1000000 0.001\n            }\n        }\n    }\n}\n" +
                t;
       },
       {"engine: material Demo/Million refused: its anim_texture fire_2.png has 1000000 frames, "
        "not 1 to 256 (demo.material line 1)"},
       "fire_small"},
      {"blocks without end in a material script",
       "resources/textures/demo.material",
       [](const std::string& t) { return t + "material deep\n" + std::string(2000000, '{'); },
       {"engine: material deep refused: its blocks nest deeper than 16"},
       "Demo/Flame"},
      {"a screen effect texture no screen holds",
       "resources/compositors/kestrov_effects.compositor",
       [](const std::string& t) {
         return Replaced(t, "texture scene target_width target_height",
                         "texture scene target_width_scaled 1000 target_height_scaled 1000");
       },
       {"engine: compositor Brightness refused: its texture scene is 1000 times the screen's "
        "width"},
       "Bloom"},
      {"palette indices past the palette",
       "resources/textures/crate.png",
       [](const std::string&) { return damaged_media::detail::PngPalette(7); },
       {"engine: texture crate.png: PNG: a pixel names palette colour 7, the palette holds 2",
        "! ! Can't load texture : crate.png !"},
       ""},
      {"a mesh vertex that is no number",
       "resources/meshes/crate.mesh",
       [](const std::string&) {
         return mesh_writer::Mesh("", mesh_writer::Damage::kVertexNotANumber);
       },
       {"engine: mesh crate.mesh: submesh 0 has vertex 6 at nan, 2, 1, not a number",
        "! ! Can't load mesh : crate.mesh !"},
       ""},
      {"a mesh vertex beyond any scene",
       "resources/meshes/crate.mesh",
       [](const std::string&) { return mesh_writer::Mesh("", mesh_writer::Damage::kVertexFarOut); },
       {"engine: mesh crate.mesh: submesh 0 has vertex 6 at 3e+38, 2, 1, beyond 1000000"},
       ""},
      {"a pitch limit of minus infinity",
       "data/torvex3d.cfg",
       [](const std::string& t) {
         return Replaced(t, "actor_cam_max_angle_x=80", "actor_cam_max_angle_x=-inf");
       },
       {"! Value not finite in engine configuration : actor_cam_max_angle_x=-inf : the key keeps "
        "its value !"},
       ""},
  };
  TempDir whole;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", whole);
  const ProgramRun reference = RunProgramIn(whole, {"--frames", "2"});
  ASSERT_EQ(reference.exit_code, 0) << reference.err;
  ASSERT_FALSE(reference.out.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ProgramRun run = RunDamagedDemo(dir, c.file, c.damage);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, reference.out);
    const std::string log = dir.Read("kestrov.log");
    for (const std::string& line : c.logged) EXPECT_TRUE(Logged(dir, line)) << line << "\n" << log;
    EXPECT_TRUE(Logged(dir, "Close module.")) << log;
    EXPECT_FALSE(Logged(dir, "Fatal runtime error")) << log;
    if (!c.not_logged.empty()) {
      EXPECT_FALSE(Logged(dir, " " + c.not_logged + " refused:")) << log;
    }
  }
}

// Where the lock folder named by KESTROV_LOCK_DIR is missing, the lock is taken in the next place,
// said in the log: a second copy started the same way meets it there and ends at once.
TEST(DamagedFilesRun, AMissingLockFolderLeavesTheLockToTheNextPlaceAndOneCopyRuns) {
  TempDir dir, runtime;
  CopyGameFolder(kFixture, dir);
  const std::string missing = dir / "no/such/folder";
  ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  const pid_t first = SpawnKestrov(dir, {"--headless", "--frames", "2000000000"}, missing);
  ::unsetenv("XDG_RUNTIME_DIR");
  ASSERT_GT(first, 0);
  const bool running = WaitFor([&] { return Logged(dir, "DesktopFrequency="); }, 10);
  TempDir other;
  CopyGameFolder(kFixture, other);
  const ProgramRun second = RunKestrov(other, {"--headless", "--frames", "1"},
                                       "XDG_RUNTIME_DIR='" + runtime.path() + "'", missing);
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  ASSERT_TRUE(running) << dir.Read("kestrov.log");
  const std::string lock = runtime / ("MyProgramID-" + std::to_string(::getuid()) + ".lock");
  EXPECT_TRUE(Logged(dir, "! Lock file can't be made in " + missing +
                              " (No such file or directory) : the next place is tried !"))
      << dir.Read("kestrov.log");
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err,
            "kestrov: another copy is running (it holds " + lock + "); this one ends\n");
}
