/*
 * Tests the fog group and movement loaders, which read files written into the test data directory
 * and fill maps that are read back by name. A fog group block opens with a lower-case key and
 * takes keys in any case. It closes at its end key or after a line limit, and reopening a name
 * continues the same record. Movement lines set fields by position and leave the rest as they
 * were.
 */
#include "core/vec3.h"
#include "defs/fog_group_types.h"
#include "defs/movement_defs.h"
#include "support/game_test.h"

namespace {

using DefinitionsTest = GameTest;

// The capitalised opener and the width line before any block set nothing. Hence "ignored" never
// becomes a record and the size is 2.
TEST_F(DefinitionsTest, FogGroupBlocksLowerCaseKeysAndEndAtTheirKey) {
  WriteFile("data/fog_group_types.dat",
            "FOG_GROUP=ignored\n"
            "width=99\n"
            "fog_group = mist\n"
            "TEXTURE = mist 1.png\n"
            "Width=12.5\n"
            "height=4\n"
            "max_elements=20\n"
            "add_element_delay=30\n"
            "max_transparent=180\n"
            "move_speed_xz=0.5\n"
            "move_speed_y=0.25\n"
            "transparent_speed=1.5\n"
            "y_move_flag=255\n"
            "END_FOG_GROUP\n"
            "fog_group=mist\n"  // continues the record
            "height=6\n"
            "end_fog_group\n"
            "fog_group=rising\n"
            "y_move_flag=2\n");  // open at the end of the file
  LoadFogGroupTypes();
  const FogGroupType& mist = fog_group_types.FogGroupTypes.Read("mist");
  // Blanks inside the value are removed.
  EXPECT_EQ(mist.texture, "mist1.png");
  EXPECT_EQ((std::array<float, 5>{mist.width, mist.height, mist.move_speed_xz, mist.move_speed_y,
                                  mist.transparent_speed}),
            (std::array<float, 5>{12.5f, 6, 0.5f, 0.25f, 1.5f}));
  EXPECT_EQ((std::array<int64_t, 4>{mist.max_elements, mist.add_element_delay, mist.max_transparent,
                                    mist.start_alpha}),
            (std::array<int64_t, 4>{20, 30, 180, 0}));
  // The value 255 reads back as -1.
  EXPECT_EQ(mist.y_move_flag, -1);
  EXPECT_EQ(fog_group_types.FogGroupTypes.Read("rising").y_move_flag, 2);
  EXPECT_EQ(fog_group_types.FogGroupTypes.Size(), 2);
}

TEST_F(DefinitionsTest, FogGroupBlockWithoutEndStopsAfterTheLineLimit) {
  std::string text = "fog_group=long\n";
  // Comment lines count toward the block's line limit just as key lines do.
  for (int i = 0; i < 1000; ++i) text += (i % 2 ? ";\n" : "width=1\n");
  // Line 1001 is still read in the block; the lines after it are outer lines again.
  text += "height=3\nheight=9\nfog_group=next\nwidth=2\n";
  WriteFile("data/fog_group_types.dat", text);
  LoadFogGroupTypes();
  // Height 3 proves the first height line after the loop was still inside the block. The height 9
  // after it fell outside and was not applied.
  EXPECT_FLOAT_EQ(fog_group_types.FogGroupTypes.Read("long").height, 3.0f);
  EXPECT_FLOAT_EQ(fog_group_types.FogGroupTypes.Read("next").width, 2.0f);
}

// The first line lists name, kind, three vector parts, speed and easing; "extra" and the fields
// after it are not read. The second "lift" line sets only the kind and vector x and keeps the
// rest. "slide" sets nothing but its name.
TEST_F(DefinitionsTest, MovementLinesSetOnlyTheFieldsTheyHold) {
  WriteFile("data/move_types.dat",
            "move_type = lift, move_loop, 0, 3.5, 0, 0.2, 0.1, extra, 9, 9, 9, 9\n"
            "MOVE_TYPE=ignored,turn\n"
            "move_type=spin,rotate_loop\n"
            "move_type=lift,move_fix,1\n"
            "move_type=slide\n");
  LoadMovementDefs();
  struct Case {
    const char* name;
    const char* kind;
    Vec3 vector;
    float speed, easing;
  } cases[] = {
      {"lift", "move_fix", {1, 3.5f, 0}, 0.2f, 0.1f},
      {"spin", "rotate_loop", {0, 0, 0}, 0, 0},
      {"slide", "", {0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const MovementDef& m = movement_defs.MovementDefs.Read(c.name);
    EXPECT_EQ(m.kind, c.kind) << c.name;
    EXPECT_EQ(m.vector, c.vector) << c.name;
    EXPECT_FLOAT_EQ(m.speed, c.speed) << c.name;
    EXPECT_FLOAT_EQ(m.easing, c.easing) << c.name;
  }
  // The capitalised line adds no entry, and the repeated "lift" reuses its entry.
  EXPECT_EQ(movement_defs.MovementDefs.Size(), 3);
}

}  // namespace
