// The window backend's frame time and memory against a bare OGRE program drawing the same scene:
// each demo scene is loaded by the game code on the window backend and seen from one overview
// camera; the bare program loads the scene into the engine model too (headless), copies what it
// shows, lets the model go, and draws the same meshes, static geometry, billboards, particle
// systems, lens flares and ribbons with the same materials' textures and colours, lights,
// shadows, fog, screen effects, camera and window size straight through OGRE. Both render as
// fast as they can (no frame cap, no vertical sync), each side in a process of its own, so that
// each side's resident memory is its own. The two last frames are compared pixel by pixel.
//
// Needs a display (Xvfb will do): without DISPLAY it says so and measures nothing.
//   bench_window_frame [--frames=N] [--rounds=N] [--shots=FOLDER] [benchmark options]
// Each round runs the window side, then the bare side; each side's fastest round counts (2).
// Software OpenGL draws on the main thread (LP_NUM_THREADS=0 unless set otherwise).
// --shots writes the last frame of each side as FOLDER/<scene>-window.bmp and -bare.bmp.
#include <Ogre.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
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
#include "platform/engine/math.h"
#include "platform/engine/model.h"
#include "platform/media/decoders.h"
#include "platform/media/media.h"
#include "platform/pixels.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace {

using Clock = std::chrono::steady_clock;
using kengine::EngineKind;
using kengine::MakeHandle;
using kengine::Vec3;

constexpr int kWidth = 800, kHeight = 600;
constexpr int kWarmUpFrames = 20;
constexpr int kBlocks = 5;
constexpr int64_t kMainCamera = 1;
constexpr int64_t kBrightnessEffect = 1;
// A channel further apart than this counts the pixel as different (moving particles aside).
constexpr int kPixelTolerance = 24;

int g_frames = 200;
int g_rounds = 2;
std::string g_shots;
std::filesystem::path g_folder;  // the demo location copy, and the frames handed between sides

const char* const kScenes[] = {"town.scn", "dungeon.scn", "race.scn", "battle_small.scn",
                               "battle_big.scn"};

// Milliseconds a frame takes, on the wall clock and in CPU time of the whole process (the
// software rasterizer's threads included): the frames run in blocks after a warm-up, and the
// fastest block counts, so that other work on a shared machine lands in the figures as little as
// it can. The CPU time is the steadier figure on a busy machine.
struct FrameCost {
  double wall_ms = 0, cpu_ms = 0;
};

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <typename Frame>
FrameCost FrameMs(Frame frame) {
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  const int per_block = std::max(1, g_frames / kBlocks);
  FrameCost best;
  for (int block = 0; block < kBlocks; ++block) {
    const auto start = Clock::now();
    const double cpu_start = CpuMs();
    for (int i = 0; i < per_block; ++i) frame();
    const double cpu = (CpuMs() - cpu_start) / per_block;
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / per_block;
    if (block == 0 || ms < best.wall_ms) best.wall_ms = ms;
    if (block == 0 || cpu < best.cpu_ms) best.cpu_ms = cpu;
  }
  return best;
}

// The process's resident memory in MiB.
double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// What a side hands back to the benchmark through its pipe.
struct SideResult {
  FrameCost frame;
  double resident_mib = 0;
  double shown[8] = {};  // what the scene holds (bare side): see CountShown
  char error[200] = {};
};

void SetError(SideResult& result, const std::string& error) {
  std::snprintf(result.error, sizeof result.error, "%s", error.c_str());
}

// The frame's pixels as RGBA rows, top to bottom, for the comparison.
std::filesystem::path FramePath(const std::string& scene, const char* side) {
  return g_folder / (scene + "-" + side + ".rgba");
}

void KeepFrame(const std::string& scene, const char* side, const std::vector<uint8_t>& rgba) {
  std::ofstream(FramePath(scene, side), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
  if (g_shots.empty()) return;
  // The same 24-bit BMP writer for both sides.
  const std::string bmp = EncodeBmp24(kWidth, kHeight, rgba);
  std::ofstream(g_shots + "/" + scene + "-" + side + ".bmp", std::ios::binary | std::ios::trunc)
      .write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
}

// Mean difference of the channels (0..255) and the share of pixels apart by more than the
// tolerance in some channel, in percent; negative when a frame is missing.
void CompareFrames(const std::string& scene, double& mean, double& apart) {
  auto read = [&](const char* side) {
    std::ifstream in(FramePath(scene, side), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  const std::vector<uint8_t> a = read("window"), b = read("bare");
  mean = apart = -1;
  if (a.size() != size_t(kWidth) * kHeight * 4 || a.size() != b.size()) return;
  double sum = 0;
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int(a[i + c]) - int(b[i + c]));
      sum += d;
      most = std::max(most, d);
    }
    if (most > kPixelTolerance) ++differ;
  }
  mean = sum / (a.size() / 4 * 3);
  apart = 100.0 * static_cast<double>(differ) / static_cast<double>(a.size() / 4);
}

// Runs one side in a child process and returns what it handed back.
template <typename Side>
SideResult RunSide(Side side) {
  SideResult result;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    SetError(result, "no pipe");
    return result;
  }
  std::cout.flush();
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    SideResult mine = side();
    ssize_t written = write(pipe_ends[1], &mine, sizeof mine);
    // Nothing of the side needs tearing down: the process ends here.
    _exit(written == sizeof mine ? 0 : 1);
  }
  close(pipe_ends[1]);
  ssize_t got = child > 0 ? read(pipe_ends[0], &result, sizeof result) : 0;
  close(pipe_ends[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  if (got != sizeof result) SetError(result, "the side ended without a result");
  return result;
}

// --- the scene as the game loads it ------------------------------------------------------------

// A copy of the demo location to work in.
void MakeDemoFolder() {
  g_folder =
      std::filesystem::temp_directory_path() / ("kestrov-bench-window-" + std::to_string(getpid()));
  std::filesystem::remove_all(g_folder);
  std::filesystem::create_directories(g_folder);
  for (const char* folder : {"data", "resources"})
    std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, g_folder / folder,
                          std::filesystem::copy_options::recursive);
}

// One camera for both sides: above the middle of the scene's shown objects and its static
// geometry, looking down at it. The farthest tenth of the objects on each side is left out of
// the extent, so that a lone far object does not leave the place a speck.
void PlaceOverviewCamera() {
  const kengine::EngineModel& model = kengine::engine_model();
  std::vector<Vec3> at;
  for (const auto& [number, e] : model.entities)
    if (!e.hidden && e.mesh)
      at.push_back(kengine::world_transform(MakeHandle(EngineKind::kEntity, number)).position);
  for (const auto& [number, s] : model.static_geometry)
    for (const kengine::StaticGeometryPiece& piece : s.pieces) at.push_back(piece.position);
  Vec3 low{}, high{};
  if (!at.empty()) {
    auto spread = [&at](float Vec3::*axis, float& from, float& to) {
      std::vector<float> values;
      for (const Vec3& p : at) values.push_back(p.*axis);
      std::sort(values.begin(), values.end());
      from = values[values.size() / 10];
      to = values[values.size() - 1 - values.size() / 10];
    };
    spread(&Vec3::x, low.x, high.x);
    spread(&Vec3::y, low.y, high.y);
    spread(&Vec3::z, low.z, high.z);
  }
  const Vec3 centre = (low + high) * 0.5f;
  const float reach = std::max({high.x - low.x, high.z - low.z, 20.0f}) * 0.5f;
  MoveCamera2(kMainCamera, centre.x, centre.y + reach * 0.9f, centre.z + reach * 1.3f, kSpaceWorld);
  CameraLookAt(kMainCamera, centre.x, centre.y, centre.z);
}

// What the start-up and the game start make of the scene, as far as the picture goes: the main
// camera, the configured shadows and the brightness effect on the camera. False when the screen
// did not open.
bool LoadScene(const std::string& scene, bool headless) {
  std::filesystem::current_path(g_folder);
  RunOptions options;
  options.headless = headless;
  if (!headless) set_window_backend_factory(make_window_backend);
  platform_start(options);
  if (backend().IsHeadless() != headless) return false;
  media_release();
  kengine::engine_model_reset();
  ResetGameState();
  if (sprite_system_start() != 1 || window_open_main(kWidth, kHeight, "bench") != 1 ||
      screen_open_windowed(0, 0, 0, kWidth, kHeight, 0, kFlipNone) != 1)
    return false;
  window_show(0);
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
  return true;
}

// --- the window backend ----------------------------------------------------------------------

// A frame of the window backend: the model's render (physics off), the mirror and OGRE's render
// into the frame, and the flip.
SideResult WindowSide(const std::string& scene) {
  SideResult result;
  memory_prefer_large_pages();  // as the program's main does first
  if (!LoadScene(scene, false)) {
    SetError(result, "the window backend did not start");
    return result;
  }
  result.frame = FrameMs([] {
    RenderWorld();
    screen_flip();
  });
  result.resident_mib = ResidentMiB();
  PixelTarget frame;
  if (backend().CaptureScreen(0, 0, 0, kWidth, kHeight, frame))
    KeepFrame(scene, "window", frame.rgba);
  return result;
}

// --- what the bare program draws, copied from the model once the game loaded the scene ---------

struct Placed {
  std::shared_ptr<kengine::MeshData> mesh;
  std::shared_ptr<kengine::MaterialData> material;  // null: the mesh file's own materials
  kengine::WorldTransform where;
  bool cast_shadows = true;
};

struct StaticCopy {
  Vec3 region;
  bool cast_shadows = false;
  std::vector<kengine::StaticGeometryPiece> pieces;
};

struct BillboardCopy {
  kengine::BillboardGroupRecord record;
  kengine::WorldTransform where;
};

struct EmitterCopy {
  kengine::ParticleEmitterRecord record;
  kengine::WorldTransform where;
};

struct EffectCopy {
  kengine::EffectRecord record;
  kengine::WorldTransform at;  // where the flare stands or the ribbon's node is
};

struct SceneCopy {
  std::vector<std::string> locations;
  std::map<int64_t, std::string> texture_files;
  std::map<int64_t, PixelTarget> texture_pixels;  // textures the game drew
  std::vector<Placed> meshes;
  std::vector<StaticCopy> statics;
  std::vector<BillboardCopy> billboards;
  std::vector<EmitterCopy> emitters;
  std::vector<EffectCopy> effects;
  std::vector<kengine::LightRecord> lights;
  std::vector<kengine::WorldTransform> light_places;
  kengine::CameraRecord camera;
  kengine::WorldTransform camera_place;
  kengine::SceneSettings settings;
};

SceneCopy CaptureScene() {
  const kengine::EngineModel& model = kengine::engine_model();
  SceneCopy copy;
  for (const kengine::ResourceLocation& l : model.locations)
    if (l.kind == 0) copy.locations.push_back(l.path);
  for (const auto& [number, t] : model.textures)
    if (t.source == kengine::TextureSource::kFile)
      copy.texture_files[number] = t.file;
    else if (t.width > 0 && t.height > 0 && t.rgba.size() == size_t(t.width) * t.height * 4)
      copy.texture_pixels[number] = t;
  for (const auto& [number, e] : model.entities)
    if (!e.hidden && e.mesh)
      copy.meshes.push_back({e.mesh, e.material ? e.material : e.mesh->material,
                             kengine::world_transform(MakeHandle(EngineKind::kEntity, number)),
                             e.cast_shadows});
  for (const auto& [number, n] : model.nodes)
    for (const auto& mesh : n.meshes)
      if (mesh)
        copy.meshes.push_back({mesh, mesh->material,
                               kengine::world_transform(MakeHandle(EngineKind::kNode, number))});
  for (const auto& [number, s] : model.static_geometry)
    if (s.built) copy.statics.push_back({s.region, s.cast_shadows, s.pieces});
  for (const auto& [number, b] : model.billboard_groups)
    if (!b.hidden)
      copy.billboards.push_back(
          {b, kengine::world_transform(MakeHandle(EngineKind::kBillboardGroup, number))});
  for (const auto& [number, e] : model.emitters)
    if (!e.hidden)
      copy.emitters.push_back(
          {e, kengine::world_transform(MakeHandle(EngineKind::kParticleEmitter, number))});
  for (const auto& [number, e] : model.effects)
    if (e.kind != kengine::EffectKind::kCompositor ||
        e.camera == MakeHandle(EngineKind::kCamera, kMainCamera))
      copy.effects.push_back({e, kengine::world_transform(e.node)});
  for (const auto& [number, l] : model.lights) {
    if (l.hidden) continue;
    copy.lights.push_back(l);
    copy.light_places.push_back(kengine::world_transform(MakeHandle(EngineKind::kLight, number)));
  }
  copy.camera = model.cameras.at(kMainCamera);
  copy.camera_place = kengine::world_transform(MakeHandle(EngineKind::kCamera, kMainCamera));
  copy.settings = model.scene;
  return copy;
}

// What the scene holds, as counters: shown meshes, static pieces, billboards, particle systems,
// effects, lights.
void CountShown(const SceneCopy& copy, SideResult& result) {
  size_t pieces = 0, billboards = 0;
  for (const StaticCopy& s : copy.statics) pieces += s.pieces.size();
  for (const BillboardCopy& b : copy.billboards) billboards += b.record.billboards.size();
  const size_t counts[] = {copy.meshes.size(),  pieces,
                           billboards,          copy.emitters.size(),
                           copy.effects.size(), copy.lights.size()};
  std::copy(std::begin(counts), std::end(counts), result.shown);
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

// Sets a compositor's named constants before each of its material renders.
class CompositorValues : public Ogre::CompositorInstance::Listener {
 public:
  explicit CompositorValues(std::vector<kengine::CompositorParameter> values)
      : values_(std::move(values)) {}
  void notifyMaterialRender(Ogre::uint32, Ogre::MaterialPtr& material) override {
    for (const kengine::CompositorParameter& p : values_) {
      if (p.technique < 0 || p.technique >= material->getNumTechniques()) continue;
      Ogre::Technique* t = material->getTechnique(static_cast<unsigned short>(p.technique));
      if (p.pass < 0 || p.pass >= t->getNumPasses()) continue;
      Ogre::Pass* pass = t->getPass(static_cast<unsigned short>(p.pass));
      if (!pass->hasFragmentProgram()) continue;
      Ogre::GpuProgramParametersSharedPtr params = pass->getFragmentProgramParameters();
      if (!params->_findNamedConstantDefinition(p.name)) continue;
      if (p.type == 7)
        params->setNamedConstant(p.name,
                                 Ogre::Vector4(p.values[0], p.values[1], p.values[2], p.values[3]));
      else
        params->setNamedConstant(p.name, p.values[0]);
    }
  }

 private:
  std::vector<kengine::CompositorParameter> values_;
};

class BareOgre {
 public:
  bool Open(std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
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
    // Software rasterizers filter anisotropically without a bound on the samples: the game
    // filters such textures trilinearly there, and so does this side.
    const Ogre::RenderSystemCapabilities* caps = root_->getRenderSystem()->getCapabilities();
    anisotropy_unbounded_ = caps && caps->getDeviceName().find("llvmpipe") != std::string::npos;
    scene_ = root_->createSceneManager();
    return true;
  }

  void Build(const SceneCopy& copy) {
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(std::string(KESTROV_OGRE_MEDIA_DIR) + "/ShadowVolume", "FileSystem",
                               Ogre::RGN_INTERNAL);
    groups.initialiseResourceGroup(Ogre::RGN_INTERNAL);
    // As the window backend does: the shadow volume programs, ready before the first frame.
    for (const char* name :
         {"Ogre/ShadowBlendVP", "Ogre/ShadowBlendFP", "Ogre/ShadowExtrudePointLight",
          "Ogre/ShadowExtrudeDirLight", "Ogre/ShadowExtrudePointLightFinite",
          "Ogre/ShadowExtrudeDirLightFinite"})
      if (Ogre::GpuProgramPtr program =
              Ogre::GpuProgramManager::getSingleton().getByName(name, Ogre::RGN_INTERNAL))
        program->load();
    groups.createResourceGroup("Bench");
    for (const std::string& path : copy.locations)
      groups.addResourceLocation(path, "FileSystem", "Bench", true);
    groups.initialiseResourceGroup("Bench");

    Ogre::Camera* camera = scene_->createCamera("camera");
    Ogre::SceneNode* eye = NewNode(copy.camera_place);
    eye->attachObject(camera);
    camera->setNearClipDistance(std::max(copy.camera.near_clip, 0.01f));
    camera->setFarClipDistance(std::max(copy.camera.far_clip, copy.camera.near_clip + 0.01f));
    camera->setFOVy(Ogre::Degree(copy.camera.fov));
    camera->setAutoAspectRatio(true);
    Ogre::Viewport* viewport = target_->addViewport(camera);
    viewport->setBackgroundColour(Colour(copy.camera.back_colour));
    viewport->setOverlaysEnabled(false);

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

    for (size_t i = 0; i < copy.lights.size(); ++i) AddLight(copy.lights[i], copy.light_places[i]);

    for (const Placed& placed : copy.meshes) {
      Ogre::Entity* entity = EntityOf(placed.mesh, placed.material, copy);
      if (!entity) continue;
      entity->setCastShadows(placed.cast_shadows);
      NewNode(placed.where)->attachObject(entity);
    }
    for (const StaticCopy& s : copy.statics) AddStaticGeometry(s, copy);
    for (const BillboardCopy& b : copy.billboards) AddBillboards(b, copy);
    for (const EmitterCopy& e : copy.emitters) AddParticles(e);
    for (const EffectCopy& e : copy.effects) AddEffect(e, viewport, copy);
  }

  FrameCost MeasureFrameMs() {
    return FrameMs([this] { root_->renderOneFrame(); });
  }

  std::vector<uint8_t> Frame() {
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    target_->copyContentsToMemory(
        Ogre::Box(0, 0, kWidth, kHeight),
        Ogre::PixelBox(kWidth, kHeight, 1, Ogre::PF_BYTE_RGBA, rgba.data()));
    return rgba;
  }

 private:
  Ogre::SceneNode* NewNode(const kengine::WorldTransform& where) {
    Ogre::SceneNode* node = scene_->getRootSceneNode()->createChildSceneNode();
    node->setPosition(Vector(where.position));
    node->setOrientation(Turn(where.rotation));
    node->setScale(Vector(where.scale));
    return node;
  }

  void AddLight(const kengine::LightRecord& l, const kengine::WorldTransform& where) {
    Ogre::Light* light = scene_->createLight();
    switch (l.kind) {
      case kengine::LightKind::kDirectional:
        light->setType(Ogre::Light::LT_DIRECTIONAL);
        break;
      case kengine::LightKind::kSpot:
        light->setType(Ogre::Light::LT_SPOTLIGHT);
        light->setSpotlightRange(Ogre::Degree(l.spot_inner), Ogre::Degree(l.spot_outer),
                                 l.spot_falloff);
        break;
      default:
        light->setType(Ogre::Light::LT_POINT);
        break;
    }
    light->setDiffuseColour(Colour(l.diffuse));
    light->setSpecularColour(Colour(l.specular));
    if (l.range > 0) {
      const float strength = std::max(l.strength, 0.0f);
      light->setAttenuation(l.range, 1.0f, 4.5f * strength / l.range,
                            75.0f * strength / (l.range * l.range));
    }
    light->setCastShadows(l.shadows);
    Ogre::SceneNode* node = scene_->getRootSceneNode()->createChildSceneNode();
    node->attachObject(light);
    node->setPosition(Vector(where.position));
    const Ogre::Vector3 direction = Vector(kengine::Rotate(where.rotation, l.direction));
    node->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(direction));
  }

  Ogre::Entity* EntityOf(const std::shared_ptr<kengine::MeshData>& data,
                         const std::shared_ptr<kengine::MaterialData>& material,
                         const SceneCopy& copy) {
    Ogre::MeshPtr mesh = MeshOf(*data);
    if (!mesh) return nullptr;
    Ogre::Entity* entity = scene_->createEntity(mesh);
    if (material) entity->setMaterial(MaterialOf(*material, copy));
    return entity;
  }

  void AddStaticGeometry(const StaticCopy& s, const SceneCopy& copy) {
    Ogre::StaticGeometry* geometry =
        scene_->createStaticGeometry("static/" + std::to_string(++made_));
    auto side = [](float v) { return v > 0 ? v : 1000.0f; };
    geometry->setRegionDimensions({side(s.region.x), side(s.region.y), side(s.region.z)});
    geometry->setCastShadows(s.cast_shadows);
    std::vector<Ogre::Entity*> pieces;
    for (const kengine::StaticGeometryPiece& piece : s.pieces) {
      Ogre::Entity* entity =
          EntityOf(piece.mesh, piece.material ? piece.material : piece.mesh->material, copy);
      if (!entity) continue;
      pieces.push_back(entity);
      const kengine::Quat turn =
          kengine::QuatFromEuler(piece.rotation.x, piece.rotation.y, piece.rotation.z);
      geometry->addEntity(entity, Vector(piece.position), Turn(turn), Vector(piece.scale));
    }
    geometry->build();
    for (Ogre::Entity* entity : pieces) scene_->destroyEntity(entity);
  }

  void AddBillboards(const BillboardCopy& b, const SceneCopy& copy) {
    Ogre::BillboardSet* set = scene_->createBillboardSet(
        static_cast<unsigned>(std::max<size_t>(b.record.billboards.size(), 1)));
    set->setMaterial(b.record.material
                         ? MaterialOf(*b.record.material, copy)
                         : Ogre::MaterialManager::getSingleton().getByName("BaseWhiteNoLighting"));
    set->setDefaultDimensions(b.record.width, b.record.height);
    for (const kengine::Billboard& one : b.record.billboards)
      set->createBillboard(Vector(one.position))->setDimensions(one.width, one.height);
    NewNode(b.where)->attachObject(set);
  }

  void AddParticles(const EmitterCopy& e) {
    try {
      Ogre::ParticleSystem* system =
          scene_->createParticleSystem("particles/" + std::to_string(++made_), e.record.script);
      system->setEmitting(!e.record.disabled);
      for (unsigned short i = 0; i < system->getNumEmitters(); ++i) {
        Ogre::ParticleEmitter* emitter = system->getEmitter(i);
        if (e.record.has_direction && kengine::Length(e.record.direction) > 0)
          emitter->setDirection(Vector(kengine::Normalized(e.record.direction)));
        if (e.record.has_velocity)
          emitter->setParticleVelocity(e.record.velocity_min, e.record.velocity_max);
      }
      NewNode(e.where)->attachObject(system);
    } catch (const Ogre::Exception& error) {
      std::cerr << "bare OGRE: " << error.getDescription() << "\n";
    }
  }

  void AddEffect(const EffectCopy& e, Ogre::Viewport* viewport, const SceneCopy& copy) {
    const kengine::EffectRecord& r = e.record;
    if (r.kind == kengine::EffectKind::kCompositor) {
      Ogre::CompositorInstance* compositor =
          Ogre::CompositorManager::getSingleton().addCompositor(viewport, r.compositor);
      if (!compositor) return;
      compositor->setEnabled(true);
      listeners_.push_back(std::make_unique<CompositorValues>(r.parameters));
      compositor->addListener(listeners_.back().get());
    } else if (r.kind == kengine::EffectKind::kLensFlare) {
      Ogre::BillboardSet* flare = scene_->createBillboardSet(1);
      flare->createBillboard(Ogre::Vector3::ZERO);
      if (r.burst_material) flare->setMaterial(MaterialOf(*r.burst_material, copy));
      flare->setDefaultDimensions(r.burst_size, r.burst_size);
      Ogre::SceneNode* node = scene_->getRootSceneNode()->createChildSceneNode();
      node->setPosition(Vector(e.at.position));
      node->attachObject(flare);
    } else {
      Ogre::RibbonTrail* ribbon = scene_->createRibbonTrail();
      ribbon->setNumberOfChains(static_cast<size_t>(r.chains));
      ribbon->setMaxChainElements(static_cast<size_t>(r.elements));
      ribbon->setTrailLength(r.length);
      if (r.material) ribbon->setMaterialName(MaterialOf(*r.material, copy)->getName());
      for (size_t i = 0; i < r.chain_values.size(); ++i) {
        const kengine::RibbonChain& c = r.chain_values[i];
        auto raw = [](int64_t colour) {
          auto channel = [colour](int shift) {
            return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
          };
          return Ogre::ColourValue(channel(0), channel(8), channel(16), channel(24));
        };
        ribbon->setInitialColour(i, raw(c.colour));
        ribbon->setColourChange(i, raw(c.fade_colour));
        ribbon->setInitialWidth(i, c.width);
        ribbon->setWidthChange(i, c.fade_width);
      }
      scene_->getRootSceneNode()->createChildSceneNode()->attachObject(ribbon);
      if (r.node != 0) ribbon->addNode(NewNode(e.at));
    }
  }

  // File meshes as OGRE reads them; the shapes the game makes, as their triangles.
  Ogre::MeshPtr MeshOf(const kengine::MeshData& m) {
    auto found = meshes_.find(m.serial);
    if (found != meshes_.end()) return found->second;
    Ogre::MeshPtr mesh;
    try {
      if (m.shape == kengine::MeshShape::kFile) {
        mesh = Ogre::MeshManager::getSingleton().load(BaseName(m.file), "Bench");
        // OGRE builds no edge lists for the meshes it reads: stencil shadows need them.
        if (scene_->isShadowTechniqueStencilBased() && !mesh->isEdgeListBuilt())
          mesh->buildEdgeList();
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
        mesh = shape.convertToMesh("shape/" + std::to_string(m.serial), "Bench");
      }
    } catch (const Ogre::Exception& e) {
      std::cerr << "bare OGRE: " << e.getDescription() << "\n";
    }
    meshes_[m.serial] = mesh;
    return mesh;
  }

  // A texture the game drew, uploaded from its pixels; null for any other.
  Ogre::TexturePtr DrawnTexture(int64_t number, const SceneCopy& copy) {
    auto pixels = copy.texture_pixels.find(number);
    if (pixels == copy.texture_pixels.end()) return {};
    const PixelTarget& p = pixels->second;
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        "drawn/" + std::to_string(number), "Bench", Ogre::TEX_TYPE_2D,
        static_cast<uint32_t>(p.width), static_cast<uint32_t>(p.height), Ogre::MIP_UNLIMITED,
        Ogre::PF_BYTE_RGBA, Ogre::TU_DEFAULT | Ogre::TU_AUTOMIPMAP);
    texture->getBuffer()->blitFromMemory(
        Ogre::PixelBox(static_cast<uint32_t>(p.width), static_cast<uint32_t>(p.height), 1,
                       Ogre::PF_BYTE_RGBA, const_cast<uint8_t*>(p.rgba.data())));
    return texture;
  }

  Ogre::MaterialPtr MaterialOf(const kengine::MaterialData& m, const SceneCopy& copy) {
    auto found = materials_.find(m.serial);
    if (found != materials_.end()) return found->second;
    Ogre::MaterialPtr material;
    if (!m.script.empty()) material = Ogre::MaterialManager::getSingleton().getByName(m.script);
    if (!material) {
      material = Ogre::MaterialManager::getSingleton().create(
          "material/" + std::to_string(m.serial), "Bench");
      Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
      const Ogre::ColourValue diffuse = Colour(m.diffuse, true);
      material->setReceiveShadows(m.lighting);
      if (m.lighting) {
        pass->setDiffuse(diffuse);
        pass->setAmbient(Colour(m.ambient));
        pass->setSpecular(Colour(m.specular));
        pass->setSelfIllumination(Colour(m.emissive));
        pass->setShininess(m.shininess);
      } else {
        pass->setDiffuse(0, 0, 0, diffuse.a);
        pass->setAmbient(0, 0, 0);
        pass->setSpecular(0, 0, 0, 1);
        pass->setSelfIllumination(diffuse.r, diffuse.g, diffuse.b);
      }
      if (m.blending == 1) pass->setSceneBlending(Ogre::SBT_ADD);
      if (m.blending == 3) pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
      if (m.blending == 4) pass->setSceneBlending(Ogre::SBT_TRANSPARENT_COLOUR);
      pass->setDepthWriteEnabled(m.depth_write);
      const int64_t filtering = m.filtering == 3 && anisotropy_unbounded_ ? 2 : m.filtering;
      for (const kengine::MaterialLayer& layer : m.layers) {
        auto file = copy.texture_files.find(layer.texture);
        const std::string name =
            file != copy.texture_files.end() ? BaseName(file->second) : layer.texture_name;
        Ogre::TexturePtr drawn = DrawnTexture(layer.texture, copy);
        if (name.empty() && !drawn) continue;
        Ogre::TextureUnitState* unit =
            drawn ? pass->createTextureUnitState() : pass->createTextureUnitState(name);
        if (drawn) unit->setTexture(drawn);
        if (pass->getNumTextureUnitStates() > 1)
          unit->setColourOperation(layer.blend == 0   ? Ogre::LBO_REPLACE
                                   : layer.blend == 1 ? Ogre::LBO_ADD
                                   : layer.blend == 3 ? Ogre::LBO_ALPHA_BLEND
                                                      : Ogre::LBO_MODULATE);
        if (layer.scroll_u != 0 || layer.scroll_v != 0)
          unit->setScrollAnimation(layer.scroll_u, layer.scroll_v);
        unit->setTextureScroll(layer.offset_u, layer.offset_v);
        unit->setTextureRotate(Ogre::Degree(layer.rotation));
        unit->setTextureScale(m.scale_u != 0 ? 1 / m.scale_u : 1,
                              m.scale_v != 0 ? 1 / m.scale_v : 1);
        const Ogre::TextureFilterOptions filters[] = {Ogre::TFO_NONE, Ogre::TFO_BILINEAR,
                                                      Ogre::TFO_TRILINEAR, Ogre::TFO_ANISOTROPIC};
        unit->setTextureFiltering(filters[std::clamp<int64_t>(filtering, 0, 3)]);
        if (filtering == 3)
          unit->setTextureAnisotropy(
              static_cast<unsigned>(std::clamp<int64_t>(m.anisotropy, 1, 8)));
      }
      pass->setShadingMode(m.shading == 1   ? Ogre::SO_FLAT
                           : m.shading == 4 ? Ogre::SO_PHONG
                                            : Ogre::SO_GOURAUD);
      pass->setCullingMode(m.culling == 1   ? Ogre::CULL_NONE
                           : m.culling == 3 ? Ogre::CULL_ANTICLOCKWISE
                                            : Ogre::CULL_CLOCKWISE);
      material->load();
    }
    materials_[m.serial] = material;
    return material;
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Ogre::LogManager> log_;
  std::unique_ptr<Ogre::Root> root_;
  Ogre::RenderWindow* target_ = nullptr;
  Ogre::SceneManager* scene_ = nullptr;
  bool anisotropy_unbounded_ = false;
  int made_ = 0;
  std::map<uint64_t, Ogre::MeshPtr> meshes_;
  std::map<uint64_t, Ogre::MaterialPtr> materials_;
  std::vector<std::unique_ptr<CompositorValues>> listeners_;
};

// The bare side: the scene loaded headless and copied, the model and the media let go, then the
// copy drawn by OGRE alone.
SideResult BareSide(const std::string& scene) {
  SideResult result;
  if (!LoadScene(scene, true)) {
    SetError(result, "the headless backend did not start");
    return result;
  }
  auto copy = std::make_unique<SceneCopy>(CaptureScene());
  CountShown(*copy, result);
  media_release();
  kengine::engine_model_reset();
  ResetGameState();
  std::string error;
  // Lives until the process ends (RunSide): OGRE's teardown is no part of the figures.
  auto* bare = new BareOgre;
  if (!bare->Open(error)) {
    SetError(result, "bare OGRE: " + error);
    return result;
  }
  bare->Build(*copy);
  copy.reset();
  malloc_trim(0);
  result.frame = bare->MeasureFrameMs();
  result.resident_mib = ResidentMiB();
  KeepFrame(scene, "bare", bare->Frame());
  return result;
}

// The fastest of a side's rounds, each figure on its own.
void Keep(const SideResult& round, bool first, SideResult& best) {
  if (first) {
    best = round;
    return;
  }
  best.frame.wall_ms = std::min(best.frame.wall_ms, round.frame.wall_ms);
  best.frame.cpu_ms = std::min(best.frame.cpu_ms, round.frame.cpu_ms);
  best.resident_mib = std::min(best.resident_mib, round.resident_mib);
}

void WindowAgainstBareOgre(benchmark::State& state, const std::string& scene) {
  for (auto _ : state) {
    SideResult window, bare;
    for (int round = 0; round < g_rounds; ++round) {
      const SideResult w = RunSide([&scene] { return WindowSide(scene); });
      const SideResult b = RunSide([&scene] { return BareSide(scene); });
      for (const SideResult* side : {&w, &b})
        if (side->error[0]) {
          state.SkipWithError(side->error);
          return;
        }
      Keep(w, round == 0, window);
      Keep(b, round == 0, bare);
    }
    double mean = 0, apart = 0;
    CompareFrames(scene, mean, apart);
    state.SetIterationTime(window.frame.wall_ms / 1000.0);
    state.counters["window_ms"] = window.frame.wall_ms;
    state.counters["bare_ogre_ms"] = bare.frame.wall_ms;
    state.counters["ratio"] =
        bare.frame.wall_ms > 0 ? window.frame.wall_ms / bare.frame.wall_ms : 0;
    state.counters["window_cpu_ms"] = window.frame.cpu_ms;
    state.counters["bare_ogre_cpu_ms"] = bare.frame.cpu_ms;
    state.counters["cpu_ratio"] =
        bare.frame.cpu_ms > 0 ? window.frame.cpu_ms / bare.frame.cpu_ms : 0;
    state.counters["window_mib"] = window.resident_mib;
    state.counters["bare_ogre_mib"] = bare.resident_mib;
    state.counters["memory_ratio"] =
        bare.resident_mib > 0 ? window.resident_mib / bare.resident_mib : 0;
    state.counters["pixel_diff"] = mean;
    state.counters["pixels_apart_pct"] = apart;
    const char* const shown[] = {"meshes",           "static_pieces", "billboards",
                                 "particle_systems", "effects",       "lights"};
    for (size_t i = 0; i < std::size(shown); ++i) state.counters[shown[i]] = bare.shown[i];
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--frames=", 9) == 0)
      g_frames = std::max(1, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
      g_rounds = std::max(1, std::atoi(argv[i] + 9));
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
  // Software OpenGL (Mesa's llvmpipe) rasterizes on the drawing thread: the frame's wall time is
  // then its work, not how its threads met the other work on a shared machine. A display with a
  // GPU of its own ignores this.
  setenv("LP_NUM_THREADS", "0", 0);
  if (!g_shots.empty()) std::filesystem::create_directories(g_shots);
  MakeDemoFolder();
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  for (const char* scene : kScenes)
    benchmark::RegisterBenchmark(("WindowAgainstBareOgre/" + std::string(scene)).c_str(),
                                 WindowAgainstBareOgre, std::string(scene))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(g_folder);
  return 0;
}
