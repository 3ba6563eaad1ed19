// Anisotropic texture filtering on the display's OpenGL renderer. Mesa's software rasterizer
// (llvmpipe, what Xvfb offers) filters by visiting every texel of a pixel's footprint, with no
// bound on their number: a surface seen almost edge-on gave single frames of the demo town that
// ran for minutes. On that renderer the materials are filtered trilinear, and such a frame is
// drawn at once.
#include <Ogre.h>

#include <string>

#include "support/log_listener.h"
#include "window_test.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

bool SoftwareRasterizer() {
  const Ogre::RenderSystemCapabilities* caps =
      Ogre::Root::getSingleton().getRenderSystem()->getCapabilities();
  return caps && caps->getDeviceName().find("llvmpipe") != std::string::npos;
}

// The OGRE texture unit of the first layer of engine entity 1's material.
Ogre::TextureUnitState* FirstUnitOfEntity1() {
  const std::string prefix = "kestrov/entity/1/";
  for (const auto& entry : Ogre::Root::getSingleton().getSceneManagers())
    for (const auto& object : entry.second->getMovableObjects("Entity"))
      if (object.first.rfind(prefix, 0) == 0) {
        auto* entity = static_cast<Ogre::Entity*>(object.second);
        Ogre::Pass* pass = entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        return pass->getNumTextureUnitStates() > 0 ? pass->getTextureUnitState(0) : nullptr;
      }
  return nullptr;
}

}  // namespace

using TextureFilteringTest = WindowTest;

// A textured wall half a unit beside the view, which turns through the angles where the wall's
// vanishing line crosses a block of pixels: filtered anisotropically by llvmpipe, the frame at
// 0.988 degrees alone took three minutes.
TEST_F(TextureFilteringTest, AWallSeenAlmostEdgeOnIsDrawnAtOnce) {
  log_listener::Listen();
  OpenWindow(kWidth, kHeight);
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, 0.5f, 0.3f, 25, kSpaceWorld);
  CreateTexture(1, 64, 64);
  CreateMaterial(1, TextureID(1));
  DisableMaterialLighting(1, 1);
  MaterialCullingMode(1, 1);
  MaterialFilteringMode2(1, 3, 8);
  CreatePlane(1, 40, 40, 1, 1, 40, 40);
  CreateEntity2(1, MeshID(1), MaterialID(1), 0, 0, 0);
  RotateEntity2(1, 0, 0, 90, kSpaceWorld);
  for (int step = 0; step <= 15; ++step) {
    RotateCamera2(1, 0, 0.975f + 0.001f * static_cast<float>(step), 0, kSpaceWorld);
    RenderWorld();
    screen_flip();
  }
  log_listener::StopListening();

  Ogre::TextureUnitState* unit = FirstUnitOfEntity1();
  ASSERT_NE(unit, nullptr);
  int said = 0;
  for (const std::string& line : log_listener::Logged())
    said += line.find("anisotropic texture filtering is trilinear") != std::string::npos;
  if (SoftwareRasterizer()) {
    EXPECT_EQ(unit->getTextureFiltering(Ogre::FT_MIN), Ogre::FO_LINEAR);
    EXPECT_EQ(unit->getTextureFiltering(Ogre::FT_MAG), Ogre::FO_LINEAR);
    EXPECT_EQ(unit->getTextureFiltering(Ogre::FT_MIP), Ogre::FO_LINEAR);
    EXPECT_EQ(said, 1) << log_listener::Joined();
  } else {
    EXPECT_EQ(unit->getTextureFiltering(Ogre::FT_MIN), Ogre::FO_ANISOTROPIC);
    EXPECT_EQ(unit->getTextureAnisotropy(), 8u);
    EXPECT_EQ(said, 0) << log_listener::Joined();
  }
}
