/*
 * Tests the reading of object type blocks into object_types.ObjectTypes. Each test first loads a
 * full default type from def_obj_types.dat, because a new type is seeded from it. It then writes
 * types.dat, reads it through its backslash path and looks up the record by key. The tests cover
 * seeding and the reader's own start values, how key lines are spelled, one parameterized case per
 * group of block keys, animated frame lists and their cap, and how a name that appears again in a
 * second file continues the record.
 */
#include "defs/object_types.h"

#include "core/vec3.h"
#include "defs/definition_reader.h"
#include "support/game_test.h"

namespace {

class ObjectTypesTest : public GameTest {
 protected:
  // Every default is distinct from the reader's own values and from the block values in the tests,
  // so a check can tell where a field came from. This load must come before any LoadObjectTypeFile
  // call.
  void SetUp() override {
    GameTest::SetUp();
    WriteFile("data/object types/def_obj_types.dat",
              "alpha_mode=2\nsfx=none\npickmask=3\npickdist=4\nact_type=none\ncast_shadow=1\n"
              "physic_type=2\nphysic_weight=5\nphysic_elast=0.5\nphysic_frict=0.25\n"
              "dinlight_type=lamp\ndinlight_adx=1\ndinlight_ady=2\ndinlight_adz=3\n"
              "specular_col_r=10\nspecular_col_g=11\nspecular_col_b=12\nspecular_value=13\n"
              "diffuse_col_r=20\ndiffuse_col_g=21\ndiffuse_col_b=22\ndiffuse_value=255\n"
              "ambient_col_r=30\nambient_col_g=31\nambient_col_b=32\n"
              "emissive_col_r=40\nemissive_col_g=41\nemissive_col_b=42\n"
              "mat_light=1\nmat_cull=-1\nhide=1\nlife=50\ndestr_type=none\n"
              "mat_depth=1\nphysic_receive_imp=1\n");
    LoadDefaultObjectType();
  }

  // The key is passed separately because it need not match the written name: "type = small box" is
  // stored as "smallbox". FindOrAdd creates an empty record for a key that was never read, so a
  // wrong key shows up as failed field checks.
  ObjectType& Load(const std::string& text, const std::string& name) {
    WriteFile("data/object types/types.dat", text);
    LoadObjectTypeFile("data\\object types\\types.dat");
    return object_types.ObjectTypes.FindOrAdd(name);
  }
};

// Every default field is copied into the new type, while pre_scale, substance, sfx2, mat_depth and
// the impulse flag take the reader's own start values.
TEST_F(ObjectTypesTest, NewTypeStartsFromTheDefaultTypeAndTheReadersOwnValues) {
  ObjectType& t = Load("type = small box\nend_type\n", "smallbox");
  EXPECT_EQ(t.alpha_mode, 2);
  EXPECT_EQ(t.sfx, "none");
  EXPECT_EQ(t.pick_mask, 3);
  EXPECT_FLOAT_EQ(t.pick_distance, 4.0f);  // the default is taken without the world scale
  EXPECT_EQ(t.action_type, "none");
  EXPECT_EQ(t.cast_shadow, 1);
  EXPECT_EQ((std::array<float, 4>{float(t.phys_type), t.phys_weight, t.phys_elast, t.phys_frict}),
            (std::array<float, 4>{2, 5, 0.5f, 0.25f}));
  EXPECT_EQ(t.din_light, "lamp");
  EXPECT_EQ(t.din_light_offset, (Vec3{1, 2, 3}));
  EXPECT_EQ(t.mat_specular, (std::array<int64_t, 3>{10, 11, 12}));
  EXPECT_FLOAT_EQ(t.mat_shininess, 13);
  EXPECT_EQ(t.mat_diffuse, (std::array<int64_t, 3>{20, 21, 22}));
  EXPECT_FLOAT_EQ(t.mat_diffuse_alpha, 255);
  EXPECT_EQ(t.mat_ambient, (std::array<int64_t, 3>{30, 31, 32}));
  EXPECT_EQ(t.mat_emissive, (std::array<int64_t, 3>{40, 41, 42}));
  EXPECT_EQ((std::array<int, 3>{t.mat_light, t.mat_culling, t.hide}),
            (std::array<int, 3>{1, -1, 1}));
  EXPECT_EQ(t.life, 50);
  EXPECT_EQ(t.destroy_type, "none");
  // Depth write and impulse reception do not come from the defaults.
  EXPECT_EQ(t.mat_depth, -1);
  EXPECT_EQ(t.phys_receive_impulse, 0);
  EXPECT_FLOAT_EQ(t.pre_scale, 1.0f);
  EXPECT_EQ(t.substance, "default");
  EXPECT_EQ(t.sfx2, "");
  // A count of one shows that the lookup in Load found the record and did not add a second one.
  EXPECT_EQ(object_types.ObjectTypes.Size(), 1);
}

// An upper-case "TYPE=" line opens no block and is not logged. Inside a block, "MESH" still sets
// the mesh.
TEST_F(ObjectTypesTest, OnlyALowerCaseTypeLineOpensABlockWhoseKeysAreReadInAnyLetterCase) {
  ObjectType& t = Load("TYPE=ignored\ntype=crate\nMESH=crate.mesh\nend_type\n", "crate");
  EXPECT_EQ(object_types.ObjectTypes.Find("ignored"), nullptr);
  EXPECT_EQ(t.mesh, "crate.mesh");
  EXPECT_TRUE(ErrorLines().empty());
}

// One rule of the block's keys: key lines and what they leave in the type. Each value differs
// from what the default type gives.
struct KeyRule {
  // Also becomes the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // Each line ends in "\n", because the lines are pasted between the block's opening and closing
  // lines.
  const char* lines;
  void (*check)(ObjectType&);
};

// The rule by its name, in the test list and in failures.
void PrintTo(const KeyRule& rule, std::ostream* os) { *os << rule.name; }

// Each parameter runs with a freshly loaded default type from the fixture.
class BlockKeyTest : public ObjectTypesTest, public ::testing::WithParamInterface<KeyRule> {};

// The key lines are wrapped in "type=t" ... "end_type", and the case passes only if the check
// holds and nothing was logged.
TEST_P(BlockKeyTest, SetsItsFieldsWithoutALogLine) {
  const KeyRule& rule = GetParam();
  ObjectType& t = Load(std::string("type=t\n") + rule.lines + "end_type\n", "t");
  rule.check(t);
  EXPECT_TRUE(ErrorLines().empty());
}

// One case expects pick_distance=5 to give 50, so a block's pick distance is multiplied by ten
// here, while the default's 4 was taken as it stands.
INSTANTIATE_TEST_SUITE_P(
    ObjectTypes, BlockKeyTest,
    ::testing::Values(
        KeyRule{"texts_are_kept_as_written",
                "material=get_material,Crate/Wood\n"
                "act_texture=crate_open.png\n"
                "action_type=crate_act\n"
                "mat_scale=2,2\n"
                "inventory_name=Wooden crate\n"
                "inventory_ico=crate_icon.png\n"
                "substance=wood\n"
                "collide_sound_type=crate\n"
                "destroy_type=crate_break\n",
                [](ObjectType& t) {
                  // Text values are kept whole with their commas, slashes and blanks, and not
                  // split into fields.
                  EXPECT_EQ(t.material, "get_material,Crate/Wood");
                  EXPECT_EQ(t.act_texture, "crate_open.png");
                  EXPECT_EQ(t.action_type, "crate_act");
                  EXPECT_EQ(t.mat_scale, "2,2");
                  EXPECT_EQ(t.inventory_name, "Wooden crate");
                  EXPECT_EQ(t.inventory_ico, "crate_icon.png");
                  EXPECT_EQ(t.substance, "wood");
                  EXPECT_EQ(t.collide_sound_type, "crate");
                  EXPECT_EQ(t.destroy_type, "crate_break");
                }},
        KeyRule{
            "whole_numbers_and_flags_lose_their_fraction",
            "alpha_mode=3.9\n"
            "pick_mask=2\n"
            "life=40\n"
            "mat_depth=1\n"
            "mat_light=0\n"
            "cast_shadow=0\n"
            "hide=0\n"
            "show_obj_nolimit=1\n",
            [](ObjectType& t) {
              // 3.9 gives 3, so block values lose their fraction, unlike the default file, where
              // halves round.
              EXPECT_EQ(t.alpha_mode, 3);
              EXPECT_EQ(t.pick_mask, 2);
              EXPECT_EQ(t.life, 40);
              EXPECT_EQ((std::array<int, 2>{t.mat_depth, t.mat_light}), (std::array<int, 2>{1, 0}));
              EXPECT_EQ((std::array<int, 3>{t.cast_shadow, t.hide, t.show_obj_nolimit}),
                        (std::array<int, 3>{0, 0, 1}));
            }},
        KeyRule{"the_pick_distance_is_scaled_by_the_world", "pick_distance=5\n",
                [](ObjectType& t) { EXPECT_FLOAT_EQ(t.pick_distance, 50.0f); }},
        KeyRule{"the_scale_and_the_weight_keep_their_fraction",
                "pre_scale=1.25\ninventory_weight=2.5\n",
                [](ObjectType& t) {
                  EXPECT_FLOAT_EQ(t.pre_scale, 1.25f);
                  EXPECT_FLOAT_EQ(t.inventory_weight, 2.5f);
                }},
        KeyRule{"colours_are_whole_numbers_and_the_fourth_specular_field_is_the_shininess",
                "mat_specular=1,2,3,4.5\nmat_ambient=8,9,10\nmat_emissive=11,12,13\n",
                [](ObjectType& t) {
                  // The fourth specular field goes to mat_shininess as a float (4.5), while the
                  // first three are whole colour values.
                  EXPECT_EQ(t.mat_specular, (std::array<int64_t, 3>{1, 2, 3}));
                  EXPECT_FLOAT_EQ(t.mat_shininess, 4.5f);
                  EXPECT_EQ(t.mat_ambient, (std::array<int64_t, 3>{8, 9, 10}));
                  EXPECT_EQ(t.mat_emissive, (std::array<int64_t, 3>{11, 12, 13}));
                }},
        KeyRule{"a_diffuse_alpha_of_0_keeps_the_default_one", "mat_diffuse=5,6,7,0\n",
                [](ObjectType& t) {
                  // A fourth field of 0 leaves mat_diffuse_alpha at the default's 255.
                  EXPECT_EQ(t.mat_diffuse, (std::array<int64_t, 3>{5, 6, 7}));
                  EXPECT_FLOAT_EQ(t.mat_diffuse_alpha, 255);
                }},
        KeyRule{"the_culling_word_is_read_in_any_letter_case", "mat_culling=AntiClockwise\n",
                [](ObjectType& t) { EXPECT_EQ(t.mat_culling, 3); }},
        KeyRule{"a_layer_of_none_is_left_out_and_blend_words_are_read_in_any_case_else_replace",
                "mat_layer=dirt.png,ADD,1\nmat_layer=none\nmat_layer=moss.png,odd,0\n",
                [](ObjectType& t) {
                  // "none" adds no layer, so only two remain. "ADD" gives mode 1, while the
                  // unknown word "odd" gives mode 0; the third field becomes the option.
                  ASSERT_EQ(t.mat_layer.Size(), 2);
                  const MatLayer& dirt = *t.mat_layer.First();
                  const MatLayer& moss = *t.mat_layer.Last();
                  EXPECT_EQ((std::array<std::string, 2>{dirt.texture, moss.texture}),
                            (std::array<std::string, 2>{"dirt.png", "moss.png"}));
                  EXPECT_EQ((std::array<int, 4>{dirt.mode, dirt.option, moss.mode, moss.option}),
                            (std::array<int, 4>{1, 1, 0, 0}));
                }},
        KeyRule{"physics_values_come_in_pairs_and_the_impulse_flag_is_the_first_field",
                "phys_type_weight=3,20.5\nphys_elast_frict=0.1,0.9\nphys_receive_impulse=1,7\n",
                [](ObjectType& t) {
                  // Pair keys fill two fields each, and phys_receive_impulse takes only its first
                  // field, so the 7 is dropped.
                  EXPECT_EQ(t.phys_type, 3);
                  EXPECT_FLOAT_EQ(t.phys_weight, 20.5f);
                  EXPECT_FLOAT_EQ(t.phys_elast, 0.1f);
                  EXPECT_FLOAT_EQ(t.phys_frict, 0.9f);
                  EXPECT_EQ(t.phys_receive_impulse, 1);
                }},
        KeyRule{"lights_take_a_type_and_an_offset",
                "din_light=torch,0,1.5,0\nspot_light=beam,1,2,3\n",
                [](ObjectType& t) {
                  EXPECT_EQ(t.din_light, "torch");
                  EXPECT_EQ(t.din_light_offset, (Vec3{0, 1.5f, 0}));
                  EXPECT_EQ(t.spot_light, "beam");
                  EXPECT_EQ(t.spot_light_offset, (Vec3{1, 2, 3}));
                }},
        KeyRule{"particles_and_attachments_are_listed_as_written",
                "particles=smoke,0,1,0\nattach=lid,0,1,0,0,0,0,1,1,1\n",
                [](ObjectType& t) {
                  // Particles and attachments are stored as their raw text, one entry per line.
                  ASSERT_EQ((std::array<int64_t, 2>{t.particles.Size(), t.attach.Size()}),
                            (std::array<int64_t, 2>{1, 1}));
                  EXPECT_EQ(*t.particles.First(), "smoke,0,1,0");
                  EXPECT_EQ(*t.attach.First(), "lid,0,1,0,0,0,0,1,1,1");
                }},
        KeyRule{"billboards_are_listed_by_type_and_offset", "sfx_billboard=glow,0,2,0\n",
                [](ObjectType& t) {
                  // A billboard line is split into a type and a three-number offset.
                  ASSERT_EQ(t.sfx_billboard.Size(), 1);
                  EXPECT_EQ(t.sfx_billboard.First()->type, "glow");
                  EXPECT_EQ(t.sfx_billboard.First()->offset, (Vec3{0, 2, 0}));
                }},
        KeyRule{"an_effect_that_is_no_frame_list_is_kept_as_written_and_lists_no_frames",
                "sfx2=scroll,0.1,0\n",
                [](ObjectType& t) {
                  // An effect word that is not an animation keeps the text and adds no frames.
                  EXPECT_EQ(t.sfx2, "scroll,0.1,0");
                  EXPECT_TRUE(t.anim_frames.Empty());
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Block keys are not trimmed, so " mesh" and "mesh " are unknown words, each logged with the file
// and line. A missing end_type is logged at the last line, and the values read so far, such as
// life 12, are kept.
TEST_F(ObjectTypesTest, KeysWithBlanksAreUnknownWordsAndTheFileEndEndsTheBlock) {
  ObjectType& t = Load(
      "type=lamp\n"
      " mesh=lamp.mesh\n"
      "mesh =lamp.mesh\n"
      "glow=1\n"
      "life=12\n",  // no end_type
      "lamp");
  EXPECT_EQ(t.mesh, "");
  EXPECT_EQ(t.life, 12);
  EXPECT_EQ(ErrorLines(),
            (Texts{"! Unknown word ' mesh' in data of object type 'lamp' ! (data\\object "
                   "types\\types.dat line 2) ",
                   "! Unknown word 'mesh ' in data of object type 'lamp' ! (data\\object "
                   "types\\types.dat line 3) ",
                   "! Unknown word 'glow' in data of object type 'lamp' ! (data\\object "
                   "types\\types.dat line 4) ",
                   "! The file ends inside a block : end_type never comes, the block keeps what it "
                   "read ! (data\\object types\\types.dat line 5) "}));
}

// The frames run from the first file's number to the last one's, so water_3 to water_5 fills in
// water_4. fire_01 is written back as fire_1. A first number above the last (5 > 2) gives no
// frames, and a non-animation effect gives none with blend 0. The blend word maps alphablend to 3,
// none to -1, and modulate, add or an unknown word to 1.
TEST_F(ObjectTypesTest, AnimatedMaterialEffectsListTheirFrames) {
  struct Case {
    const char* sfx;
    Texts frames;
    int64_t blend;
  } cases[] = {
      {"anim_material,water_3.png,water_5.png,4,alphablend",
       {"water_3.png", "water_4.png", "water_5.png"},
       3},
      {"anim_mat_layer,fire_01.png,fire_2.png,2,none", {"fire_1.png", "fire_2.png"}, -1},
      {"anim_mat_layer,fire_1.png,fire_2.png,2,modulate", {"fire_1.png", "fire_2.png"}, 1},
      {"anim_material,fire_1.png,fire_2.png,2,strange", {"fire_1.png", "fire_2.png"}, 1},
      {"anim_material,fire_5.png,fire_2.png,2,add", {}, 1},
      {"scroll,fire_1.png,fire_2.png,2,alphablend", {}, 0},
  };
  for (const Case& c : cases) {
    // The reset clears the default type loaded in SetUp, so it is loaded again before each block.
    ResetGameState();
    LoadDefaultObjectType();
    ObjectType& t = Load(std::string("type=t\nsfx=") + c.sfx + "\nend_type\n", "t");
    EXPECT_EQ(t.sfx, c.sfx);
    EXPECT_EQ(Items(t.anim_frames), c.frames) << c.sfx;
    EXPECT_EQ(t.anim_blend, c.blend) << c.sfx;
  }
}

// From f_1 up to the int64 maximum, the list stops at kMaxAnimFrames entries, here ending at
// f_1000, and logs one line.
TEST_F(ObjectTypesTest, FrameListIsCappedWithALogLine) {
  ObjectType& t =
      Load("type=t\nsfx=anim_material,f_1.png,f_9223372036854775807.png,1,add\nend_type\n", "t");
  EXPECT_EQ(t.anim_frames.Size(), kMaxAnimFrames);
  EXPECT_EQ(*t.anim_frames.Last(), "f_1000.png");
  EXPECT_EQ(ErrorLines().size(), 1u);

  // The full int64 range ends without stepping past its end.
  ResetGameState();
  // The 20-digit end number is read as the int64 maximum. The list then ends at that maximum
  // instead of stepping past it, which would overflow.
  ObjectType& u = Load(
      "type=u\nsfx=anim_material,f_9223372036854775806.png,"
      "f_99999999999999999999.png,1,add\nend_type\n",
      "u");
  EXPECT_EQ(Items(u.anim_frames),
            (Texts{"f_9223372036854775806.png", "f_9223372036854775807.png"}));
}

// The second block for "door" keeps the mesh, adds its attachment and frames to the existing
// lists, and sets the blend from its own sfx2 (alphablend, 3). Fields seeded from the defaults or
// the reader's own start values go back to them, undoing the first block's values.
TEST_F(ObjectTypesTest, NameSeenAgainContinuesTheRecordAndResetsOnlyTheDefaults) {
  WriteFile("data/object types/a.dat",
            "type=door\nmesh=door.mesh\nattach=frame,0,0,0,0,0,0,1,1,1\nmat_depth=1\n"
            "pre_scale=2\nsubstance=metal\nalpha_mode=1\n"
            "sfx=anim_material,d_1.png,d_2.png,3,add\nend_type\n");
  WriteFile("data/object types/b.dat",
            "type=door\nattach=handle,1,0,0,0,0,0,1,1,1\n"
            "sfx2=anim_mat_layer,e_1.png,e_1.png,3,alphablend\nend_type\n");
  // The order of this list decides which file's block continues the other.
  object_type_index.ObjectTypeFiles.Append() = "data\\object types\\a.dat";
  object_type_index.ObjectTypeFiles.Append() = "data\\object types\\b.dat";
  LoadObjectTypeFiles();
  ObjectType& t = object_types.ObjectTypes.FindOrAdd("door");
  EXPECT_EQ(t.mesh, "door.mesh");
  EXPECT_EQ(Items(t.attach), (Texts{"frame,0,0,0,0,0,0,1,1,1", "handle,1,0,0,0,0,0,1,1,1"}));
  EXPECT_EQ(Items(t.anim_frames), (Texts{"d_1.png", "d_2.png", "e_1.png"}));
  EXPECT_EQ(t.anim_blend, 3);
  // Seeded again by the second block.
  EXPECT_EQ(t.mat_depth, -1);
  EXPECT_FLOAT_EQ(t.pre_scale, 1.0f);
  EXPECT_EQ(t.substance, "default");
  EXPECT_EQ(t.alpha_mode, 2);
  EXPECT_EQ(t.sfx, "none");
}

}  // namespace
