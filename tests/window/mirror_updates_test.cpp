// The mirror's work in a frame follows what the game changed: billboards and lights are set again
// only when the game changes them (or the view turns under screen-placed ones), and a scrolled or
// added material layer leaves the material's other texture units as they are. What changed still
// shows.
#include <Ogre.h>

#include <string>

#include "window_test.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

void RenderFrame() {
  RenderWorld();
  screen_flip();
}

// The OGRE object the mirror made for engine object `number` of a kind ("entity", "billboards").
template <typename T>
T* Mirrored(const char* type, const std::string& kind, int64_t number) {
  const std::string prefix = "kestrov/" + kind + "/" + std::to_string(number) + "/";
  for (const auto& entry : Ogre::Root::getSingleton().getSceneManagers())
    for (const auto& object : entry.second->getMovableObjects(type))
      if (object.first.rfind(prefix, 0) == 0) return static_cast<T*>(object.second);
  return nullptr;
}

void Camera() {
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, 0, 10, 40, kSpaceWorld);
  CameraLookAt(1, 0, 0, 0);
}

}  // namespace

using MirrorUpdatesTest = WindowTest;

TEST_F(MirrorUpdatesTest, BillboardsAreWrittenAgainOnlyWhenTheyChange) {
  OpenWindow(kWidth, kHeight);
  Camera();
  CreateMaterial(1, 0);
  CreateBillboardGroup2(1, MaterialID(1), 2, 2, 0, 0, 0);
  for (int i = 0; i < 3; ++i) AddBillboard(1, static_cast<float>(i) * 4, 0, 0);
  BillboardLocate(2, 1, 3, 0);  // three units to the right on the screen
  RenderFrame();
  auto* set = Mirrored<Ogre::BillboardSet>("BillboardSet", "billboards", 1);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->getNumBillboards(), 3);
  // A mark the mirror never sets: it stays as long as nobody writes the billboards again.
  set->getBillboard(0)->setColour(Ogre::ColourValue::Red);
  const Ogre::Vector3 located = set->getBillboard(2)->getPosition();
  EXPECT_NEAR(located.x, 11, 1e-4);
  RenderFrame();
  EXPECT_EQ(set->getBillboard(0)->getColour(), Ogre::ColourValue::Red) << "written again";

  ResizeBillboard(1, 1, 5, 6);
  RenderFrame();
  EXPECT_FLOAT_EQ(set->getBillboard(1)->getOwnWidth(), 5);
  EXPECT_FLOAT_EQ(set->getBillboard(1)->getOwnHeight(), 6);
  AddBillboard(1, 0, 8, 0);
  RenderFrame();
  EXPECT_EQ(set->getNumBillboards(), 4);

  // Turning the view moves the screen-placed billboard with it.
  RotateCamera(1, 0, 90, 0);
  RenderFrame();
  const Ogre::Vector3 turned = set->getBillboard(2)->getPosition();
  EXPECT_NEAR(turned.x, 8, 1e-3);
  EXPECT_NEAR(std::abs(turned.z), 3, 1e-3);
}

TEST_F(MirrorUpdatesTest, AScrolledOrAddedLayerLeavesTheOtherTextureUnitsAlone) {
  OpenWindow(kWidth, kHeight);
  Camera();
  CreateTexture(1, 4, 4);
  CreateTexture(2, 4, 4);
  CreateMaterial(1, TextureID(1));
  CreateCube(1, 10);
  CreateEntity2(1, MeshID(1), MaterialID(1), 0, 0, 0);
  RenderFrame();
  auto* entity = Mirrored<Ogre::Entity>("Entity", "entity", 1);
  ASSERT_NE(entity, nullptr);
  Ogre::Pass* pass = entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
  ASSERT_EQ(pass->getNumTextureUnitStates(), 1u);
  Ogre::TextureUnitState* first = pass->getTextureUnitState(0);

  for (float offset : {0.25f, 0.5f}) {
    ScrollMaterial2(1, offset, offset / 2, 0, 0);
    RenderFrame();
    ASSERT_EQ(pass->getNumTextureUnitStates(), 1u);
    EXPECT_EQ(pass->getTextureUnitState(0), first) << "the unit was made again";
    EXPECT_FLOAT_EQ(first->getTextureUScroll(), offset);
    EXPECT_FLOAT_EQ(first->getTextureVScroll(), offset / 2);
  }
  AddMaterialLayer2(1, TextureID(2), 3);
  RenderFrame();
  ASSERT_EQ(pass->getNumTextureUnitStates(), 2u);
  EXPECT_EQ(pass->getTextureUnitState(0), first);
  EXPECT_FLOAT_EQ(first->getTextureUScroll(), 0.5f);
  RemoveMaterialLayer(1);
  RenderFrame();
  EXPECT_EQ(pass->getNumTextureUnitStates(), 1u);
  EXPECT_EQ(pass->getTextureUnitState(0), first);
}

TEST_F(MirrorUpdatesTest, LightsAreSetAgainOnlyWhenTheyChange) {
  OpenWindow(kWidth, kHeight);
  Camera();
  CreateLight3(1, 0x00FF00, 0, 10, 0, 1);
  RenderFrame();
  auto* light = Mirrored<Ogre::Light>("Light", "light", 1);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->getDiffuseColour(), Ogre::ColourValue(0, 1, 0));
  light->setDiffuseColour(Ogre::ColourValue::Red);  // a mark the mirror never sets
  RenderFrame();
  EXPECT_EQ(light->getDiffuseColour(), Ogre::ColourValue::Red) << "set again";
  SetLightColor(1, 0, 0x0000FF);
  RenderFrame();
  EXPECT_EQ(light->getDiffuseColour(), Ogre::ColourValue(1, 0, 0));
  MoveLight2(1, 5, 10, 0, kSpaceWorld);
  RenderFrame();
  EXPECT_FLOAT_EQ(light->getParentSceneNode()->getPosition().x, 5);
}
