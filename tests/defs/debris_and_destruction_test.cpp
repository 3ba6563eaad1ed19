/*
 * Checks two block-based definition loaders, pieces groups and destruction types, against small
 * data files. Each test writes the file at the path its loader reads, calls the loader, and then
 * inspects the map the loader filled. The cases show three things: record names lose their blanks,
 * a repeated name adds to the record already there, and only some lines end a block.
 */
#include "core/vec3.h"
#include "defs/debris_types.h"
#include "defs/destruction_types.h"
#include "support/game_test.h"

namespace {

using DefinitionsTest = GameTest;

TEST_F(DefinitionsTest, PiecesGroupsRoundCountsAndAppendObjectLists) {
  WriteFile("data/object types/pieces_group_types.dat",
            "pieces_group = Crate Bits\n"
            "Scale_Min_Max=0.5,1.5\n"
            "add_shift=1,2,3\n"
            "objects_list=plank_a,plank_b\n"
            "num_min_max=2.5,4.5\n"
            "add_impulse=4,5,6\n"
            "direction=0,10,0\n"
            "piece_center_shift=0.25\n"
            "objects_list=nail\n"
            "end_pieces_group=1\n"  // an end line, not an end key: does not end the block
            "END_PIECES_GROUP\n"
            "objects_list=outside\n"
            "pieces_group=CrateBits\n"
            "objects_list=splinter\n");  // open at the end of the file
  LoadPiecesGroups();
  // "Crate Bits" and "CrateBits" are one name once blanks go, so both blocks fill this record.
  // Mixed-case keys such as Scale_Min_Max and END_PIECES_GROUP are still recognised. The
  // objects_list line between the blocks is added to no record.
  PiecesGroup& bits = debris_types.PiecesGroups.FindOrAdd("CrateBits");
  EXPECT_EQ(Items(bits.objects_list), (Texts{"plank_a", "plank_b", "nail", "splinter"}));
  EXPECT_EQ(bits.scale_min_max, (std::array<float, 2>{0.5f, 1.5f}));
  EXPECT_EQ(bits.add_shift, (Vec3{1, 2, 3}));
  // The counts 2.5 and 4.5 come out as their even neighbours, 2 and 4.
  EXPECT_EQ(bits.num_min_max, (std::array<int64_t, 2>{2, 4}));
  EXPECT_EQ(bits.add_impulse, (Vec3{4, 5, 6}));
  EXPECT_EQ(bits.direction, (Vec3{0, 10, 0}));
  EXPECT_FLOAT_EQ(bits.piece_center_shift, 0.25f);
  EXPECT_EQ(debris_types.PiecesGroups.Size(), 1);
}

TEST_F(DefinitionsTest, DestructionTypesKeepTheirNameAndLowerCaseTheirValues) {
  WriteFile("data/obj_destr_types.dat",
            "destroy_type = Crate Break\n"
            "SOUND=Crate_Crash\n"
            "particle=Fire_1|RND_DIR,smoke_1\n"
            "act=Explode,0,5,40\n"
            "temp_light=Flash\n"
            "pieces_group=CrateBits\n"
            "particle=sparks\n"
            "end_destroy_type\n"
            "destroy_type=CrateBreak\n"  // continues the record
            "particle=embers\n"
            "end_destroy_type\n"
            "destroy_type=open\n"
            "sound=last");
  LoadDestructionTypes();
  // The name keeps its capitals while every value is lower-cased, so the lower-case lookup below
  // finds nothing.
  DestructionType* crate = destruction_types.DestructionTypes.Find("CrateBreak");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->sound, "crate_crash");
  EXPECT_EQ(Items(crate->particle), (Texts{"fire_1|rnd_dir", "smoke_1", "sparks", "embers"}));
  EXPECT_EQ(crate->act, "explode,0,5,40");
  EXPECT_EQ(crate->temp_light, "flash");
  EXPECT_EQ(crate->pieces_group, "cratebits");
  EXPECT_EQ(destruction_types.DestructionTypes.Find("cratebreak"), nullptr);
  // The last record has no end line and the file has no final line break, yet its sound is still
  // read.
  EXPECT_EQ(destruction_types.DestructionTypes.Read("open").sound, "last");
}

}  // namespace
