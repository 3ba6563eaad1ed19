// The editor's object list: one scene object line per placed object, written through a temporary
// file so that a failed write keeps the old list.
#include "scene/editor_object_list.h"

#include <algorithm>
#include <filesystem>

#include "model/engine_config.h"
#include "scene/placed_objects.h"
#include "scene_fixture.h"

namespace {

// Fixture that points the configured list name at data\obj_list.txt before each test, so every
// save lands in the fixture's data folder unless a test sets another name.
class EditorObjectListTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine_config.edit_obj_list_filename = "data\\obj_list.txt";
  }
  // Splits the written list on "\r\n" and drops any text after the last one; for "a\r\nb\r\n" this
  // gives {"a", "b"}, and an empty file gives no lines.
  std::vector<std::string> ListLines() const {
    std::string text = dir_.Read("data/obj_list.txt");
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }
};

// The position 1.25, 0, -3 and the rotation and scale come out with two decimals each, while the
// last field stays the whole number 1.
TEST_F(EditorObjectListTest, ARecordIsWrittenInDataUnitsWithTwoDecimals) {
  RegisterPlacedObject("crate", 5, 1.25f, 0, -3, 0, 90, 0, 1, 1, 1, 1);
  EXPECT_EQ(EditorObjectLine(*FindPlacedObject(5)),
            "object=crate,1.25,0.00,-3.00,0.00,90.00,0.00,1.00,1.00,1.00,1");
}

TEST_F(EditorObjectListTest, TheListOfALoadedSceneReproducesItsObjectLines) {
  // Neither the crate's phys_type nor the crate that the wall type's attach entry names may add a
  // line: the written list holds exactly the three scene lines.
  Type("crate").phys_type = 2;
  Type("wall").attach.Add() = "crate,0,1,0,0,0,0,1,1,1";
  const std::vector<std::string> lines = {
      "object=crate,1.50,0.00,-2.25,0.00,45.00,0.00,1.00,1.00,1.00,1",
      "object=wall,-10.00,0.00,4.00,0.00,90.00,0.00,2.00,1.00,0.50,0",
      "object=crate,3.00,1.00,0.00,10.00,0.00,5.00,0.50,0.50,0.50,0"};
  std::string scene;
  for (const std::string& line : lines) scene += line + "\n";
  LoadScene(scene);

  // The editor moved the first crate; its record is the one the culling pass keeps up to date.
  PlacedObject& moved = *placed_objects.PlacedObjectsByOrder.First()->get();
  // The position is in world units, ten times the data units, so x 20 is written as 2.00 and z
  // -22.5 as -2.25.
  moved.position = {20, 0, -22.5f};
  SaveEditorObjectList();

  std::vector<std::string> expected = lines;
  expected[0] = "object=crate,2.00,0.00,-2.25,0.00,45.00,0.00,1.00,1.00,1.00,1";
  std::vector<std::string> written = ListLines();
  // Sorting both sides checks the set of lines without depending on the order in which objects are
  // written.
  std::sort(expected.begin(), expected.end());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, expected);
  // After a successful save, the temporary file next to the list is gone.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data/obj_list.txt_t"));
}

TEST_F(EditorObjectListTest, AFailedWriteKeepsTheOldList) {
  dir_.Write("data/obj_list.txt", "object=old,1,2,3\r\n");
  RegisterPlacedObject("crate", 5, 1, 2, 3, 0, 0, 0, 1, 1, 1, 1);
  // A folder where the temporary file goes makes the write fail, also for root.
  std::filesystem::create_directories(dir_ / "data/obj_list.txt_t");
  SaveEditorObjectList();
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"object=old,1,2,3"}));
  // The log names the file as configured, with its backslash.
  EXPECT_TRUE(LoggedLine("! ! Can't write file data\\obj_list.txt ! (string num 0) "));
}

// Each name here is rejected: empty, outside data, escaping through "..", only the folder,
// absolute, or in the parent. So no file named obj_list.txt may appear anywhere under the test
// directory.
TEST_F(EditorObjectListTest, OnlyANameInsideTheDataFolderIsWritten) {
  RegisterPlacedObject("crate", 5, 1, 2, 3, 0, 0, 0, 1, 1, 1, 1);
  const std::string absolute = dir_ / "data/obj_list.txt";
  for (const std::string& name :
       {std::string(), std::string("obj_list.txt"), std::string("data\\..\\obj_list.txt"),
        std::string("data\\"), absolute, std::string("..\\obj_list.txt")}) {
    engine_config.edit_obj_list_filename = name;
    SaveEditorObjectList();
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path()))
    if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
  EXPECT_EQ(std::count(files.begin(), files.end(), "obj_list.txt"), 0);

  // The data folder is matched without regard to case, and forward slashes work like backslashes.
  engine_config.edit_obj_list_filename = "Data/lists/obj_list.txt";
  std::filesystem::create_directories(dir_ / "data/lists");
  SaveEditorObjectList();
  EXPECT_EQ(dir_.Read("data/lists/obj_list.txt"),
            "object=crate,1.00,2.00,3.00,0.00,0.00,0.00,1.00,1.00,1.00,1\r\n");
}

}  // namespace
