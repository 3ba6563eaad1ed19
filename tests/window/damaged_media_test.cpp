// Damaged pictures of every format the engine reads, and damaged particle, material and compositor
// scripts, in a window: no codec sees a picture whose header fails or whose pixel data ends early,
// no emitter runs a value it cannot, OGRE compiles no entry the engine refuses, and both backends
// accept, refuse and log alike. Run under the sanitizers, this is what shows nothing overflows.
#include "platform/engine/damaged_media.h"

#include <Ogre.h>

#include <string>
#include <vector>

#include "support/log_listener.h"
#include "support/temp_dir.h"
#include "window_test.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

using log_listener::Joined;
using log_listener::Logged;

// Each picture as the texture of a cube's material, or the error colour when it is refused; each
// particle system as an emitter; a few frames of it all. The answers and the log lines, in order.
std::vector<std::string> ShowAll(const TempDir& dir, bool flip) {
  log_listener::Listen();
  kengine::engine_model_reset();
  media_connect_engine();  // textures are probed as the program probes them
  EXPECT_EQ(Add3DArchive(dir.path(), 0), 1);
  Parse3DScripts();
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, 0, 10, 80, 0);
  CameraLookAt(1, 0, 0, 0);
  std::vector<std::string> answers;
  int64_t n = 0;
  for (const auto& p : damaged_media::Pictures()) {
    ++n;
    const int loaded = LoadTexture(n, p.name);
    answers.push_back(p.name + " loads " + std::to_string(loaded));
    CreateMaterial(n, loaded ? TextureID(n) : 0);
    CreateCube(n, 2);
    CreateEntity2(n, MeshID(n), MaterialID(n), static_cast<float>(n % 8) * 4 - 16,
                  static_cast<float>(n / 8) * 4 - 6, 0);
  }
  int64_t emitter = 0;
  for (const auto& system : damaged_media::ParticleSystems()) {
    GetScriptParticleEmitter(++emitter, system.name);
    answers.push_back(system.name + " runs " + std::to_string(IsParticleEmitter(emitter)));
    MoveParticleEmitter2(emitter, static_cast<float>(emitter) * 3 - 15, -10, 0);
  }
  for (const auto& material : damaged_media::Materials()) {
    ++n;
    const bool read = GetScriptMaterial(n, material.name) != 0;
    answers.push_back(material.name + " reads " + std::to_string(read));
    CreateCube(n, 2);
    CreateEntity2(n, MeshID(n), MaterialID(n), static_cast<float>(n % 8) * 4 - 16, 10, 0);
  }
  int64_t effect = 0;
  for (const auto& compositor : damaged_media::Compositors()) {
    CreateCompositorEffect(++effect, CameraID(1), compositor.name);
    answers.push_back(compositor.name + " made " + std::to_string(IsEffect(effect)));
  }
  for (int frame = 0; frame < 3; ++frame) {
    RenderWorld();
    if (flip) screen_flip();
  }
  log_listener::StopListening();
  answers.insert(answers.end(), Logged().begin(), Logged().end());
  return answers;
}

void WriteFiles(const TempDir& dir) {
  for (const auto& p : damaged_media::Pictures()) dir.Write(p.name, p.bytes);
  dir.Write("damaged.particle", damaged_media::ParticleScript());
  dir.Write("damaged.material", damaged_media::MaterialScript());
  dir.Write("damaged.compositor", damaged_media::CompositorScript());
}

// The refusal line of the object, or "" when there is none.
std::string RefusalOf(const std::string& all, const std::string& kind, const std::string& name) {
  const size_t at = all.find("engine: " + kind + " " + name + " refused: ");
  return at == std::string::npos ? "" : all.substr(at, all.find('\n', at) - at);
}

}  // namespace

using DamagedMediaTest = WindowTest;

TEST_F(DamagedMediaTest, BothBackendsLoadRefuseAndLogEveryPictureAndParticleSystemAlike) {
  TempDir dir;
  WriteFiles(dir);
  const std::vector<std::string> headless = ShowAll(dir, false);
  OpenWindow(kWidth, kHeight);
  const std::vector<std::string> window = ShowAll(dir, true);
  const std::string all = Joined(window);
  EXPECT_EQ(all, Joined(headless));
  for (const auto& p : damaged_media::Pictures()) {
    EXPECT_NE(all.find(p.name + " loads " + (p.whole ? "1" : "0")), std::string::npos) << all;
    if (!p.whole) {
      EXPECT_NE(all.find("engine: texture " + p.name + ": "), std::string::npos) << all;
    }
  }
  for (const auto& s : damaged_media::ParticleSystems()) {
    EXPECT_NE(all.find(s.name + " runs " + (s.refused.empty() ? "1" : "0")), std::string::npos)
        << all;
    const std::string line = RefusalOf(all, "particle system", s.name);
    EXPECT_EQ(line.empty(), s.refused.empty()) << s.name << "\n" << all;
    EXPECT_NE(line.find(s.refused), std::string::npos) << all;
  }
  for (const auto& m : damaged_media::Materials()) {
    EXPECT_NE(all.find(m.name + " reads " + (m.refused.empty() ? "1" : "0")), std::string::npos)
        << all;
    EXPECT_NE(RefusalOf(all, "material", m.name).find(m.refused), std::string::npos) << all;
  }
  for (const auto& c : damaged_media::Compositors()) {
    EXPECT_NE(all.find(c.name + " made " + (c.refused.empty() ? "1" : "0")), std::string::npos)
        << all;
    EXPECT_NE(RefusalOf(all, "compositor", c.name).find(c.refused), std::string::npos) << all;
  }
  // Nothing reached OGRE that it would fail on.
  EXPECT_EQ(all.find("ogre:"), std::string::npos) << all;
}

// Textures that OGRE loads itself, named by a material script, pass the same header check on
// their way to its codecs: the refused ones are logged, none reaches a codec.
TEST_F(DamagedMediaTest, PicturesNamedByMaterialScriptsPassTheHeaderCheckToo) {
  TempDir dir;
  WriteFiles(dir);
  std::string script;
  for (const auto& p : damaged_media::Pictures())
    script += "material Damaged/" + p.name +
              "\n{\n  technique\n  {\n    pass\n    {\n      texture_unit\n      {\n" +
              "        texture " + p.name + "\n      }\n    }\n  }\n}\n";
  dir.Write("damaged.material", script);
  OpenWindow(kWidth, kHeight);
  log_listener::Listen();
  ASSERT_EQ(Add3DArchive(dir.path(), 0), 1);
  Parse3DScripts();
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, 0, 10, 80, 0);
  CameraLookAt(1, 0, 0, 0);
  int64_t n = 0;
  for (const auto& p : damaged_media::Pictures()) {
    ++n;
    ASSERT_NE(GetScriptMaterial(n, "Damaged/" + p.name), 0) << p.name;
    CreateCube(n, 2);
    CreateEntity2(n, MeshID(n), MaterialID(n), static_cast<float>(n % 8) * 4 - 16,
                  static_cast<float>(n / 8) * 4 - 6, 0);
  }
  for (int frame = 0; frame < 3; ++frame) {
    RenderWorld();
    screen_flip();
  }
  log_listener::StopListening();
  const std::string all = Joined(Logged());
  for (const auto& p : damaged_media::Pictures()) {
    const bool logged = all.find(p.name) != std::string::npos;
    EXPECT_EQ(logged, !p.whole) << p.name << "\n" << all;
  }
}

// A compositor whose texture the render system cannot make (one the script checks would have
// refused, made in OGRE by hand): the effect is dropped with its line and the camera's view is
// drawn without it, not left black.
TEST_F(DamagedMediaTest, ACompositorTheRenderSystemCannotBuildIsDroppedAndTheViewDrawn) {
  OpenWindow(kWidth, kHeight);
  CreateCamera(1, 0, 0, 100, 100);
  CameraBackColor(1, 0x00FF00);
  RenderWorld();
  Ogre::CompositorPtr compositor =
      Ogre::CompositorManager::getSingleton().create("Damaged/Unbuildable", Ogre::RGN_DEFAULT);
  Ogre::CompositionTechnique* technique = compositor->createTechnique();
  Ogre::CompositionTechnique::TextureDefinition* texture =
      technique->createTextureDefinition("scene");
  texture->widthFactor = texture->heightFactor = 1000;
  texture->formatList = {Ogre::PF_A8R8G8B8};
  technique->createTargetPass()->setOutputName("scene");
  technique->getOutputTargetPass()->setInputMode(Ogre::CompositionTargetPass::IM_PREVIOUS);
  kengine::engine_model().compositor_scripts.insert("Damaged/Unbuildable");
  log_listener::Listen();
  CreateCompositorEffect(1, CameraID(1), "Damaged/Unbuildable");
  for (int frame = 0; frame < 3; ++frame) {
    RenderWorld();
    screen_flip();
  }
  log_listener::StopListening();
  EXPECT_EQ(CountNear(Screenshot(kWidth, kHeight), 0, 0, kWidth, kHeight, {0, 255, 0}),
            kWidth * kHeight);
  ASSERT_EQ(Logged().size(), 1u) << Joined(Logged());
  EXPECT_EQ(Logged()[0].rfind("ogre: compositor Damaged/Unbuildable can't be built, the view is "
                              "drawn without it: ",
                              0),
            0u)
      << Logged()[0];
}
