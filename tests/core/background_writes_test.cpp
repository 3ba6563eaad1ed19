// Data files written off the frame: each outcome comes back on the program's thread in the order
// the writes began, a refused write included, and nothing is reported before it is known.
#include "core/background_writes.h"

#include <filesystem>

#include "core/data_file.h"
#include "core/log.h"
#include "support/game_test.h"

namespace {

class BackgroundWritesTest : public GameTest {
 protected:
  std::vector<std::string> outcomes_;
  std::function<void(bool)> Note(const std::string& name) {
    return
        [this, name](bool written) { outcomes_.push_back(name + (written ? " ok" : " failed")); };
  }
};

TEST_F(BackgroundWritesTest, OutcomesComeBackInTheirOrderOnceKnown) {
  WriteFile("data/kept.cfg", "old");
  WriteFile("data/blocked.dat", "previous");
  std::filesystem::create_directories(dir_ / "data/blocked_t.dat");  // the temporary file's place
  data_file.unread_files.insert("data\\kept.cfg");                   // as OpenDataFile leaves it

  WriteLinesInBackground("data\\a.dat", "data\\a_t.dat", {"one", "two"}, Note("a"));
  WriteLinesInBackground("data\\kept.cfg", "data\\kept_t.cfg", {"new"}, Note("kept"));
  WriteLinesInBackground("data\\blocked.dat", "data\\blocked_t.dat", {"x"}, Note("blocked"));
  WriteLinesInBackground("data\\a.dat", "data\\a_t.dat", {"three"}, Note("a again"));
  EXPECT_TRUE(Logged("! ! File data\\kept.cfg could not be read : kept, not replaced !"))
      << "the refusal is logged at once";
  FinishBackgroundWrites();

  EXPECT_EQ(outcomes_,
            (std::vector<std::string>{"a ok", "kept failed", "blocked failed", "a again ok"}));
  EXPECT_EQ(Lines("data/a.dat"), std::vector<std::string>{"three"});
  EXPECT_EQ(dir_.Read("data/kept.cfg"), "old");
  EXPECT_EQ(dir_.Read("data/blocked.dat"), "previous");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data/a_t.dat"));
  ReportBackgroundWrites();
  EXPECT_EQ(outcomes_.size(), 4u) << "each outcome once";
}

}  // namespace
