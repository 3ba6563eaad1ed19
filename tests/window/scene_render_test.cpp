// A scene built from engine calls, rendered in a real window: the screenshot shows the objects'
// colours where they stand, the sky colour, the sprites drawn over them and the screen effects.
#include <Ogre.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/draw2d.h"
#include "platform/engine/math.h"
#include "window_test.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr int64_t kSky = 0x40 | 0x80 << 8 | 0xC0 << 16;
const kengine::Vec3 kEye{0, 30, 60};

// Where a world point shows with the main camera of BuildScene (looking at the origin).
void Project(kengine::Vec3 p, int& x, int& y) {
  kengine::Vec3 forward = kengine::Normalized(kengine::Vec3{} - kEye);
  kengine::Vec3 right = kengine::Normalized(kengine::Cross(forward, {0, 1, 0}));
  kengine::Vec3 up = kengine::Cross(right, forward);
  kengine::Vec3 d = p - kEye;
  float depth = kengine::Dot(d, forward);
  float tan_half = std::tan(45.0f / 2 * kengine::kDegToRad);
  float aspect = static_cast<float>(kWidth) / kHeight;
  float nx = kengine::Dot(d, right) / depth / (tan_half * aspect);
  float ny = kengine::Dot(d, up) / depth / tan_half;
  x = static_cast<int>(std::lround((nx + 1) / 2 * kWidth));
  y = static_cast<int>(std::lround((1 - ny) / 2 * kHeight));
}

struct Cube {
  float x;
  int64_t colour;
  int channel;  // 0 red, 1 green, 2 blue
};
const Cube kCubes[] = {{-15, 0x0000FF, 0}, {0, 0x00FF00, 1}, {15, 0xFF0000, 2}};

// The main camera at the eye, looking at the origin, before a sky of the colour given.
void AimMainCamera(int64_t sky) {
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, kEye.x, kEye.y, kEye.z, kSpaceWorld);
  CameraLookAt(1, 0, 0, 0);
  CameraBackColor(1, sky);
}

// Three lit cubes of pure colours on a grey plane, one light, the main camera under a sky.
void BuildScene() {
  AimMainCamera(kSky);
  AmbientColor(0x202020);
  CreateLight3(1, 0xFFFFFF, 0, 100, 0, 2);
  LightDirection(1, -0.3f, -1, -0.5f);
  CreatePlane(1, 200, 200, 1, 1, 1, 1);
  CreateMaterial(1, 0);
  SetMaterialColor(1, 0, 0x808080);
  CreateEntity2(1, MeshID(1), MaterialID(1), 0, -4, 0);
  int64_t n = 10;
  for (const Cube& c : kCubes) {
    CreateCube(n, 8);
    CreateMaterial(n, 0);
    SetMaterialColor(n, 0, c.colour);
    SetMaterialColor(n, 2, c.colour);
    CreateEntity2(n, MeshID(n), MaterialID(n), c.x, 0, 0);
    ++n;
  }
}

PixelTarget RenderAndShoot() {
  RenderWorld();
  screen_flip();
  return Screenshot(kWidth, kHeight);
}

void ExpectCubeColours(const PixelTarget& shot) {
  for (const Cube& c : kCubes) {
    int x = 0, y = 0;
    Project({c.x, 0, 0}, x, y);
    Rgb p = PixelAt(shot, x, y);
    const int channels[3] = {p.r, p.g, p.b};
    SCOPED_TRACE(::testing::Message() << "cube at x " << c.x << " shows " << p);
    for (int k = 0; k < 3; ++k) {
      if (k == c.channel)
        EXPECT_GT(channels[k], 80);
      else
        EXPECT_LT(channels[k], 30);
    }
  }
}

std::vector<std::string>& LoggedLines() {
  static std::vector<std::string> lines;
  return lines;
}

void KeepLogLine(const std::string& line) { LoggedLines().push_back(line); }

}  // namespace

using SceneRenderTest = WindowTest;

TEST_F(SceneRenderTest, ScreenshotShowsTheObjectsAndTheSkyWhereTheyStand) {
  OpenWindow(kWidth, kHeight);
  BuildScene();
  PixelTarget shot = RenderAndShoot();
  ASSERT_EQ(shot.width, kWidth);
  ExpectCubeColours(shot);
  Rgb sky = PixelAt(shot, 3, 3);
  EXPECT_EQ(sky.r, 0x40);
  EXPECT_EQ(sky.g, 0x80);
  EXPECT_EQ(sky.b, 0xC0);
  // Moving an object moves it on screen: the red cube leaves its place, the plane shows there.
  int x = 0, y = 0;
  Project({-15, 0, 0}, x, y);
  MoveEntity2(10, -15, 0, -40, kSpaceWorld);
  Rgb after = PixelAt(RenderAndShoot(), x, y);
  EXPECT_LT(after.r - after.g, 30) << after;
}

TEST_F(SceneRenderTest, SpritesShowOverTheSceneAsTheyWereDrawn) {
  OpenWindow(kWidth, kHeight);
  BuildScene();
  // Sprite 1: magenta with a black (colour key) centre; 2: white; 3: yellow; 4: a red bar 16 x 4.
  auto fill = [](int64_t sprite, int w, int h, int64_t colour) {
    ASSERT_EQ(sprite_create(sprite, w, h), 1);
    draw_begin_sprite(sprite);
    draw_box(0, 0, w, h, colour);
    draw_end();
  };
  fill(1, 12, 12, 0xFF00FF);
  draw_begin_sprite(1);
  draw_box(4, 4, 4, 4, 0);
  draw_end();
  fill(2, 8, 8, 0xFFFFFF);
  fill(3, 8, 8, 0x00FFFF);
  fill(4, 16, 4, 0x0000FF);

  sprite_draw(1, 2, 2);                         // key colour shows the sky through
  sprite_draw_tinted(2, 20, 2, 128, 0x00FFFF);  // half transparent yellow over the sky
  sprite_draw(3, 40, 2);
  sprite_draw(2, 44, 2);  // drawn later: on top of the yellow one where they overlap
  sprite_set_angle(4, 90, 1);
  sprite_draw(4, 60, 10);  // turned about its centre (68, 12): now 4 wide and 16 high
  sprite_set_display_size(2, 16, 16);
  sprite_set_clip(2, 0, 0, 4, 8);
  sprite_draw_opaque(2, 80, 2);  // the left half, stretched twice: 8 x 16
  PixelTarget shot = RenderAndShoot();

  struct Case {
    const char* what;
    int x, y;
    Rgb expected;
    int tolerance;
  } cases[] = {
      {"plain sprite", 3, 3, {255, 0, 255}, 0},
      {"colour key", 8, 8, {0x40, 0x80, 0xC0}, 0},
      {"tint and transparency", 24, 6, {159, 191, 96}, 3},
      {"earlier draw", 41, 6, {255, 255, 0}, 0},
      {"later draw on top", 46, 6, {255, 255, 255}, 0},
      {"turned: now above its centre", 68, 5, {255, 0, 0}, 0},
      {"turned: no longer at its old end", 61, 12, {0x40, 0x80, 0xC0}, 0},
      {"clipped and stretched", 87, 16, {255, 255, 255}, 0},
      {"beyond the clipped width", 90, 16, {0x40, 0x80, 0xC0}, 0},
  };
  for (const Case& c : cases) {
    Rgb p = PixelAt(shot, c.x, c.y);
    SCOPED_TRACE(::testing::Message() << c.what << " at " << c.x << "," << c.y << ": " << p);
    EXPECT_NEAR(p.r, c.expected.r, c.tolerance);
    EXPECT_NEAR(p.g, c.expected.g, c.tolerance);
    EXPECT_NEAR(p.b, c.expected.b, c.tolerance);
  }
  // The 3D scene is still there under the sprites.
  ExpectCubeColours(shot);
}

// A hundred pictures drawn in a frame reach the display in a few draw calls, each where it was
// drawn with its own colour.
TEST_F(SceneRenderTest, ManySpritesGoToTheDisplayInAFewDrawCalls) {
  OpenWindow(kWidth, kHeight);
  constexpr int kCount = 100;
  auto colour_of = [](int i) { return static_cast<int64_t>(40 + i * 2) | int64_t{200} << 8; };
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(sprite_create(i + 1, 6, 6), 1);
    draw_begin_sprite(i + 1);
    draw_box(0, 0, 6, 6, colour_of(i));
    draw_end();
  }
  auto draw_all = [&] {
    for (int i = 0; i < kCount; ++i) sprite_draw(i + 1, (i % 20) * 8, (i / 20) * 8);
  };
  Ogre::RenderSystem* system = Ogre::Root::getSingleton().getRenderSystem();
  auto draw_calls = [&] {
    system->_beginGeometryCount();
    screen_flip();
    return system->_getBatchCount();
  };
  const unsigned without = draw_calls();  // the frame onto the window alone
  draw_all();
  const unsigned with = draw_calls();
  EXPECT_LE(with - without, 2u) << "draw calls for " << kCount << " sprites";
  draw_all();
  screen_flip();
  PixelTarget shot = Screenshot(kWidth, kHeight);
  for (int i : {0, 37, kCount - 1}) {
    Rgb p = PixelAt(shot, (i % 20) * 8 + 3, (i / 20) * 8 + 3);
    EXPECT_EQ(p.r, 40 + i * 2) << "sprite " << i << ": " << p;
    EXPECT_EQ(p.g, 200) << "sprite " << i << ": " << p;
  }
}

// Two cubes hang on a node; the green one is detached (a battle part falling off its unit) and
// stays on screen where it stood when the node moves away with the blue one.
TEST_F(SceneRenderTest, AnEntityDetachedFromItsNodeStaysWhereItStood) {
  OpenWindow(kWidth, kHeight);
  BuildScene();
  CreateNode(1);
  AttachNodeObject(1, EntityID(11));
  AttachNodeObject(1, EntityID(12));
  MoveEntity(12, 15, 0, 0);
  ExpectCubeColours(RenderAndShoot());
  DetachEntityObject(1, EntityID(11));
  MoveNode2(1, 0, 0, -400, kSpaceWorld);
  const PixelTarget shot = RenderAndShoot();
  int x = 0, y = 0;
  Project({0, 0, 0}, x, y);
  const Rgb green = PixelAt(shot, x, y);
  EXPECT_GT(green.g, 80) << green;
  EXPECT_LT(green.r + green.b, 60) << green;
  Project({15, 0, 0}, x, y);
  const Rgb gone = PixelAt(shot, x, y);
  EXPECT_LT(gone.b - gone.r, 30) << "the blue cube left with the node: " << gone;
}

// Every kind of engine object the game makes is shown, and all of it goes again when the model
// is reset, without one log line from the renderer.
TEST_F(SceneRenderTest, EveryKindOfObjectShowsAndGoesAwayCleanly) {
  OpenWindow(kWidth, kHeight);
  LoggedLines().clear();
  set_platform_log_hook(&KeepLogLine);
  const std::string source = KESTROV_SOURCE_DIR;
  ASSERT_EQ(Add3DArchive(source + "/tests/platform/engine/fixtures", 0), 1);
  ASSERT_EQ(Add3DArchive(source + "/tests/window/fixtures", 0), 1);
  Parse3DScripts();
  BuildScene();
  // A mesh file with its skeleton and script material, playing an animation.
  ASSERT_EQ(LoadMesh(30, "fixture_box.mesh"), 1);
  CreateEntity2(30, MeshID(30), 0, -30, 0, -20);
  StartEntityAnimation2(30, "Walk", 0);
  // Particles, a ribbon following a node, a lens flare on it, billboards.
  GetScriptParticleEmitter(1, "Kinds/Sparks");
  MoveParticleEmitter2(1, -20, 5, -10);
  ParticleEmitterDirection(1, 0, 1, 0);
  ParticleVelocity(1, 2, 4);
  const int64_t node = CreateNode2(-1, 20, 5, -10);
  const int64_t spark = GetScriptMaterial(-1, "Kinds/Spark");
  const int64_t ribbon = CreateRibbonEffect(-1, MaterialID(spark), 1, 10, 20);
  RibbonEffectColor(ribbon, 0, 0xFFFFFFFF, 0x20202020);
  RibbonEffectWidth(ribbon, 0, 1, 0.5f);
  AttachRibbonEffect(ribbon, NodeID(node));
  CreateLensFlareEffect(5, CameraID(1), NodeID(node), 4, 6, MaterialID(spark), MaterialID(spark),
                        MaterialID(spark));
  CreateBillboardGroup2(2, MaterialID(spark), 2, 2, 0, 20, -30);
  AddBillboard(2, 0, 0, 0);
  BillboardLocate(0, 2, 1, 0);
  // Point and spot lights, fog far away, texture shadows.
  CreateLight3(2, 0x0000FF, 0, 10, 10, 1);
  LightAttenuation(2, 50, 1);
  CreateLight3(3, 0x00FF00, 0, 20, 0, 3);
  SpotLightRange2(3, 20, 30, 1);
  LightLookAt(3, 0, 0, 0);
  Fog(0x808080, 0.001f, 300, 500);
  WorldShadows4(3, 200, 0x404040, 256);
  // A render texture: camera 2 sees nothing but its green sky; the cube above the green cube
  // wears what camera 2 sees.
  CreateCamera(2, 0, 0, 50, 50);
  MoveCamera2(2, 0, 500, 0, kSpaceWorld);
  CameraBackColor(2, 0x00FF00);
  CreateRenderTexture3(40, CameraID(2), 32, 32, 1);
  CreateMaterial(40, TextureID(40));
  DisableMaterialLighting(40, 1);
  CreateCube(40, 6);
  CreateEntity2(40, MeshID(40), MaterialID(40), 0, 10, 0);
  // Static geometry: a copy of a hidden magenta cube, unlit.
  CreateMaterial(50, 0);
  SetMaterialColor(50, 0, 0xFF00FF);
  DisableMaterialLighting(50, 1);
  CreateEntity2(50, MeshID(40), MaterialID(50), 0, 0, 0);
  HideEntity(50, 1);
  ASSERT_EQ(CreateStaticGeometry(1, 100, 100, 100, 0), 1);
  AddStaticGeometryEntity3(1, EntityID(50), 15, 10, 0, 1, 1, 1, 0, 45, 0);
  BuildStaticGeometry(1);

  PixelTarget shot;
  for (int frame = 0; frame < 4; ++frame) {
    MoveNode2(node, 20.0f + frame, 5, -10, kSpaceWorld);
    shot = RenderAndShoot();
  }
  int x = 0, y = 0;
  Project({0, 10, 0}, x, y);
  Rgb mirrored = PixelAt(shot, x, y);
  EXPECT_NEAR(mirrored.r, 0, 8) << mirrored;
  EXPECT_NEAR(mirrored.g, 255, 8) << mirrored;
  EXPECT_NEAR(mirrored.b, 0, 8) << mirrored;
  Project({15, 10, 0}, x, y);
  Rgb batched = PixelAt(shot, x, y);
  EXPECT_NEAR(batched.r, 255, 8) << batched;
  EXPECT_NEAR(batched.g, 0, 8) << batched;
  EXPECT_NEAR(batched.b, 255, 8) << batched;

  kengine::engine_model_reset();
  PixelTarget empty = RenderAndShoot();
  for (int py : {5, 60, 110})
    for (int px : {5, 48, 80, 150}) {
      Rgb p = PixelAt(empty, px, py);
      EXPECT_EQ(p.r + p.g + p.b, 0) << "at " << px << "," << py << ": " << p;
    }
  set_platform_log_hook(nullptr);
  for (const std::string& line : LoggedLines()) ADD_FAILURE() << "logged: " << line;
}

TEST_F(SceneRenderTest, ScreenEffectsOfTheGameRunOnTheMainCamera) {
  OpenWindow(kWidth, kHeight);
  LoggedLines().clear();
  set_platform_log_hook(&KeepLogLine);
  ASSERT_EQ(Add3DArchive(std::string(KESTROV_SOURCE_DIR) + "/game/resources/compositors", 0), 1);
  Parse3DScripts();
  BuildScene();
  CreateCompositorEffect(1, CameraID(1), "Bloom");
  CreateCompositorEffect(2, CameraID(1), "Brightness");
  CompositorEffectParameter(2, 0, 0, "ColorValue", 7, 0.5f, 0.5f, 0.5f, 1);
  PixelTarget dimmed = RenderAndShoot();
  // The sky is below the bloom's threshold, so only the brightness changes it.
  Rgb sky = PixelAt(dimmed, 3, 3);
  EXPECT_NEAR(sky.r, 0x20, 2) << sky;
  EXPECT_NEAR(sky.g, 0x40, 2) << sky;
  EXPECT_NEAR(sky.b, 0x60, 2) << sky;

  // Frames that change nothing keep the effect's textures: they are made again only when the
  // viewport changes size.
  Ogre::CompositorManager& compositors = Ogre::CompositorManager::getSingleton();
  Ogre::CompositorInstance* brightness = nullptr;
  for (const auto& entry : Ogre::Root::getSingleton().getSceneManagers())
    for (const auto& camera : entry.second->getCameras())
      if (Ogre::Viewport* viewport = camera.second->getViewport();
          viewport && compositors.hasCompositorChain(viewport))
        brightness = compositors.getCompositorChain(viewport)->getCompositor("Brightness");
  ASSERT_NE(brightness, nullptr);
  const Ogre::TexturePtr texture = brightness->getTextureInstance("scene", 0);
  RenderAndShoot();
  EXPECT_EQ(brightness->getTextureInstance("scene", 0), texture);

  CompositorEffectParameter(2, 0, 0, "ColorValue", 7, 1, 1, 1, 1);
  PixelTarget full = RenderAndShoot();
  Rgb sky_full = PixelAt(full, 3, 3);
  EXPECT_NEAR(sky_full.b, 0xC0, 2) << sky_full;
  ExpectCubeColours(full);
  set_platform_log_hook(nullptr);
  for (const std::string& line : LoggedLines()) ADD_FAILURE() << "logged: " << line;
}

// A grey ground (material 1) and a cube of 8 standing 12 over it under a slanting light: the
// shadow of a point at height h falls h to its right.
static void BuildShadowScene() {
  AimMainCamera(kSky);
  AmbientColor(0x202020);
  CreateLight3(1, 0xFFFFFF, 0, 100, 0, 2);
  LightDirection(1, 1, -1, 0);  // the shadow of a point at height h falls h to its right
  CreatePlane(1, 200, 200, 1, 1, 1, 1);
  CreateMaterial(1, 0);
  SetMaterialColor(1, 0, 0xC0C0C0);
  CreateEntity2(1, MeshID(1), MaterialID(1), 0, 0, 0);
  CreateCube(2, 8);
  CreateMaterial(2, 0);
  SetMaterialColor(2, 0, 0x0000FF);
  CreateEntity2(2, MeshID(2), MaterialID(2), 0, 12, 0);
}

// A cube over the ground under a slanting light: each stencil shadow mode darkens the ground
// where the cube keeps the light off, and leaves the ground beside it lit.
TEST_F(SceneRenderTest, StencilShadowsDarkenTheGroundBehindACube) {
  OpenWindow(kWidth, kHeight);
  LoggedLines().clear();
  set_platform_log_hook(&KeepLogLine);
  BuildShadowScene();
  int shadow_x = 0, shadow_y = 0, lit_x = 0, lit_y = 0;
  Project({12, 0, 0}, shadow_x, shadow_y);
  Project({-12, 0, 6}, lit_x, lit_y);
  for (int64_t mode : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << "shadow mode " << mode);
    WorldShadows4(mode, 100, 0x404040, 1024);
    PixelTarget shot;
    for (int frame = 0; frame < 2; ++frame) shot = RenderAndShoot();
    Rgb shadow = PixelAt(shot, shadow_x, shadow_y), lit = PixelAt(shot, lit_x, lit_y);
    EXPECT_GT(lit.g, 120) << lit;
    EXPECT_LT(shadow.g, lit.g - 40) << "shadow " << shadow << ", lit " << lit;
  }
  set_platform_log_hook(nullptr);
  for (const std::string& line : LoggedLines()) ADD_FAILURE() << "logged: " << line;
}

// Texture shadows (mode 3) against the same scene without shadows: the ground under the cube
// and a small cube standing in its shadow darken, though both cast shadows themselves (every
// entity does unless told otherwise); the big cube's own lit top and the ground beside it keep
// their light.
TEST_F(SceneRenderTest, TextureShadowsDarkenReceiversThatCastShadowsToo) {
  OpenWindow(kWidth, kHeight);
  LoggedLines().clear();
  set_platform_log_hook(&KeepLogLine);
  BuildShadowScene();
  CreateCube(3, 4);
  CreateEntity2(3, MeshID(3), MaterialID(1), 12, 2, 0);
  struct Spot {
    const char* what;
    kengine::Vec3 at;
    bool shaded;
  } spots[] = {{"ground under the cube", {18, 0, 3}, true},
               {"top of the small cube", {12, 4, 0}, true},
               {"ground beside the cube", {-12, 0, 6}, false},
               {"top of the big cube", {0, 16, 0}, false}};
  auto shoot = [](int64_t mode) {
    WorldShadows4(mode, 100, 0x404040, 1024);
    PixelTarget shot;
    for (int frame = 0; frame < 2; ++frame) shot = RenderAndShoot();
    return shot;
  };
  const PixelTarget plain = shoot(0), shaded = shoot(3);
  for (const Spot& spot : spots) {
    int x = 0, y = 0;
    Project(spot.at, x, y);
    const Rgb before = PixelAt(plain, x, y), after = PixelAt(shaded, x, y);
    SCOPED_TRACE(::testing::Message() << spot.what << ": " << before << " without, " << after
                                      << " with texture shadows");
    const int lit = std::max({before.r, before.g, before.b});
    EXPECT_GT(lit, 100);
    if (spot.shaded) {
      EXPECT_LT(after.r, before.r / 2);
      EXPECT_LT(after.g, before.g / 2);
    } else {
      EXPECT_NEAR(after.r, before.r, 12);
      EXPECT_NEAR(after.g, before.g, 12);
      EXPECT_NEAR(after.b, before.b, 12);
    }
  }
  set_platform_log_hook(nullptr);
  for (const std::string& line : LoggedLines()) ADD_FAILURE() << "logged: " << line;
}

// The mean colour of the square of side 2 x half + 1 around a pixel.
static Rgb MeanAround(const PixelTarget& shot, int x, int y, int half = 2) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int j = y - half; j <= y + half; ++j)
    for (int i = x - half; i <= x + half; ++i) {
      const Rgb p = PixelAt(shot, i, j);
      if (p.r < 0) continue;
      r += p.r, g += p.g, b += p.b, ++n;
    }
  return n ? Rgb{r / n, g / n, b / n} : Rgb{-1, -1, -1};
}

// An unlit surface takes no light, so no shadow either: in every shadow mode the unlit ground
// under the cube keeps the colour it has beside it, where the same ground lit is darkened.
TEST_F(SceneRenderTest, ShadowsLeaveUnlitSurfacesTheirColour) {
  OpenWindow(kWidth, kHeight);
  LoggedLines().clear();
  set_platform_log_hook(&KeepLogLine);
  BuildShadowScene();
  int shadow_x = 0, shadow_y = 0, lit_x = 0, lit_y = 0;
  Project({14, 0, 2}, shadow_x, shadow_y);
  Project({-12, 0, 6}, lit_x, lit_y);
  for (int64_t mode : {1, 2, 3}) {
    SCOPED_TRACE(::testing::Message() << "shadow mode " << mode);
    WorldShadows4(mode, 100, 0x404040, 1024);
    for (int64_t unlit : {0, 1}) {
      DisableMaterialLighting(1, unlit);
      PixelTarget shot;
      for (int frame = 0; frame < 2; ++frame) shot = RenderAndShoot();
      const Rgb shadow = MeanAround(shot, shadow_x, shadow_y), lit = MeanAround(shot, lit_x, lit_y);
      SCOPED_TRACE(::testing::Message() << (unlit ? "unlit" : "lit") << " ground: " << shadow
                                        << " under the cube, " << lit << " beside it");
      if (unlit) {
        // The ground's own grey, whatever the light and the shadow.
        EXPECT_NEAR(lit.g, 0xC0, 12);
        EXPECT_NEAR(shadow.r, lit.r, 8);
        EXPECT_NEAR(shadow.g, lit.g, 8);
        EXPECT_NEAR(shadow.b, lit.b, 8);
      } else {
        EXPECT_LT(shadow.g, lit.g - 40);
      }
    }
  }
  set_platform_log_hook(nullptr);
  for (const std::string& line : LoggedLines()) ADD_FAILURE() << "logged: " << line;
}

// Black adds nothing, in the fog as well: black cubes that add their colour (additive, and
// colour blending where black is transparent) leave the sky behind them as it is, while an
// opaque black cube beside them takes the fog's colour.
TEST_F(SceneRenderTest, FogLeavesTheBlackOfAddingMaterialsTransparent) {
  OpenWindow(kWidth, kHeight);
  AimMainCamera(kSky);
  constexpr int64_t kAdd = 1, kColour = 4, kOpaque = 0;
  const std::array<std::pair<float, int64_t>, 3> cubes = {
      {{-15, kAdd}, {0, kColour}, {15, kOpaque}}};
  int64_t n = 20;
  for (const auto& [x, blending] : cubes) {
    CreateCube(n, 8);
    CreateMaterial(n, 0);
    SetMaterialColor(n, 0, 0x000000);
    DisableMaterialLighting(n, 1);
    if (blending != kOpaque) MaterialBlendingMode(n, blending);
    CreateEntity2(n, MeshID(n), MaterialID(n), x, 0, 0);
    ++n;
  }
  // The cubes stand about 67 units away: about a third into the fog.
  Fog(0xFFFFFF, 0.01f, 20, 160);
  const Rgb sky{0x40, 0x80, 0xC0};
  for (int frame = 0; frame < 2; ++frame) RenderAndShoot();
  // Changed fog reaches materials made before it.
  Fog(0xE0E0E0, 0.01f, 10, 150);
  PixelTarget shot;
  for (int frame = 0; frame < 2; ++frame) shot = RenderAndShoot();
  for (const auto& [x, blending] : cubes) {
    int px = 0, py = 0;
    Project({x, 0, 0}, px, py);
    const Rgb seen = MeanAround(shot, px, py);
    SCOPED_TRACE(::testing::Message()
                 << "blending " << blending << " at " << px << "," << py << ": " << seen);
    if (blending == kOpaque) {
      EXPECT_GT(seen.r, 50);
      EXPECT_NEAR(seen.r, seen.g, 6);
      EXPECT_NEAR(seen.g, seen.b, 6);
    } else {
      EXPECT_NEAR(seen.r, sky.r, 6);
      EXPECT_NEAR(seen.g, sky.g, 6);
      EXPECT_NEAR(seen.b, sky.b, 6);
    }
  }
}

// The physics debug drawing shows a body nobody sees (its entity hidden) as lines: in mode 1 its
// shape's edges, within the turned cube's outline on screen; in mode 2 its bounding box, red and
// wider than the cube. Mode 0 draws nothing again.
TEST_F(SceneRenderTest, PhysicsDebugLinesShowTheBodies) {
  OpenWindow(kWidth, kHeight);
  LoggedLines().clear();
  set_platform_log_hook(&KeepLogLine);
  AimMainCamera(0);
  CreateCube(1, 16);
  CreateEntity2(1, MeshID(1), 0, 0, 0, 0);
  RotateEntity(1, 0, 45, 0);
  HideEntity(1, 1);
  CreateEntityBody2(1, kBodyBox, 1);
  // The screen rectangle around the corners of the turned cube (on the axes, a diagonal from
  // its centre) or of its bounding box.
  const float d = 8 * std::sqrt(2.0f);
  auto outline = [](const std::vector<kengine::Vec3>& corners) {
    std::array<int, 4> area{kWidth, kHeight, 0, 0};
    for (const kengine::Vec3& corner : corners) {
      int x = 0, y = 0;
      Project(corner, x, y);
      area = {std::min(area[0], x), std::min(area[1], y), std::max(area[2], x),
              std::max(area[3], y)};
    }
    return area;
  };
  std::vector<kengine::Vec3> cube_corners, box_corners;
  for (float y : {-8.0f, 8.0f}) {
    cube_corners.insert(cube_corners.end(), {{-d, y, 0}, {d, y, 0}, {0, y, -d}, {0, y, d}});
    box_corners.insert(box_corners.end(), {{-d, y, -d}, {d, y, -d}, {-d, y, d}, {d, y, d}});
  }
  const auto cube = outline(cube_corners), box = outline(box_corners);
  struct Count {
    int inside = 0, outside = 0, red = 0;
  };
  auto count = [](const PixelTarget& shot, const std::array<int, 4>& area) {
    Count c;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb p = PixelAt(shot, x, y);
        if (p.r + p.g + p.b < 150) continue;
        const bool in =
            x >= area[0] - 2 && x <= area[2] + 2 && y >= area[1] - 2 && y <= area[3] + 2;
        (in ? c.inside : c.outside)++;
        c.red += p.r > 150 && p.g < 80 && p.b < 80;
      }
    return c;
  };
  Count off = count(RenderAndShoot(), box);
  EXPECT_EQ(off.inside + off.outside, 0) << "nothing drawn without a debug mode";

  WorldDebug(1);
  Count shapes = count(RenderAndShoot(), cube);
  EXPECT_GE(shapes.inside, 40) << "the cube's edges";
  EXPECT_EQ(shapes.outside, 0) << "and nothing beyond them";

  WorldDebug(2);
  Count boxes = count(RenderAndShoot(), box);
  EXPECT_GE(boxes.inside, 40);
  EXPECT_EQ(boxes.outside, 0);
  EXPECT_GE(boxes.red, boxes.inside / 2) << "bounding boxes are red";
  Count wider = count(RenderAndShoot(), cube);
  EXPECT_GT(wider.outside, 0) << "the box reaches past the turned cube's outline";

  WorldDebug(0);
  Count again = count(RenderAndShoot(), box);
  EXPECT_EQ(again.inside + again.outside, 0);
  set_platform_log_hook(nullptr);
  for (const std::string& line : LoggedLines()) ADD_FAILURE() << "logged: " << line;
}

// Live particles of every particle system OGRE holds.
size_t LiveParticles() {
  size_t live = 0;
  for (const auto& entry : Ogre::Root::getSingleton().getSceneManagers())
    for (const auto& object : entry.second->getMovableObjects("ParticleSystem"))
      live += static_cast<Ogre::ParticleSystem*>(object.second)->getNumParticles();
  return live;
}

// Particle systems advance with the frames: after a third of a second the fountain holds live
// particles, and they light up a patch of the dark sky above it, not a pixel or two.
TEST_F(SceneRenderTest, ParticleSystemsAdvanceAndShowWithTheFrames) {
  OpenWindow(kWidth, kHeight);
  ASSERT_EQ(Add3DArchive(std::string(KESTROV_SOURCE_DIR) + "/tests/window/fixtures", 0), 1);
  Parse3DScripts();
  AimMainCamera(0);
  GetScriptParticleEmitter(1, "Kinds/Fountain");
  ASSERT_EQ(IsParticleEmitter(1), 1);
  // The patch the particles rise through, with a margin: the sky is black around it.
  int left = 0, top = 0, right = 0, bottom = 0;
  Project({-8, 16, 0}, left, top);
  Project({8, -2, 0}, right, bottom);
  auto lit_pixels = [&](const PixelTarget& shot) {
    int lit = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        Rgb p = PixelAt(shot, x, y);
        if (p.r + p.g + p.b > 150) ++lit;
      }
    return lit;
  };
  EXPECT_EQ(lit_pixels(RenderAndShoot()), 0) << "nothing emitted before time passed";
  PixelTarget shot;
  for (int frame = 0; frame < 16; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    shot = RenderAndShoot();
  }
  EXPECT_GE(LiveParticles(), 5u);
  EXPECT_GE(lit_pixels(shot), 100);
}

// A glow layer added or blended by its own alpha over an opaque body changes the body's colour,
// never its opacity: a body under a fully transparent glow does not let the sky through.
TEST_F(SceneRenderTest, AnAlphaBlendedLayerKeepsTheBodyBelowItOpaque) {
  OpenWindow(kWidth, kHeight);
  AimMainCamera(kSky);
  auto fill = [](int64_t texture, int r, int g, int b, int a) {
    CreateTexture(texture, 4, 4);
    kengine::TextureRecord* pixels = kengine::texture_pixels(texture);
    ASSERT_NE(pixels, nullptr);
    for (size_t i = 0; i < pixels->rgba.size(); i += 4) {
      pixels->rgba[i] = static_cast<uint8_t>(r);
      pixels->rgba[i + 1] = static_cast<uint8_t>(g);
      pixels->rgba[i + 2] = static_cast<uint8_t>(b);
      pixels->rgba[i + 3] = static_cast<uint8_t>(a);
    }
    pixels->dirty = true;
  };
  fill(1, 255, 0, 0, 255);  // the body: opaque red
  fill(2, 0, 0, 255, 0);    // the glow: blue, nowhere showing
  for (int64_t blend : {1, 3}) {
    SCOPED_TRACE(::testing::Message() << "layer blend " << blend);
    CreateMaterial(1, TextureID(1));
    AddMaterialLayer2(1, TextureID(2), blend);
    MaterialBlendingMode(1, 3);
    DisableMaterialLighting(1, 1);
    CreateCube(1, 16);
    CreateEntity2(1, MeshID(1), MaterialID(1), 0, 0, 0);
    Rgb body = PixelAt(RenderAndShoot(), kWidth / 2, kHeight / 2);
    EXPECT_GT(body.r, 200) << body;  // the red body, not the sky behind it
    if (blend == 3) {
      EXPECT_LT(body.b, 40) << body;
    }
  }
}

// File textures show the pixels the game's own picture decoder reads (the headless backend draws
// into the same ones), whether the game loaded the file or a material script names it and OGRE
// reads it itself. Under a sanitizer build this also holds OGRE to freeing what it allocated.
TEST_F(SceneRenderTest, FileTexturesShowThePixelsOfTheGamesPictureDecoder) {
  OpenWindow(kWidth, kHeight);
  LoggedLines().clear();
  set_platform_log_hook(&KeepLogLine);
  ASSERT_EQ(Add3DArchive(std::string(KESTROV_SOURCE_DIR) + "/tests/window/fixtures", 0), 1);
  Parse3DScripts();
  AimMainCamera(kSky);
  ASSERT_EQ(LoadTexture(1, "halves.png"), 1);  // left half red, right half blue
  CreateMaterial(1, TextureID(1));
  DisableMaterialLighting(1, 1);
  const int64_t scripted = GetScriptMaterial(-1, "Fixture/Halves");
  ASSERT_NE(scripted, 0);
  CreateCube(1, 16);
  CreateEntity2(1, MeshID(1), MaterialID(1), -12, 0, 0);
  CreateEntity2(2, MeshID(1), MaterialID(scripted), 12, 0, 0);
  const PixelTarget shot = RenderAndShoot();

  const kengine::TextureRecord* decoded = kengine::texture_pixels(1);
  ASSERT_NE(decoded, nullptr);
  ASSERT_EQ(decoded->width, 8);
  auto texel = [decoded](int x) {
    const uint8_t* p = &decoded->rgba[(4 * static_cast<size_t>(decoded->width) + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  };
  // On the front faces (u runs along x): a quarter in from each side.
  for (float centre : {-12.0f, 12.0f})
    for (auto [offset, column] : {std::pair{-4.0f, 2}, std::pair{4.0f, 6}}) {
      int x = 0, y = 0;
      Project({centre + offset, 0, 8}, x, y);
      const Rgb shown = PixelAt(shot, x, y), want = texel(column);
      SCOPED_TRACE(::testing::Message() << "cube at " << centre << ", texel " << column);
      EXPECT_NEAR(shown.r, want.r, 3) << shown << " for " << want;
      EXPECT_NEAR(shown.g, want.g, 3) << shown << " for " << want;
      EXPECT_NEAR(shown.b, want.b, 3) << shown << " for " << want;
    }
  EXPECT_GT(texel(2).r, 200);
  EXPECT_GT(texel(6).b, 200);
  set_platform_log_hook(nullptr);
  for (const std::string& line : LoggedLines()) ADD_FAILURE() << "logged: " << line;
}
