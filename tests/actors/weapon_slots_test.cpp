// Weapon slots: the muzzle flash and the casing model a slot's ammunition builds, and equipping a
// gun later.
#include "actors/weapon_slots.h"

#include "actors/actor_creation.h"
#include "actors_fixture.h"
#include "core/number_pools.h"
#include "model/defs/object_types.h"

namespace {

class WeaponSlotsTest : public ActorsTest {
 protected:
  void SetUp() override {
    ActorsTest::SetUp();
    DroidType();
    for (const char* texture : {"red.png", "blue.png"})
      dir_.Write(std::string("res/") + texture, TexturePicture());
    dir_.Write("res/brass.png", TexturePicture());
    std::filesystem::copy_file(dir_ / "res/body.mesh", dir_ / "res/case.mesh");
    Add3DArchive("res", 0);
    Type("case", "case.mesh", "brass.png");
    weapon_types.ShellTypes.FindOrAdd("brass").object_type = "case";
    AmmoType& red = weapon_types.AmmoTypes.FindOrAdd("Red");
    red.shot_flash_texture = "red.png";
    red.shot_flash_size = 0.5f;
    red.shell = "brass";
    weapon_types.AmmoTypes.FindOrAdd("Blue").shot_flash_texture = "blue.png";
    weapon_types.AmmoTypes.FindOrAdd("Dark").shell = "none";
    weapon_types.GunTypes.FindOrAdd("Cannon").delay = 30;
    weapon_types.GunTypes.FindOrAdd("Cannon").interf_ico = 5;
    CreateActor("guard", "droid", "f", 0, 0, 0, 0, 0, 0);
  }
  static ActorWeaponSlot& Slot(size_t i) { return ActorOf("guard").weapons[i]; }
  // The file of the texture a material shows.
  static std::string TextureOf(int64_t material) {
    return Model().textures.at(Model().materials.at(material)->layers[0].texture).file;
  }
};

TEST_F(WeaponSlotsTest, TheAmmunitionBuildsAHiddenFlashAndTheActorsCasingModel) {
  CreateWeaponSlotVisuals("guard", 0, "Red");
  const ActorWeaponSlot& slot = Slot(0);
  EXPECT_EQ(slot.ammo, "Red");
  ASSERT_NE(slot.flash_entity, 0);
  EXPECT_EQ(TextureOf(slot.flash_material), "red.png");
  EXPECT_EQ(Entity(slot.flash_entity).mesh->shape, kengine::MeshShape::kPlane);
  EXPECT_EQ(Entity(slot.flash_entity).place.scale.x, 5.0f);
  EXPECT_TRUE(Entity(slot.flash_entity).hidden) << "shown only while the gun fires";

  // The casing model stands under slot 0's reserved number, hidden, with a mesh and a material
  // of the actor counters that no later actor model takes over.
  const int64_t casing = slot.shell_entity;
  ASSERT_EQ(Model().entities.count(casing), 1u);
  EXPECT_EQ(Entity(casing).mesh->file, "case.mesh");
  EXPECT_TRUE(Entity(casing).hidden);
  const auto casing_mesh = Entity(casing).mesh;
  const auto casing_material = Entity(casing).material;
  CreateActor("second", "droid", "f", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Entity(casing).mesh, casing_mesh);
  EXPECT_EQ(Entity(casing).material, casing_material);

  // Building the slot again replaces its flash plane.
  const int64_t first_flash = slot.flash_entity;
  CreateWeaponSlotVisuals("guard", 0, "Red");
  EXPECT_FALSE(IsEntity(first_flash));
  EXPECT_TRUE(IsEntity(Slot(0).flash_entity));
}

TEST_F(WeaponSlotsTest, TheCasingComesFromSlotZerosAmmunitionWhateverSlotIsSetUp) {
  CreateWeaponSlotVisuals("guard", 0, "Dark");
  CreateWeaponSlotVisuals("guard", 2, "Red");
  EXPECT_EQ(Model().entities.count(Slot(0).shell_entity), 0u);
  EXPECT_EQ(Model().entities.count(Slot(2).shell_entity), 0u);
  EXPECT_NE(Slot(2).flash_entity, 0);
  EXPECT_EQ(Slot(0).flash_entity, 0) << "no flash texture, no flash";
}

TEST_F(WeaponSlotsTest, EquippingReloadsEveryGunAndKeepsOrRebuildsTheFlash) {
  EquipActorWeapon("guard", 1, "Cannon", "Red");
  EXPECT_EQ(Slot(1).gun, "Cannon");
  EXPECT_EQ(Slot(1).ammo, "Red");
  EXPECT_NE(Slot(1).flash_entity, 0);
  EXPECT_EQ(actors.weapon_icon_sprite, 5);
  EXPECT_EQ(Slot(0).reload, 12);
  EXPECT_EQ(Slot(1).reload, 30);
  EXPECT_EQ(Slot(2).reload, 12);

  // Ammunition without a flash texture leaves the flash as it was.
  const int64_t flash = Slot(1).flash_entity;
  EquipActorWeapon("guard", 1, "Cannon", "Dark");
  EXPECT_EQ(Slot(1).flash_entity, flash);
  EXPECT_EQ(TextureOf(Slot(1).flash_material), "red.png");

  // Another flash texture goes onto the slot's own material; no other flash changes with it.
  EquipActorWeapon("guard", 2, "Blaster", "Red");
  EquipActorWeapon("guard", 1, "Cannon", "Blue");
  EXPECT_EQ(Slot(1).flash_entity, flash);
  EXPECT_EQ(TextureOf(Slot(1).flash_material), "blue.png");
  EXPECT_EQ(TextureOf(Slot(2).flash_material), "red.png");
}

TEST_F(WeaponSlotsTest, OnlyTheLowByteNamesTheSlotAndSlotsBeyondTwoAreRefused) {
  CreateWeaponSlotVisuals("guard", 256 + 2, "Blue");
  EXPECT_EQ(Slot(2).ammo, "Blue");
  CreateWeaponSlotVisuals("guard", 3, "Blue");
  EquipActorWeapon("guard", 7, "Cannon", "Blue");
  EXPECT_TRUE(LoggedLine("! Actor guard has no weapon slot 3 ! (string num 0) "));
  EXPECT_TRUE(LoggedLine("! Actor guard has no weapon slot 7 ! (string num 0) "));
  // A missing actor or ammunition builds nothing.
  CreateWeaponSlotVisuals("nobody", 0, "Red");
  CreateWeaponSlotVisuals("guard", 0, "unknown");
  EXPECT_EQ(Slot(0).ammo, "unknown");
  EXPECT_EQ(Slot(0).flash_entity, 0);
}

}  // namespace
