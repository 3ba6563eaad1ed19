/*
 * Covers two loaders: the one that reads the default object type file into
 * object_type_index.default_object_type and error_mesh_size, and the one that reads the object
 * type index into its three file lists. The default-type test writes one key line per case, resets
 * the game state, loads, and compares one field with the value expected after rounding and range
 * limits. Other checks cover text values, ignored keys and an empty file. The index test checks
 * which include lines go into which list, and in what order.
 */
#include "defs/object_types.h"
#include "support/game_test.h"

namespace {

using DefinitionsTest = GameTest;

class DefaultObjectTypeTest : public GameTest {
 protected:
  // Returns a reference to the global default record rather than a copy, so the same reference
  // shows the values of every later load.
  const DefaultObjectType& Load(const std::string& text) {
    WriteFile("data/object types/def_obj_types.dat", text);
    LoadDefaultObjectType();
    return object_type_index.default_object_type;
  }
};

// The rows show the rules: alpha_mode 2.5 and 1.5 both give 2, so halves go to the even neighbour.
// Values past a limit stop at it: alpha_mode 7 gives 3, life 20000 gives 10000 and physic_type 9
// gives 7. NaN and a 301-digit number also give life 10000. An unreadable word such as "far" gives
// 0.
TEST_F(DefaultObjectTypeTest, NumbersAreClampedAndRounded) {
  // Bound once before the loop; because it refers to the global record, each check reads the
  // values of the latest load.
  const DefaultObjectType& d = object_type_index.default_object_type;
  struct Check {
    std::string line;
    double (*field)(const DefaultObjectType&);
    double want;
  } cases[] = {
      {"alpha_mode=2.5", [](const DefaultObjectType& t) -> double { return t.alpha_mode; }, 2},
      {"alpha_mode=1.5", [](const DefaultObjectType& t) -> double { return t.alpha_mode; }, 2},
      {"alpha_mode=7", [](const DefaultObjectType& t) -> double { return t.alpha_mode; }, 3},
      {"pickmask=-4", [](const DefaultObjectType& t) -> double { return t.pickmask; }, 0},
      {"mat_cull=-7", [](const DefaultObjectType& t) -> double { return t.mat_cull; }, -1},
      {"life=20000", [](const DefaultObjectType& t) -> double { return t.life; }, 10000},
      {"life=NaN", [](const DefaultObjectType& t) -> double { return t.life; }, 10000},
      {"life=1" + std::string(300, '0'),
       [](const DefaultObjectType& t) -> double { return t.life; }, 10000},
      {"pickdist=far", [](const DefaultObjectType& t) -> double { return t.pickdist; }, 0},
      {"pickdist=55.5", [](const DefaultObjectType& t) -> double { return t.pickdist; }, 55.5},
      {"diffuse_col_g=300", [](const DefaultObjectType& t) -> double { return t.diffuse_col_g; },
       255},
      {"diffuse_value=127.5", [](const DefaultObjectType& t) -> double { return t.diffuse_value; },
       127.5},
      {"physic_weight=-3", [](const DefaultObjectType& t) -> double { return t.physic_weight; }, 0},
      {"physic_elast=0.25", [](const DefaultObjectType& t) -> double { return t.physic_elast; },
       0.25},
      {"dinlight_ady=1001", [](const DefaultObjectType& t) -> double { return t.dinlight_ady; },
       1000},
      {"physic_type=9", [](const DefaultObjectType& t) -> double { return t.physic_type; }, 7},
      {"mat_depth=1", [](const DefaultObjectType& t) -> double { return t.mat_depth; }, 1},
      {"physic_receive_imp=1",
       [](const DefaultObjectType& t) -> double { return t.physic_receive_imp; }, 1},
      {"\talpha_mode\t=\t1", [](const DefaultObjectType& t) -> double { return t.alpha_mode; }, 1},
      // Blanks are kept in this file, so the key is unknown; capitals are unknown too.
      {"alpha_mode = 1", [](const DefaultObjectType& t) -> double { return t.alpha_mode; }, 0},
      {"Alpha_mode=1", [](const DefaultObjectType& t) -> double { return t.alpha_mode; }, 0},
  };
  // Each row needs a fresh reset. Without it, "Alpha_mode=1" would keep the 1 left by the tab row
  // before it instead of showing 0.
  for (const Check& c : cases) {
    ResetGameState();
    Load(std::string(c.line) + "\n");
    EXPECT_DOUBLE_EQ(c.field(d), c.want) << c.line;
  }

  // Shows the mesh size range: 0 is raised to 0.1, 50 is lowered to 10, and 2.5 is kept.
  struct SizeCase {
    const char* value;
    float want;
  } sizes[] = {{"0", 0.1f}, {"50", 10.0f}, {"2.5", 2.5f}};
  for (const SizeCase& c : sizes) {
    ResetGameState();
    Load(std::string("error_mesh_size=") + c.value + "\n");
    EXPECT_FLOAT_EQ(object_type_index.error_mesh_size, c.want) << c.value;
  }
}

// The ";" line is skipped, blanks inside a value such as "err or.png" are kept, and commas stay
// part of the text.
TEST_F(DefaultObjectTypeTest, TextsAreTakenAsWrittenAndAnEmptyFileKeepsZeros) {
  const DefaultObjectType& d =
      Load("; defaults\nsfx=Scroll,1\nact_type=None\nerror_texture=err or.png\nnot_a_key=1\n");
  EXPECT_EQ(d.sfx, "Scroll,1");
  EXPECT_EQ(d.act_type, "None");
  EXPECT_EQ(object_type_index.error_texture, "err or.png");
  // An unknown key such as not_a_key is skipped here without a log line.
  EXPECT_TRUE(ErrorLines().empty());

  // An empty file is refused like a missing one: every default stays 0 or empty.
  ResetGameState();
  // An empty file counts as missing: exactly one log line and no field set.
  Load("");
  EXPECT_EQ(object_type_index.default_object_type.sfx, "");
  EXPECT_EQ(object_type_index.error_mesh_size, 0.0f);
  EXPECT_EQ(ErrorLines().size(), 1u);
}

// Only exact lower-case keys count, and a leading tab is allowed. The value runs from the first
// "=", so "odd=name.dat" is kept whole. A repeated file is listed twice, while the upper-case line
// and the line without "=" add nothing.
TEST_F(DefinitionsTest, IndexListsFilesInOrderWithCaseSensitiveKeys) {
  WriteFile("data/object_types.cfg",
            "; index\n"
            "include_types=data\\object types\\a.dat\n"
            "\tinclude_groop_types=data\\groups.dat\n"
            "include_types=data\\odd=name.dat\n"
            "INCLUDE_TYPES=data\\ignored.dat\n"
            "include_act_obj_types=data\\acts.dat\n"
            "include_types=data\\object types\\a.dat\n"
            "something else\n");
  LoadObjectTypeIndex();
  EXPECT_EQ(
      Items(object_type_index.ObjectTypeFiles),
      (Texts{"data\\object types\\a.dat", "data\\odd=name.dat", "data\\object types\\a.dat"}));
  EXPECT_EQ(Items(object_type_index.GroupTypeFiles), (Texts{"data\\groups.dat"}));
  EXPECT_EQ(Items(object_type_index.ActTypeFiles), (Texts{"data\\acts.dat"}));
}

}  // namespace
