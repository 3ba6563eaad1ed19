// Whole headless runs with files that are not what they seem: FIFOs, devices and links in place of
// the start file, the scene, the settings, the saved game, an archive or the input script, and
// lines without end. Each run must finish, say in the log what it refused, and never write through
// a link or replace a file it could not read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/lines.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixture =
    std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/minimal";
// A run that hangs is killed, so it fails instead of blocking the suite.
std::string TimeLimit() { return "timeout -s KILL " + std::to_string(ScaledSeconds(30)) + " env"; }

// Prefix match on each line, because refused-file messages can carry extra text after the fixed
// part.
bool Logged(const std::vector<std::string>& log, const std::string& prefix) {
  for (const std::string& line : log)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// The fixture's regular file is removed first, because mkfifo fails on a path that already exists;
// 0600 lets only the owner read and write.
void Fifo(const TempDir& dir, const std::string& name) {
  fs::remove(dir / name);
  // A failing ASSERT here returns only from this helper; the test itself goes on.
  ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0);
}

// create_symlink throws when the name is taken, so any existing file at that name is removed
// first.
void Link(const TempDir& dir, const std::string& target, const std::string& name) {
  fs::remove(dir / name);
  fs::create_symlink(target, dir / name);
}

TEST(UnusualFilesRun, EachRunEndsAndLogsWhatItRefused) {
  struct Case {
    const char* name;
    // Puts the unusual file in the copied folder before the run starts.
    std::function<void(const TempDir&)> place;
    std::vector<std::string> args;
    std::vector<std::string> logged;                               // lines that begin so
    // Cases that need nothing beyond the log lines leave this null, and the loop skips it.
    std::function<void(const TempDir&, const ProgramRun&)> check;  // more checks, or null
  } cases[] = {
      {"the start file is a FIFO",
       [](const TempDir& d) { Fifo(d, "data/start.cfg"); },
       {},
       {"! ! Can't open file data\\start.cfg !",
        "!!! Scene : gnss_station_gr.scn - not found ! Abort program !"},
       [](const TempDir& d, const ProgramRun&) { EXPECT_TRUE(fs::is_fifo(d / "data/start.cfg")); }},
      {"the start file is /dev/zero",
       [](const TempDir& d) { Link(d, "/dev/zero", "data/start.cfg"); },
       {},
       {"! ! Can't open file data\\start.cfg !"},
       nullptr},
      {"the start file is a dangling link",
       [](const TempDir& d) { Link(d, d / "elsewhere/made.cfg", "data/start.cfg"); },
       {},
       {"! ! Can't open file data\\start.cfg !"},
       [](const TempDir& d, const ProgramRun&) {
         // The program must not have created the link's target: nothing was written through the
         // dangling link.
         EXPECT_FALSE(fs::exists(d / "elsewhere/made.cfg"));
         // The link itself is still there, not replaced by a regular file.
         EXPECT_TRUE(fs::is_symlink(d / "data/start.cfg"));
       }},
      {"the scene file is a FIFO",
       [](const TempDir& d) { Fifo(d, "data/scene/town.scn"); },
       {},
       {"!!! Scene : town.scn - not found ! Abort program !"},
       nullptr},
      {"the settings file is a FIFO",
       [](const TempDir& d) { Fifo(d, "data/config.cfg"); },
       {},
       {"! ! Can't open file data\\config.cfg !",
        "! ! File data\\config.cfg could not be read : kept, not replaced !",
        "! ! Can't write file data\\config.cfg !", "Close module."},
       [](const TempDir& d, const ProgramRun&) {
         // The FIFO survives the run, so the settings that could not be read were not replaced by
         // a regular file.
         EXPECT_TRUE(fs::is_fifo(d / "data/config.cfg"));
       }},
      {"the saved game is a FIFO",
       [](const TempDir& d) { Fifo(d, "data/auto_save.dat"); },
       {},
       {"! ! Can't open file data\\auto_save.dat !", "! File 'data\\auto_save.dat' not found!",
        "! ! File data\\auto_save.dat could not be read : kept, not replaced !",
        "! ! Can't write file data\\auto_save.dat !", "Settings saved.", "Close module."},
       [](const TempDir& d, const ProgramRun&) {
         EXPECT_TRUE(fs::is_fifo(d / "data/auto_save.dat"));
       }},
      {"the saved game's temporary name links to a file outside",
       [](const TempDir& d) {
         d.Write("outside.txt", "not the game's\r\n");
         // Points the save's temporary name at a file outside data, so a write through it would
         // change outside.txt.
         Link(d, d / "outside.txt", "data/auto_save_t.dat");
       },
       {},
       {"! ! Can't write file data\\auto_save.dat !", "Close module."},
       [](const TempDir& d, const ProgramRun&) {
         // The outside file keeps its exact bytes; the save refused to write through the link.
         EXPECT_EQ(d.Read("outside.txt"), "not the game's\r\n");
         // With the temporary write refused, no saved game appears at all.
         EXPECT_FALSE(fs::exists(d / "data/auto_save.dat"));
       }},
      {"a zip archive is a FIFO",
       [](const TempDir& d) {
         // The FIFO alone is not enough; the resources file must also name it so the program tries
         // to add it as an archive.
         Fifo(d, "resources/pack.zip");
         d.Write("data/resources.cfg",
                 d.Read("data/resources.cfg") + "\r\n3darchive_zip=resources\\pack.zip\r\n");
       },
       {},
       {"! ! Can't add 3DArchive_zip : resources\\pack.zip", "Close module."},
       nullptr},
      {"the input script is a FIFO",
       [](const TempDir& d) { Fifo(d, "input.txt"); },
       {"--input", "input.txt"},
       {"Close module."},
       [](const TempDir&, const ProgramRun& run) {
         // The input script failure is reported on stderr, not in the log.
         EXPECT_NE(run.err.find("cannot open input script input.txt"), std::string::npos)
             << run.err;
       }},
      {"the settings file holds a line without end",
       [](const TempDir& d) {
         // The first line holds 3,000,000 characters, far above the 65536 limit, and the setting
         // after it must still be read.
         d.Write("data/config.cfg", std::string(3000000, 'x') + "\r\nsound_volume=30\r\n");
       },
       {},
       {"! ! Line longer than 65536 characters cut !", "Close module."},
       [](const TempDir& d, const ProgramRun&) {
         // The shutdown writes the settings in a fixed order with sound_volume fifth (index 4), so
         // 30 here shows the value after the long line was kept.
         EXPECT_EQ(SplitCrLf(d.Read("data/config.cfg"))[4], "sound_volume=30");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    CopyGameFolder(kFixture, dir);
    c.place(dir);
    // Every case runs headless for three frames; case arguments such as --input are appended after
    // these.
    std::vector<std::string> args = {"--headless", "--frames", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Runs under the time limit, so a program blocked on a FIFO is killed and its run fails
    // instead of hanging the suite.
    ProgramRun run = RunKestrov(dir, args, TimeLimit());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
    for (const std::string& line : c.logged) EXPECT_TRUE(Logged(log, line)) << line;
    // A refused file must never end in the fatal runtime error block.
    EXPECT_FALSE(Logged(log, "! ! ! Fatal runtime error"));
    if (c.check) c.check(dir, run);
  }
}

}  // namespace
