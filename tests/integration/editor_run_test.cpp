// A scripted editor session in a yard of the demo town: a copy of the object under the view is
// moved and turned, copied, and an object is placed from the menu. The object list written at the
// end holds the three new objects where the session left them, and a scene made of that list places
// them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/lines.h"
#include "support/run_program.h"

namespace {

struct ListLine {
  std::string type;
  std::array<float, 9> values{};  // position, angles, scale in data units
  int flag = -1;
};

ListLine Parse(const std::string& line) {
  ListLine parsed;
  std::stringstream in(line.substr(line.find('=') + 1));
  std::getline(in, parsed.type, ',');
  std::string field;
  for (float& v : parsed.values) {
    std::getline(in, field, ',');
    v = std::stof(field);
  }
  std::getline(in, field, ',');
  parsed.flag = std::stoi(field);
  return parsed;
}

class EditorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir_);
    std::string config = dir_.Read("data/torvex3d.cfg");
    const std::string off = "edit_save_obj_list_when_exit=0";
    config.replace(config.find(off), off.size(), "edit_save_obj_list_when_exit=1");
    dir_.Write("data/torvex3d.cfg", config);
    // A yard of the town with a wall right before the view: the catch ray reaches 12 world units
    // from the camera, at the hero's eye height of 17.
    dir_.Write("data/scene/yard.scn",
               "scene_type=stat_town\nhero_position=0,1.7,0,0,0,0\n"
               "object=ground,0,0,0,0,0,0,0.1,0.1,0.1,1\n"
               "object=wall,0,0,-0.8,0,0,0,1,1,1,1\n"
               "object=sign,5,0,5,0,180,0,1,1,1,1\n");
  }

  // Runs the scene for the frames with the input script (or none) and returns the written list.
  std::vector<std::string> RunList(const std::string& scene, const std::string& input) {
    dir_.Write("data/start.cfg", "main_scene=" + scene + "\n");
    std::vector<std::string> args = {"--frames", "180"};
    if (!input.empty()) args.insert(args.end(), {"--input", input});
    ProgramRun run = RunProgramIn(dir_, args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const std::string log = dir_.Read("kestrov.log");
    // Active objects placed from a list get generated names, which the load counts as errors.
    for (const std::string& line : SplitCrLf(log))
      if (!line.empty() && line[0] == '!') {
        EXPECT_EQ(line.rfind("! Active object without name ", 0), 0u) << line;
      }
    EXPECT_EQ(log.find("Fatal runtime error"), std::string::npos) << log;
    std::vector<std::string> lines = SplitCrLf(dir_.Read("data/scene_obj_list.txt"), "<no end>");
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  TempDir dir_;
};

TEST_F(EditorRun, TheListOfAnEditSessionHoldsItsObjectsAndPlacesThemAgain) {
  const std::vector<std::string> before = RunList("yard.scn", "");
  const std::string script =
      std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/editor_session.input";
  const std::vector<std::string> after = RunList("yard.scn", script);

  // The session added three lines to what the same frames leave without it.
  std::vector<std::string> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  ASSERT_EQ(added.size(), 3u);
  ASSERT_EQ(after.size(), before.size() + 3);
  std::vector<ListLine> copies, placed;
  for (const std::string& line : added) {
    ListLine l = Parse(line);
    EXPECT_EQ(l.flag, 0) << line;  // the editor gives no body unless asked
    (l.values[4] == 45.0f ? copies : placed).push_back(l);
  }
  ASSERT_EQ(copies.size(), 2u);
  ASSERT_EQ(placed.size(), 1u);

  // The moved copy stands 0.5 right of and 0.1 above a scene object of its type, turned by 45
  // degrees; the copy of it went 0.3 back.
  const ListLine& moved = copies[0].values[0] > copies[1].values[0] ? copies[0] : copies[1];
  const ListLine& copy = &moved == &copies[0] ? copies[1] : copies[0];
  bool found_source = false;
  for (const std::string& line : before) {
    ListLine source = Parse(line);
    const float shift[9] = {0.5f, 0.1f, 0, 0, 45, 0, 0, 0, 0};
    bool same = source.type == moved.type;
    for (int i = 0; i < 9 && same; ++i)
      same = std::fabs(source.values[i] + shift[i] - moved.values[i]) < 0.006f;
    found_source = found_source || same;
  }
  EXPECT_TRUE(found_source) << moved.type;
  EXPECT_EQ(copy.type, moved.type);
  EXPECT_NEAR(copy.values[0], moved.values[0] - 0.3f, 0.006f);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(copy.values[i], moved.values[i]);
  // The menu's object is unturned and of size 1.
  for (int i = 3; i < 6; ++i) EXPECT_EQ(placed[0].values[i], 0.0f);
  for (int i = 6; i < 9; ++i) EXPECT_EQ(placed[0].values[i], 1.0f);

  // A scene of the yard's settings and the list's object lines.
  std::string scene;
  std::stringstream town(dir_.Read("data/scene/yard.scn"));
  for (std::string line; std::getline(town, line);)
    if (line.rfind("object=", 0) != 0) scene += line + "\n";
  for (const std::string& line : after) scene += line + "\n";
  dir_.Write("data/scene/edited.scn", scene);
  const std::vector<std::string> again = RunList("edited.scn", "");
  EXPECT_EQ(again.size(), after.size());
  for (const std::string& line : added)
    EXPECT_TRUE(std::binary_search(again.begin(), again.end(), line)) << line;
}

}  // namespace
