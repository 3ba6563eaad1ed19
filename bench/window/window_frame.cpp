// The window backend's frame time against a bare OGRE program drawing the same scene: each demo
// scene is loaded by the game code on the window backend and seen from one overview camera; the
// bare program then draws the same meshes with the same materials' textures and colours, lights,
// shadows, fog, screen effects, camera and window size straight through OGRE. Both render as fast
// as they can (no frame cap, no vertical sync). The ratio is what the engine model, its mirror and
// the off-screen frame cost on top of OGRE's own work.
//
// Needs a display (Xvfb will do): without DISPLAY it says so and measures nothing.
//   bench_window_frame [--frames=N] [--shots=FOLDER] [benchmark options]
// --shots writes the last frame of each side as FOLDER/<scene>-window.bmp and -bare.png.
#include <Ogre.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "game/scene_loader.h"
#include "game/startup.h"
#include "model/data_model.h"
#include "model/game_state.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/image.h"
#include "platform/media/media.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace {

using Clock = std::chrono::steady_clock;
using kengine::Vec3;

constexpr int kWidth = 800, kHeight = 600;
constexpr int kWarmUpFrames = 20;
constexpr int kBlocks = 5;
constexpr int64_t kMainCamera = 1;
constexpr int64_t kBrightnessEffect = 1;

int g_frames = 200;
std::string g_shots;

const char* const kScenes[] = {"town.scn", "dungeon.scn", "race.scn", "battle_small.scn",
                               "battle_big.scn"};

// Milliseconds a frame takes: the frames run in blocks after a warm-up, and the fastest block
// counts, so that other work on a shared machine does not land in the figure.
template <typename Frame>
double FrameMs(Frame frame) {
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  const int per_block = std::max(1, g_frames / kBlocks);
  double best = 0;
  for (int block = 0; block < kBlocks; ++block) {
    const auto start = Clock::now();
    for (int i = 0; i < per_block; ++i) frame();
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / per_block;
    if (block == 0 || ms < best) best = ms;
  }
  return best;
}

// --- what the bare program draws, taken from the model once the game loaded the scene ---

struct PlacedMesh {
  std::shared_ptr<kengine::MeshData> mesh;
  std::shared_ptr<kengine::MaterialData> material;  // null: the mesh file's own materials
  kengine::WorldTransform where;
  bool cast_shadows = true;
};

struct SceneCopy {
  std::vector<std::string> locations;
  std::map<int64_t, std::string> texture_files;
  std::vector<PlacedMesh> meshes;
  std::vector<kengine::LightRecord> lights;
  std::vector<kengine::WorldTransform> light_places;
  kengine::CameraRecord camera;
  kengine::WorldTransform camera_place;
  kengine::SceneSettings settings;
  std::vector<std::string> compositors;
};

SceneCopy CaptureScene() {
  const kengine::EngineModel& model = kengine::engine_model();
  SceneCopy copy;
  for (const kengine::ResourceLocation& l : model.locations)
    if (l.kind == 0) copy.locations.push_back(l.path);
  for (const auto& [number, t] : model.textures)
    if (t.source == kengine::TextureSource::kFile) copy.texture_files[number] = t.file;
  for (const auto& [number, e] : model.entities)
    if (!e.hidden && e.mesh)
      copy.meshes.push_back(
          {e.mesh, e.material ? e.material : e.mesh->material,
           kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kEntity, number)),
           e.cast_shadows});
  for (const auto& [number, l] : model.lights) {
    if (l.hidden) continue;
    copy.lights.push_back(l);
    copy.light_places.push_back(
        kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kLight, number)));
  }
  copy.camera = model.cameras.at(kMainCamera);
  copy.camera_place =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kCamera, kMainCamera));
  copy.settings = model.scene;
  for (const auto& [number, effect] : model.effects)
    if (effect.kind == kengine::EffectKind::kCompositor &&
        effect.camera == kengine::MakeHandle(kengine::EngineKind::kCamera, kMainCamera))
      copy.compositors.push_back(effect.compositor);
  return copy;
}

// One camera for both sides: above the scene's objects, looking down at their middle.
void PlaceOverviewCamera() {
  Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  for (const auto& [number, e] : kengine::engine_model().entities) {
    if (e.hidden || !e.mesh) continue;
    Vec3 p = kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kEntity, number))
                 .position;
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  if (low.x > high.x) low = high = {};
  const Vec3 centre = (low + high) * 0.5f;
  const float reach = std::max({high.x - low.x, high.z - low.z, 20.0f}) * 0.5f;
  MoveCamera2(kMainCamera, centre.x, centre.y + reach * 0.9f, centre.z + reach * 1.3f, kSpaceWorld);
  CameraLookAt(kMainCamera, centre.x, centre.y, centre.z);
}

// --- the window backend ----------------------------------------------------------------------

// A copy of the demo location to work in.
void EnterDemoFolder() {
  static bool made = false;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "kestrov-bench-window";
  if (!made) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    for (const char* folder : {"data", "resources"})
      std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, path / folder,
                            std::filesystem::copy_options::recursive);
    made = true;
  }
  std::filesystem::current_path(path);
}

void Shoot(const std::string& path) {
  constexpr int64_t kShot = 1;
  if (image_capture(kShot, 0, 0, 0, kWidth, kHeight) == 1) image_save_bmp(kShot, path);
}

// Milliseconds a frame of the window backend takes: the model's render (physics off), the mirror
// and OGRE's render into the frame, and the flip.
double WindowBackendFrameMs(const std::string& scene, SceneCopy& copy, std::string& error) {
  EnterDemoFolder();
  RunOptions options;
  set_window_backend_factory(make_window_backend);
  platform_start(options);
  if (backend().IsHeadless()) {
    error = "the window backend did not start";
    return 0;
  }
  media_release();
  kengine::engine_model_reset();
  ResetGameState();
  if (sprite_system_start() != 1 || window_open_main(kWidth, kHeight, "bench") != 1 ||
      screen_open_windowed(0, 0, 0, kWidth, kHeight, 0, kFlipNone) != 1) {
    error = "no screen";
    return 0;
  }
  window_show(0);
  // What the start-up and the game start make of the scene, as far as the picture goes: the main
  // camera, the configured shadows and the brightness effect on the camera.
  LoadEngineConfig();
  ReadResourcesFile();
  Parse3DScripts();
  CreateCamera(kMainCamera, 0, 0, 100, 100);
  LoadDefinitionFiles();
  world_values.scene_name = scene;
  LoadSceneFile();
  const EngineConfig& config = engine_config;
  WorldShadows4(config.shadow_mode, static_cast<float>(config.shadow_range), config.shadow_color,
                config.shadow_tex_size);
  CreateCompositorEffect(kBrightnessEffect, CameraID(kMainCamera), "Brightness");
  CompositorEffectParameter(kBrightnessEffect, 0, 0, "ColorValue", 7, 1, 1, 1, 1);
  EnableWorldPhysics(0);
  PlaceOverviewCamera();
  const double ms = FrameMs([] {
    RenderWorld();
    screen_flip();
  });
  if (!g_shots.empty()) Shoot(g_shots + "/" + scene + "-window.bmp");
  copy = CaptureScene();
  media_release();
  kengine::engine_model_reset();
  set_backend(make_headless_backend());
  return ms;
}

// --- the bare OGRE program -----------------------------------------------------------------------

Ogre::ColourValue Colour(int64_t c, bool alpha = false) {
  auto channel = [c](int shift) { return static_cast<float>((c >> shift) & 0xFF) / 255.0f; };
  const int64_t a = (c >> 24) & 0xFF;
  return Ogre::ColourValue(channel(0), channel(8), channel(16),
                           alpha && a != 0 ? static_cast<float>(a) / 255.0f : 1.0f);
}
Ogre::Vector3 Vector(Vec3 v) { return {v.x, v.y, v.z}; }
Ogre::Quaternion Turn(kengine::Quat q) { return {q.w, q.x, q.y, q.z}; }

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class BareOgre {
 public:
  bool Open(std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // A busy X server may refuse a connection right after the window backend let go of its own.
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
      started = SDL_Init(SDL_INIT_VIDEO) == 0;
      if (!started) SDL_Delay(200);
    }
    if (!started) {
      error = SDL_GetError();
      return false;
    }
    // The window backend's visual: stencil shadows need the stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                               kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window_ || !SDL_GetWindowWMInfo(window_, &info)) {
      error = SDL_GetError();
      return false;
    }
    log_ = std::make_unique<Ogre::LogManager>();
    log_->createLog("bench-ogre.log", true, false, true);
    root_ = std::make_unique<Ogre::Root>("", "", "");
    for (const char* plugin : {"RenderSystem_GL", "Plugin_ParticleFX", "Codec_STBI"})
      root_->loadPlugin(std::string(KESTROV_OGRE_PLUGIN_DIR) + "/" + plugin);
    root_->setRenderSystem(root_->getRenderSystemByName("OpenGL Rendering Subsystem"));
    root_->initialise(false);
    Ogre::NameValuePairList params;
    params["externalWindowHandle"] = std::to_string(info.info.x11.window);
    params["vsync"] = "false";
    target_ = root_->createRenderWindow("bare", kWidth, kHeight, false, &params);
    scene_ = root_->createSceneManager();
    return true;
  }

  void Build(const SceneCopy& copy) {
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(std::string(KESTROV_OGRE_MEDIA_DIR) + "/ShadowVolume", "FileSystem",
                               Ogre::RGN_INTERNAL);
    groups.initialiseResourceGroup(Ogre::RGN_INTERNAL);
    groups.createResourceGroup("Bench");
    for (const std::string& path : copy.locations)
      groups.addResourceLocation(path, "FileSystem", "Bench", true);
    groups.initialiseResourceGroup("Bench");

    Ogre::Camera* camera = scene_->createCamera("camera");
    Ogre::SceneNode* eye = scene_->getRootSceneNode()->createChildSceneNode();
    eye->attachObject(camera);
    eye->setPosition(Vector(copy.camera_place.position));
    eye->setOrientation(Turn(copy.camera_place.rotation));
    camera->setNearClipDistance(std::max(copy.camera.near_clip, 0.01f));
    camera->setFarClipDistance(copy.camera.far_clip);
    camera->setFOVy(Ogre::Degree(copy.camera.fov));
    camera->setAutoAspectRatio(true);
    Ogre::Viewport* viewport = target_->addViewport(camera);
    viewport->setBackgroundColour(Colour(copy.camera.back_colour));
    for (const std::string& name : copy.compositors)
      if (Ogre::CompositorManager::getSingleton().addCompositor(viewport, name))
        Ogre::CompositorManager::getSingleton().setCompositorEnabled(viewport, name, true);

    const kengine::SceneSettings& s = copy.settings;
    scene_->setAmbientLight(Colour(s.ambient));
    if (s.fog)
      scene_->setFog(s.fog_end > s.fog_start ? Ogre::FOG_LINEAR : Ogre::FOG_EXP,
                     Colour(s.fog_colour), s.fog_density, s.fog_start, s.fog_end);
    const Ogre::ShadowTechnique shadows[] = {
        Ogre::SHADOWTYPE_NONE, Ogre::SHADOWTYPE_STENCIL_MODULATIVE,
        Ogre::SHADOWTYPE_STENCIL_ADDITIVE, Ogre::SHADOWTYPE_TEXTURE_ADDITIVE};
    if (s.shadow_mode > 0 && s.shadow_mode < 4) {
      scene_->setShadowTechnique(shadows[s.shadow_mode]);
      if (scene_->getShadowTechnique() != shadows[s.shadow_mode])
        std::cerr << "bare OGRE: shadow mode " << s.shadow_mode << " not available\n";
      scene_->setShadowColour(Colour(s.shadow_colour));
      if (s.shadow_far > 0) scene_->setShadowFarDistance(s.shadow_far);
    }

    for (size_t i = 0; i < copy.lights.size(); ++i) {
      const kengine::LightRecord& l = copy.lights[i];
      Ogre::Light* light = scene_->createLight();
      light->setType(l.kind == kengine::LightKind::kDirectional ? Ogre::Light::LT_DIRECTIONAL
                     : l.kind == kengine::LightKind::kSpot      ? Ogre::Light::LT_SPOTLIGHT
                                                                : Ogre::Light::LT_POINT);
      light->setDiffuseColour(Colour(l.diffuse));
      light->setSpecularColour(Colour(l.specular));
      light->setCastShadows(l.shadows);
      Ogre::SceneNode* node = scene_->getRootSceneNode()->createChildSceneNode();
      node->attachObject(light);
      node->setPosition(Vector(copy.light_places[i].position));
      node->setDirection(Turn(copy.light_places[i].rotation) * Vector(l.direction),
                         Ogre::Node::TS_WORLD);
    }

    for (const PlacedMesh& placed : copy.meshes) {
      Ogre::MeshPtr mesh = MeshOf(*placed.mesh);
      if (!mesh) continue;
      Ogre::Entity* entity = scene_->createEntity(mesh);
      if (placed.material) entity->setMaterial(MaterialOf(*placed.material, copy));
      entity->setCastShadows(placed.cast_shadows);
      Ogre::SceneNode* node = scene_->getRootSceneNode()->createChildSceneNode();
      node->attachObject(entity);
      node->setPosition(Vector(placed.where.position));
      node->setOrientation(Turn(placed.where.rotation));
      node->setScale(Vector(placed.where.scale));
    }
  }

  double MeasureFrameMs() {
    return FrameMs([this] { root_->renderOneFrame(); });
  }

  void Shoot(const std::string& path) { target_->writeContentsToFile(path); }

  ~BareOgre() {
    meshes_.clear();
    materials_.clear();
    root_.reset();
    log_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

 private:
  // File meshes as OGRE reads them; the shapes the game makes, as their triangles.
  Ogre::MeshPtr MeshOf(const kengine::MeshData& m) {
    auto found = meshes_.find(&m);
    if (found != meshes_.end()) return found->second;
    Ogre::MeshPtr mesh;
    try {
      if (m.shape == kengine::MeshShape::kFile) {
        mesh = Ogre::MeshManager::getSingleton().load(BaseName(m.file), "Bench");
      } else if (!m.indices.empty()) {
        Ogre::ManualObject shape("shape");
        shape.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST, "Bench");
        for (size_t i = 0; i < m.positions.size(); ++i) {
          shape.position(Vector(m.positions[i]));
          shape.normal(i < m.normals.size() ? Vector(m.normals[i]) : Ogre::Vector3::UNIT_Y);
          shape.textureCoord(2 * i + 1 < m.uvs.size() ? m.uvs[2 * i] : 0,
                             2 * i + 1 < m.uvs.size() ? m.uvs[2 * i + 1] : 0);
        }
        for (uint32_t index : m.indices) shape.index(index);
        shape.end();
        mesh = shape.convertToMesh("shape/" + std::to_string(meshes_.size()), "Bench");
      }
    } catch (const Ogre::Exception& e) {
      std::cerr << "bare OGRE: " << e.getDescription() << "\n";
    }
    meshes_[&m] = mesh;
    return mesh;
  }

  Ogre::MaterialPtr MaterialOf(const kengine::MaterialData& m, const SceneCopy& copy) {
    auto found = materials_.find(&m);
    if (found != materials_.end()) return found->second;
    Ogre::MaterialPtr material;
    if (!m.script.empty()) material = Ogre::MaterialManager::getSingleton().getByName(m.script);
    if (!material) {
      material = Ogre::MaterialManager::getSingleton().create(
          "material/" + std::to_string(materials_.size()), "Bench");
      Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
      const Ogre::ColourValue diffuse = Colour(m.diffuse, true);
      if (m.lighting) {
        pass->setDiffuse(diffuse);
        pass->setAmbient(Colour(m.ambient));
        pass->setSpecular(Colour(m.specular));
        pass->setSelfIllumination(Colour(m.emissive));
        pass->setShininess(m.shininess);
      } else {
        pass->setDiffuse(0, 0, 0, diffuse.a);
        pass->setAmbient(0, 0, 0);
        pass->setSelfIllumination(diffuse.r, diffuse.g, diffuse.b);
      }
      if (m.blending == 1) pass->setSceneBlending(Ogre::SBT_ADD);
      if (m.blending == 3) pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
      pass->setDepthWriteEnabled(m.depth_write);
      for (const kengine::MaterialLayer& layer : m.layers) {
        auto file = copy.texture_files.find(layer.texture);
        const std::string name =
            file != copy.texture_files.end() ? BaseName(file->second) : layer.texture_name;
        if (name.empty()) continue;
        Ogre::TextureUnitState* unit = pass->createTextureUnitState(name);
        unit->setTextureScale(m.scale_u != 0 ? 1 / m.scale_u : 1,
                              m.scale_v != 0 ? 1 / m.scale_v : 1);
        const Ogre::TextureFilterOptions filters[] = {Ogre::TFO_NONE, Ogre::TFO_BILINEAR,
                                                      Ogre::TFO_TRILINEAR, Ogre::TFO_ANISOTROPIC};
        unit->setTextureFiltering(filters[std::clamp<int64_t>(m.filtering, 0, 3)]);
        unit->setTextureAnisotropy(static_cast<unsigned>(std::clamp<int64_t>(m.anisotropy, 1, 8)));
      }
      pass->setShadingMode(m.shading == 1   ? Ogre::SO_FLAT
                           : m.shading == 4 ? Ogre::SO_PHONG
                                            : Ogre::SO_GOURAUD);
      pass->setCullingMode(m.culling == 1   ? Ogre::CULL_NONE
                           : m.culling == 3 ? Ogre::CULL_ANTICLOCKWISE
                                            : Ogre::CULL_CLOCKWISE);
      material->load();
    }
    materials_[&m] = material;
    return material;
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Ogre::LogManager> log_;
  std::unique_ptr<Ogre::Root> root_;
  Ogre::RenderWindow* target_ = nullptr;
  Ogre::SceneManager* scene_ = nullptr;
  std::map<const kengine::MeshData*, Ogre::MeshPtr> meshes_;
  std::map<const kengine::MaterialData*, Ogre::MaterialPtr> materials_;
};

void WindowAgainstBareOgre(benchmark::State& state, const std::string& scene) {
  for (auto _ : state) {
    SceneCopy copy;
    std::string error;
    const double window_ms = WindowBackendFrameMs(scene, copy, error);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    double bare_ms = 0;
    {
      BareOgre bare;
      if (!bare.Open(error)) {
        state.SkipWithError(("bare OGRE: " + error).c_str());
        return;
      }
      bare.Build(copy);
      bare_ms = bare.MeasureFrameMs();
      if (!g_shots.empty()) bare.Shoot(g_shots + "/" + scene + "-bare.png");
    }
    state.SetIterationTime(window_ms / 1000.0);
    state.counters["window_ms"] = window_ms;
    state.counters["bare_ogre_ms"] = bare_ms;
    state.counters["ratio"] = bare_ms > 0 ? window_ms / bare_ms : 0;
    state.counters["meshes"] = static_cast<double>(copy.meshes.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--frames=", 9) == 0)
      g_frames = std::max(1, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--shots=", 8) == 0)
      g_shots = std::filesystem::absolute(argv[i] + 8).string();
    else
      args.push_back(argv[i]);
  }
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::cout << "bench_window_frame: skipped: it needs a display (DISPLAY is unset; run it "
                 "under Xvfb, e.g. xvfb-run -s '-screen 0 1024x768x24' build/bench_window_frame)\n";
    return 0;
  }
  if (!g_shots.empty()) std::filesystem::create_directories(g_shots);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  for (const char* scene : kScenes)
    benchmark::RegisterBenchmark(("WindowAgainstBareOgre/" + std::string(scene)).c_str(),
                                 WindowAgainstBareOgre, std::string(scene))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
