// Billboard effects: frame lists, single textures and script materials, the effect's place and
// light, a name made again, and types without a material.
#include "scene/billboard_effects.h"

#include "core/colour.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/defs/sound_light_defs.h"
#include "model/defs/special_effect_types.h"
#include "scene_fixture.h"

namespace {

// Billboard sets the fields the tests share on a new or existing type and returns it so that a
// test can add more. TextureOf follows material, then first layer, then texture, and throws if any
// link is missing.
class BillboardEffectsTest : public SceneTest {
 protected:
  static BillboardType& Billboard(const std::string& name, const std::string& material) {
    BillboardType& t = special_effect_types.BillboardTypes.FindOrAdd(name);
    t.size = {4, 2};
    t.alpha_mode = 3;
    t.material = material;
    t.mat_emissive = PackColour(10, 20, 30);
    t.work_time = -1;
    return t;
  }
  static std::string TextureOf(int64_t material) {
    return Model().textures.at(Model().materials.at(material)->layers.at(0).texture).file;
  }
};

TEST_F(BillboardEffectsTest, AFrameListMakesOneMaterialPerFrameAndShowsTheFirst) {
  for (int i = 3; i <= 6; ++i)
    dir_.Write("res/spark_" + std::to_string(i) + ".png", TexturePicture());
  Add3DArchive("res", 0);
  // "list" with frames 3 and 6 makes one material for each of 3, 4, 5 and 6. Each names the bare
  // file spark_N.png without the directory part.
  BillboardType& spark = Billboard("spark", "list,fx\\spark_3.png,6");
  spark.sfx_kind = "rnd_change_mat";
  spark.sfx_p1 = 90;
  spark.move = "day_orbit,1,2,3,4";
  spark.work_time = 600;
  CreateSfxBillboard("sparkle", "spark", 2, 0, 5, 77);

  BillboardGroup& record = *billboard_effects.BillboardGroups.Find("sparkle");
  auto materials = Items(record.materials);
  ASSERT_EQ(materials.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(TextureOf(materials[i]), "spark_" + std::to_string(i + 3) + ".png");
    EXPECT_EQ(Model().materials.at(materials[i])->blending, 3);
    EXPECT_EQ(Model().materials.at(materials[i])->emissive, PackColour(10, 20, 30));
  }
  EXPECT_EQ(record.material_index, materials[0]);
  const kengine::BillboardGroupRecord& group = Model().billboard_groups.at(record.group);
  EXPECT_EQ(group.material, Model().materials.at(materials[0]));
  EXPECT_EQ(group.billboards.size(), 1u);
  EXPECT_EQ((std::array<float, 2>{group.width, group.height}), (std::array<float, 2>{4, 2}));
  // The arguments 2, 0, 5 are scaled by 10 to give 20, 0, 50. sfx_p1 becomes the alpha, and the
  // move string splits into a kind and four orbit numbers.
  EXPECT_EQ(record.position, (Vec3{20, 0, 50}));
  const kengine::Vec3 p =
      kengine::world_transform(
          kengine::MakeHandle(kengine::EngineKind::kBillboardGroup, record.group))
          .position;
  EXPECT_EQ((Vec3{p.x, p.y, p.z}), (Vec3{20, 0, 50}));
  EXPECT_EQ(record.owner, 77);
  EXPECT_EQ(record.work_countdown, 600);
  EXPECT_EQ(record.sfx_kind, "rnd_change_mat");
  EXPECT_EQ(record.alpha, 90.0f);
  EXPECT_EQ(record.move_kind, "day_orbit");
  EXPECT_EQ(record.orbit, (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_EQ(record.light, 0);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(BillboardEffectsTest, ATextureAScriptMaterialAndALight) {
  BillboardType& glow = Billboard("glow", "texture,box.png");
  glow.sfx_kind = "alpha";
  glow.sfx_p1 = 120;
  glow.sfx_p3 = 4;
  glow.din_light = "lamp,0,1,0";
  sound_light_defs.DinLightTypes.FindOrAdd("lamp") = {255, 200, 100, 0, 0, 100.0f, 1.0f, 1};
  CreateSfxBillboard("lamp_glow", "glow", 1, 2, 3, 0);
  const BillboardGroup& record = billboard_effects.BillboardGroups.Read("lamp_glow");
  EXPECT_EQ(TextureOf(record.material_index), "box.png");
  EXPECT_TRUE(record.materials.Empty());
  EXPECT_EQ((std::array<float, 2>{record.alpha, record.alpha_step}),
            (std::array<float, 2>{120, 4}));
  // The light's offset 0, 1, 0 is scaled like the position, so the light sits at 10, 30, 30 from
  // arguments 1, 2, 3.
  ASSERT_NE(record.light, 0);
  const kengine::Vec3 p =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kLight, record.light))
          .position;
  EXPECT_EQ((Vec3{p.x, p.y, p.z}), (Vec3{10, 30, 30}));

  // get_material finds a name registered in script_materials. An unknown name falls back to the
  // error texture and logs one line.
  Model().script_materials["Fx/Moon"] = kengine::MaterialData();
  Billboard("moon", "get_material,Fx/Moon");
  Billboard("ghost", "get_material,Fx/None");
  CreateSfxBillboard("moon", "moon", 0, 0, 0, 0);
  CreateSfxBillboard("ghost", "ghost", 0, 0, 0, 0);
  EXPECT_EQ(Model().materials.count(billboard_effects.BillboardGroups.Read("moon").material_index),
            1u);
  EXPECT_EQ(TextureOf(billboard_effects.BillboardGroups.Read("ghost").material_index), "error.png");
  EXPECT_EQ(ErrorLines(), (Texts{"! ! Can't get material : Fx/None ! (string num 0) "}));
}

// A name made again replaces its effect: the old group and light go; a type without a material
// word shows the error texture; an unknown type makes nothing.
TEST_F(BillboardEffectsTest, ANameMadeAgainAndBrokenTypes) {
  Billboard("glow", "texture,box.png").din_light = "lamp,0,0,0";
  sound_light_defs.DinLightTypes.FindOrAdd("lamp") = {255, 200, 100, 0, 0, 100.0f, 1.0f, 1};
  CreateSfxBillboard("sign", "glow", 0, 0, 0, 0);
  const int64_t old_group = billboard_effects.BillboardGroups.Read("sign").group;
  const int64_t old_light = billboard_effects.BillboardGroups.Read("sign").light;
  // The second call deletes the first group and light, so one of each remains, and the position
  // moves to 5 * 10 = 50.
  CreateSfxBillboard("sign", "glow", 5, 0, 0, 0);
  EXPECT_FALSE(IsBillboardGroup(old_group));
  EXPECT_FALSE(IsLight(old_light));
  EXPECT_EQ(Model().billboard_groups.size(), 1u);
  EXPECT_EQ(Model().lights.size(), 1u);
  EXPECT_EQ(billboard_effects.BillboardGroups.Read("sign").position[0], 50.0f);

  Billboard("blank", "");
  Billboard("frames", "list,f_9.png,3");  // no frame between 9 and 3
  CreateSfxBillboard("blank", "blank", 0, 0, 0, 0);
  CreateSfxBillboard("frames", "frames", 0, 0, 0, 0);
  CreateSfxBillboard("nothing", "no_such_type", 0, 0, 0, 0);
  // An empty material word and a frame list running from 9 down to 3 both end on error.png. The
  // unknown type records no group, and three error lines are logged in all.
  for (const char* name : {"blank", "frames"})
    EXPECT_EQ(TextureOf(billboard_effects.BillboardGroups.Read(name).material_index), "error.png");
  EXPECT_FALSE(billboard_effects.BillboardGroups.Find("nothing"));
  EXPECT_EQ(ErrorLines().size(), 3u);
}

}  // namespace
