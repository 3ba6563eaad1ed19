// The demo location's scenes in a window, as the game builds them and places its view: each first
// frame shows sky, ground and buildings where they stand, and the town shows its sun, the water
// of its fountain, the fountain's spray and a sky that follows the day.
#include <cmath>
#include <filesystem>

#include "actors/actors_per_frame.h"
#include "battle/battle_grid.h"
#include "battle/battle_units_frame.h"
#include "battle/turn_loop.h"
#include "core/data_file.h"
#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "defs/launch.h"
#include "game/game_start.h"
#include "game/scene_loader.h"
#include "game/startup.h"
#include "model/battle_pointer.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/day_orbit_lights.h"
#include "model/engine_config.h"
#include "model/environment.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/game_state.h"
#include "model/particles.h"
#include "model/path_requests.h"
#include "model/settings.h"
#include "model/townspeople.h"
#include "model/water_planes.h"
#include "platform/engine/math.h"
#include "support/temp_dir.h"
#include "window_test.h"
#include "world/environment.h"
#include "world/material_effects.h"
#include "world/triggers.h"

namespace {

using kengine::Vec3;

constexpr int kWidth = 320, kHeight = 240;

class DemoSceneViewTest : public WindowTest {
 protected:
  // The game folder's copy, loaded with its definitions, started as the program starts its first
  // game, with the hero placed by the frame's actor update.
  void LoadDemoScene(const std::string& scene, const std::string& launch_parameters = "") {
    for (const char* folder : {"data", "resources"})
      std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, dir_ / folder,
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    ResetGameState();
    if (!launch_parameters.empty()) SplitLaunchParameters(launch_parameters);
    settings.fullscreen_mode = 1;  // no loading window over the test's window
    OpenWindow(kWidth, kHeight);
    CreateCamera(1, 0, 0, 100, 100);
    LoadEngineConfig();
    ReadResourcesFile();
    Parse3DScripts();
    LoadDefinitionFiles();
    world_values.scene_name = scene;
    StartFirstGame();
    UpdateActors();
  }

  static PixelTarget Render(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      RenderWorld();
      screen_flip();
    }
    return Screenshot(kWidth, kHeight);
  }

  // Where a world point shows through the main camera; false when it is behind the camera.
  static bool Project(Vec3 p, int& x, int& y) {
    const kengine::WorldTransform eye =
        kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kCamera, 1));
    const Vec3 d = p - eye.position;
    const Vec3 forward = kengine::Rotate(eye.rotation, {0, 0, -1});
    const Vec3 up = kengine::Rotate(eye.rotation, {0, 1, 0});
    const Vec3 right = kengine::Rotate(eye.rotation, {1, 0, 0});
    const float depth = kengine::Dot(d, forward);
    if (depth <= 0) return false;
    const float tan_half =
        std::tan(kengine::engine_model().cameras.at(1).fov / 2 * kengine::kDegToRad);
    const float aspect = static_cast<float>(kWidth) / kHeight;
    x = static_cast<int>(
        std::lround((kengine::Dot(d, right) / depth / (tan_half * aspect) + 1) / 2 * kWidth));
    y = static_cast<int>(std::lround((1 - kengine::Dot(d, up) / depth / tan_half) / 2 * kHeight));
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight;
  }

  // The mean colour of a small square around a pixel.
  static Rgb Mean(const PixelTarget& shot, int x, int y, int half = 2) {
    int r = 0, g = 0, b = 0, n = 0;
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx) {
        Rgb p = PixelAt(shot, x + dx, y + dy);
        if (p.r < 0) continue;
        r += p.r, g += p.g, b += p.b, ++n;
      }
    return n ? Rgb{r / n, g / n, b / n} : Rgb{-1, -1, -1};
  }

  // The mean colour of every step-th pixel of a box.
  static Rgb MeanOfBox(const PixelTarget& shot, int x0, int y0, int x1, int y1, int step) {
    Rgb sum;
    int n = 0;
    for (int x = x0; x < x1; x += step)
      for (int y = y0; y < y1; y += step) {
        const Rgb p = PixelAt(shot, x, y);
        sum.r += p.r, sum.g += p.g, sum.b += p.b, ++n;
      }
    return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : Rgb{-1, -1, -1};
  }

  static int Difference(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }

  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
};

struct SceneView {
  const char* scene;
  Vec3 building;  // a point on a building's face seen from the scene's start, world units
};

// The case by its scene, in the test list and in failures.
void PrintTo(const SceneView& c, std::ostream* os) { *os << c.scene; }

class DemoSceneFirstFrame : public DemoSceneViewTest,
                            public ::testing::WithParamInterface<SceneView> {};

TEST_P(DemoSceneFirstFrame, ShowsSkyGroundAndBuildings) {
  const SceneView& view = GetParam();
  LoadDemoScene(view.scene);
  const PixelTarget shot = Render();
  ASSERT_EQ(shot.width, kWidth);
  // The sky above, bluer than it is red; the ground below, greener than it is blue.
  const Rgb sky = Mean(shot, kWidth / 4, 8, 4);
  EXPECT_GE(sky.b, sky.r + 5) << "sky " << sky;
  const Rgb ground = Mean(shot, kWidth / 2, kHeight - 10, 4);
  EXPECT_GT(ground.g, ground.b) << "ground " << ground;
  // Not the grey the camera clears to: the sky is the scene's.
  EXPECT_GT(Difference(sky, {0x78, 0x78, 0x78}), 20) << "sky " << sky;
  int x = 0, y = 0;
  ASSERT_TRUE(Project(view.building, x, y)) << "the building is out of the view";
  const Rgb building = Mean(shot, x, y, 1);
  EXPECT_GT(Difference(building, sky), 40) << "building " << building << " at " << x << "," << y;
  EXPECT_GT(Difference(building, ground), 20) << "building " << building << " at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoSceneFirstFrame,
                         ::testing::Values(SceneView{"town.scn", {-30, 25, -180}},
                                           SceneView{"dungeon.scn", {-80, 15, -237}},
                                           SceneView{"race.scn", {0, 60, 0}},
                                           SceneView{"battle_small.scn", {-40, 15, 197}},
                                           SceneView{"battle_big.scn", {-40, 15, 357}}),
                         [](const auto& info) {
                           std::string name = info.param.scene;
                           return name.substr(0, name.find('.'));
                         });

// The town's sun and the water of its fountain show where the scene puts them.
TEST_F(DemoSceneViewTest, TheTownShowsItsSunAndItsFountainsWater) {
  LoadDemoScene("town.scn");
  const PixelTarget shot = Render();
  const DayOrbitLight& sun = day_orbit_lights.DayOrbitLights.Read("town_sun");
  int x = 0, y = 0;
  ASSERT_TRUE(Project({sun.orbit_position[0], sun.orbit_position[1], sun.height}, x, y));
  const Rgb disc = Mean(shot, x, y, 1);
  EXPECT_GT(disc.r, 220) << "sun " << disc;
  EXPECT_GT(disc.g, 210) << "sun " << disc;
  // Its flare brightens the sky around the disc.
  const Rgb beside = Mean(shot, x + 6, y, 1);
  const Rgb sky = Mean(shot, 8, 8, 2);
  EXPECT_GT(beside.r + beside.g + beside.b, sky.r + sky.g + sky.b + 30) << beside << " " << sky;

  // The node the water's mesh hangs on.
  const WaterPlane& water = *water_planes.WaterPlanes.First();
  int64_t node = 0;
  for (const auto& [n, record] : kengine::engine_model().nodes)
    for (const auto& mesh : record.meshes)
      if (mesh == kengine::engine_model().meshes.at(water.mesh)) node = n;
  ASSERT_NE(node, 0);
  const Vec3 surface =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kNode, node)).position;
  ASSERT_TRUE(Project(surface, x, y));
  const Rgb pond = Mean(shot, x, y, 1);
  // Blue well above red, lit or in a shadow.
  EXPECT_GT(pond.b, pond.r + pond.r / 2 + 10) << "water " << pond << " at " << x << "," << y;
}

// The fountain's jet sprays above its basin: the picture differs there with and without it.
TEST_F(DemoSceneViewTest, TheTownsFountainSprays) {
  LoadDemoScene("town.scn");
  const ParticleEffect& jet = particles.ParticleEffects.Read("fountain_jet");
  int x = 0, y = 0;
  ASSERT_TRUE(Project({jet.position[0], jet.position[1] + 10, jet.position[2]}, x, y));
  const PixelTarget with = Render(60);
  HideParticleEmitter(jet.emitter, 1);
  const PixelTarget without = Render();
  int changed = 0;
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -20; dx <= 20; ++dx)
      changed += Difference(PixelAt(with, x + dx, y + dy), PixelAt(without, x + dx, y + dy)) > 30;
  EXPECT_GT(changed, 10) << "no spray above the fountain at " << x << "," << y;
}

// The sky is the colour the day gives it, through the town's sky dome: by day a veil of the
// dome's picture over the bright blue of the hour, at night the evening's dark colour alone.
TEST_F(DemoSceneViewTest, TheTownsSkyIsTheDaysColourAtNoonAndTheEveningsAtNight) {
  LoadDemoScene("town.scn");
  environment.weather_state.name.clear();
  engine_config.env_time_speed = 1.0f;
  environment.day_angle = 60;
  // The mean of the top strip of the view, where only the sky shows.
  auto sky_at = [](float angle) {
    while (environment.day_angle != angle) {
      UpdateEnvironment();
      UpdateMaterialEffects();
    }
    return MeanOfBox(Render(2), 0, 2, kWidth / 3, 12, 2);
  };
  // Daylight 88 at 92 degrees: 88 x (max - min) / 90 of env_back_color 150,190,235 / 20,25,45,
  // that is 127,161,186, under the dome's picture at alpha 88.
  const Rgb noon = sky_at(92);
  EXPECT_NEAR(noon.r, 127, 35) << noon;
  EXPECT_NEAR(noon.g, 161, 35) << noon;
  EXPECT_NEAR(noon.b, 186, 35) << noon;
  EXPECT_GT(noon.b, noon.r + 30) << noon;
  // After dusk the sky keeps its last evening colour, the minimum, all night; the dome is gone.
  const Rgb night = sky_at(300);
  EXPECT_NEAR(night.r, 20, 4) << night;
  EXPECT_NEAR(night.g, 25, 4) << night;
  EXPECT_NEAR(night.b, 45, 4) << night;
  EXPECT_GT(noon.r + noon.g + noon.b, night.r + night.g + night.b + 300);
}

// At night the street lamps come on over the square. A lamp's light sits inside its own post and
// head, so a shadow from it would cover the whole town: the ground near the view stays lit.
TEST_F(DemoSceneViewTest, TheTownsGroundIsNotBlackenedAtNightWhenTheLampsComeOn) {
  LoadDemoScene("town.scn");
  environment.weather_state.name.clear();
  engine_config.env_time_speed = 1.0f;
  auto ground_at = [](float angle) {
    do {
      UpdateEnvironment();
      UpdateActiveObjectTriggers();
    } while (environment.day_angle != angle);
    return MeanOfBox(Render(2), 0, kHeight - 40, kWidth, kHeight - 4, 4);
  };
  const Rgb day = ground_at(80);
  // 22:00, the lamps on since 19:00.
  const Rgb night = ground_at(240);
  EXPECT_GT(day.g, 30) << day;
  EXPECT_GT(night.r + night.g + night.b, (day.r + day.g + day.b) / 2) << night << " by day " << day;
}

// Under the town's stencil shadows the townspeople are lit like the rest of the square: the
// elder seen from the front and from the west in the late morning is his cloth's colour, not
// black.
TEST_F(DemoSceneViewTest, TheElderIsShadedInDaylightFromTheFrontAndTheWest) {
  LoadDemoScene("town.scn");
  const int64_t ruun = townspeople.Npcs.Read("Elder Ruun").entity;
  const Vec3 chest{EntityX(ruun), EntityY(ruun) + 11, EntityZ(ruun)};
  for (const Vec3 from : {Vec3{0, 1, 45}, Vec3{-45, 1, 0}}) {
    MoveCamera2(1, chest.x + from.x, chest.y + from.y, chest.z + from.z, kSpaceWorld);
    CameraLookAt(1, chest.x, chest.y, chest.z);
    const PixelTarget shot = Render(2);
    int x = 0, y = 0;
    ASSERT_TRUE(Project(chest, x, y));
    const Rgb cloth = Mean(shot, x, y, 1);
    EXPECT_GT(cloth.r + cloth.g + cloth.b, 120)
        << cloth << " seen from " << from.x << "," << from.z;
  }
}

// A figure casting its shadow in the late-morning sun: only the sun's shadow falls on it, so the
// side turned to the sun is as bright as with no shadows at all, and its shadow lies on the ground
// away from the sun, darker than the open ground beside it.
TEST_F(DemoSceneViewTest, AFigureInTheSunKeepsItsSunlitSideAndThrowsItsShadowOnTheGround) {
  LoadDemoScene("town.scn");
  UpdateEnvironment();  // the sun takes its colour
  const int64_t ruun = townspeople.Npcs.Read("Elder Ruun").entity;
  EntityRenderMode(ruun, 4);
  const int64_t sun_light = day_orbit_lights.DayOrbitLights.Read("town_sun").light;
  const kengine::WorldTransform sun =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kLight, sun_light));
  const Vec3 ray =
      kengine::Rotate(sun.rotation, kengine::engine_model().lights.at(sun_light).direction);
  ASSERT_LT(ray.y, -0.1f) << "the sun is up";
  const Vec3 flat = kengine::Normalized(Vec3{ray.x, 0, ray.z});
  const Vec3 feet{EntityX(ruun), EntityY(ruun), EntityZ(ruun)};
  const Vec3 chest = feet + Vec3{0, 11, 0};

  MoveCamera2(1, chest.x - flat.x * 45, chest.y + 1, chest.z - flat.z * 45, kSpaceWorld);
  CameraLookAt(1, chest.x, chest.y, chest.z);
  int x = 0, y = 0;
  const PixelTarget shadowed = Render(2);
  ASSERT_TRUE(Project(chest, x, y));
  const Rgb lit = Mean(shadowed, x, y, 1);
  WorldShadows(0);
  const Rgb unshadowed = Mean(Render(2), x, y, 1);
  WorldShadows(1);
  EXPECT_GT((lit.r + lit.g + lit.b) * 10, (unshadowed.r + unshadowed.g + unshadowed.b) * 8)
      << "sunlit side " << lit << ", without shadows " << unshadowed;

  // From above: where the ray past his waist meets the ground, and as far aside.
  const Vec3 waist = feet + Vec3{0, 8, 0};
  const Vec3 in_shadow = waist + ray * (8 / -ray.y);
  const Vec3 aside = in_shadow + Vec3{-flat.z, 0, flat.x} * 12;
  MoveCamera2(1, in_shadow.x - flat.x * 30, feet.y + 60, in_shadow.z - flat.z * 30, kSpaceWorld);
  CameraLookAt(1, in_shadow.x, feet.y, in_shadow.z);
  const PixelTarget ground = Render(2);
  int sx = 0, sy = 0, ax = 0, ay = 0;
  ASSERT_TRUE(Project(in_shadow, sx, sy));
  ASSERT_TRUE(Project(aside, ax, ay));
  const Rgb dark = Mean(ground, sx, sy, 2), open = Mean(ground, ax, ay, 2);
  EXPECT_LT((dark.r + dark.g + dark.b) * 10, (open.r + open.g + open.b) * 8)
      << "his shadow " << dark << ", open ground " << open;
}

// With the shipped configuration the battle ground is drawn by the static geometry; pointing at a
// free cell still previews the path, and a click walks the player's droid there.
TEST_F(DemoSceneViewTest, AClickOnAFreeCellWalksThePlayersDroidThere) {
  LoadDemoScene("battle_small.scn", "Loc;Ground;10,0,0,0,0,0;0,0,0,10,0,0;;;x;1");
  ASSERT_EQ(engine_config.stat_geometry_use, 1);
  UpdateTurnLoop();
  ASSERT_EQ(battle_turn.turn_team, 1);
  const std::string key = battle_turn.turn_unit;
  BattleUnit& u = *battle_units.BattleUnits.Find(key);
  // Two cells along z, toward the field's middle, free of units and cover.
  const int64_t to_x = u.cell_x, to_z = u.cell_z + (u.cell_z < 4 ? 2 : -2);
  ASSERT_EQ(battle_grid.BattleGrid(to_x, to_z), 0);
  const float x = CellToWorld(static_cast<float>(to_x)), z = CellToWorld(static_cast<float>(to_z));
  MoveCamera2(1, x, 300, z + 1, 0);
  CameraLookAt(1, x, 0, z);
  frame_loop.mouse_pos_x = kWidth / 2.0f;
  frame_loop.mouse_pos_y = kHeight / 2.0f;
  frame_loop.battle_camera_free = 1;
  for (int i = 0; i < 3; ++i) UpdateTurnLoop();
  EXPECT_EQ(battle_pointer.mouse_on_grid, 1);
  EXPECT_EQ(path_requests.TempPath.Size(), 2);
  Render();
  frame_loop.mouse_left_button = 1;
  UpdateTurnLoop();
  frame_loop.mouse_left_button = 0;
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);
  for (int i = 0; i < 300 && battle_turn.turn_unit == key; ++i) {
    UpdateTurnLoop();
    UpdateBattleUnits();
  }
  EXPECT_EQ(u.cell_x, to_x);
  EXPECT_EQ(u.cell_z, to_z);
}

}  // namespace
