// The frame a player sees against a bare OGRE program drawing the same frame. The game side starts
// the demo location as the program does (the game started, the HUD drawn, the game's camera, a
// 1024 x 768 window) and times whole passes of the frame loop; it then writes what its last frame
// showed (frame_copy.h): meshes, static geometry, billboards, particle systems, effects, lights,
// camera, scene settings and the sprites over the 3D view. The bare side is a program of its own
// (bench_window_bare) started fresh for each round: it never loaded the game, so its frame time and
// its memory, the peak included, are OGRE's and SDL's alone. The two last frames are compared
// pixel by pixel.
//
// Needs a display (Xvfb will do): without DISPLAY it says so and measures nothing.
//   bench_window_frame [--frames=N] [--rounds=N] [--shots=FOLDER] [benchmark options]
// Each round runs the game side, then the bare side; each side's fastest round counts (2).
// Software OpenGL draws on the main thread (LP_NUM_THREADS=0 unless set otherwise).
// --shots writes the last frame of each side as FOLDER/<scene>-window.bmp and -bare.bmp.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "core/number_pools.h"
#include "defs/launch.h"
#include "game/frame_loop.h"
#include "platform/backend.h"
#include "platform/engine/model.h"
#include "platform/media/decoders.h"
#include "platform/media/sprites.h"
#include "platform/pixels.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "support/demo_start.h"
#include "window/frame_copy.h"
#include "window/process_figures.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using kengine::EngineKind;
using kengine::MakeHandle;
namespace fc = frame_copy;

constexpr int kWidth = 1024, kHeight = 768;
// Passes before the timing: the start's fades and the first uploads are over by then.
constexpr int kWarmUpFrames = 120;
constexpr int kBlocks = 5;
// A channel further apart than this counts the pixel as different (moving particles aside).
constexpr int kPixelTolerance = 24;

int g_frames = 200;
int g_rounds = 2;
std::string g_shots;
std::filesystem::path g_folder;  // the demo location copies, and the frames handed between sides

const char* const kScenes[] = {"town.scn", "dungeon.scn", "battle_big.scn"};

// Milliseconds a frame takes, on the wall clock and in CPU time of the whole process (the
// software rasterizer's threads included): the frames run in blocks, and the fastest block
// counts, so that other work on a shared machine lands in the figures as little as it can.
struct FrameCost {
  double wall_ms = 0, cpu_ms = 0;
};

template <typename Frame>
FrameCost FrameMs(Frame frame) {
  const int per_block = std::max(1, g_frames / kBlocks);
  FrameCost best;
  for (int block = 0; block < kBlocks; ++block) {
    const auto start = Clock::now();
    const double cpu_start = ProcessCpuMs();
    for (int i = 0; i < per_block; ++i) frame();
    const double cpu = (ProcessCpuMs() - cpu_start) / per_block;
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / per_block;
    if (block == 0 || ms < best.wall_ms) best.wall_ms = ms;
    if (block == 0 || cpu < best.cpu_ms) best.cpu_ms = cpu;
  }
  return best;
}

// What a side hands back.
struct SideResult {
  FrameCost frame;
  double resident_mib = 0, peak_mib = 0;
  double shown[7] = {};  // bare side: what it draws, see kShown
  char error[200] = {};
};

const char* const kShown[] = {"meshes",  "static_pieces", "billboards", "particle_systems",
                              "effects", "lights",        "sprites"};

void SetError(SideResult& result, const std::string& error) {
  std::snprintf(result.error, sizeof result.error, "%s", error.c_str());
}

std::string Prefix(const std::string& scene, const char* side) {
  return (g_folder / (scene + "-" + side)).string();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Mean difference of the channels (0..255) and the share of pixels apart by more than the
// tolerance in some channel, in percent; negative when a frame is missing. --shots writes both
// frames with the same 24-bit BMP writer.
void CompareFrames(const std::string& scene, double& mean, double& apart) {
  const std::vector<uint8_t> a = ReadBytes(Prefix(scene, "window") + ".rgba"),
                             b = ReadBytes(Prefix(scene, "bare") + ".rgba");
  mean = apart = -1;
  const size_t size = size_t(kWidth) * kHeight * 4;
  if (!g_shots.empty())
    for (const auto& [side, rgba] : {std::pair{"window", &a}, std::pair{"bare", &b}})
      if (rgba->size() == size) {
        const std::string bmp = EncodeBmp24(kWidth, kHeight, *rgba);
        std::ofstream(g_shots + "/" + scene + "-" + side + ".bmp", std::ios::binary)
            .write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
      }
  if (a.size() != size || a.size() != b.size()) return;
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
  mean = sum / static_cast<double>(a.size() / 4 * 3);
  apart = 100.0 * static_cast<double>(differ) / static_cast<double>(a.size() / 4);
}

// --- what the game's last frame showed, as plain values ------------------------------------------

class FrameWriter {
 public:
  fc::Frame Copy() {
    const kengine::EngineModel& model = kengine::engine_model();
    frame_.width = kWidth;
    frame_.height = kHeight;
    for (const kengine::ResourceLocation& l : model.locations)
      if (l.kind == 0) frame_.locations.push_back(std::filesystem::absolute(l.path).string());
    for (const auto& [number, e] : model.entities)
      if (!e.hidden && e.mesh) {
        fc::Placed placed{Mesh(*e.mesh),
                          Material(e.material ? e.material : e.mesh->material),
                          Place(MakeHandle(EngineKind::kEntity, number)),
                          e.cast_shadows,
                          {}};
        for (const kengine::AnimationState& a : e.animations)
          if (a.playing) placed.animations.push_back({a.name, a.time});
        frame_.placed.push_back(std::move(placed));
      }
    for (const auto& [number, n] : model.nodes)
      for (const auto& mesh : n.meshes)
        if (mesh)
          frame_.placed.push_back({Mesh(*mesh),
                                   Material(mesh->material),
                                   Place(MakeHandle(EngineKind::kNode, number)),
                                   true,
                                   {}});
    for (const auto& [number, s] : model.static_geometry) {
      if (!s.built) continue;
      fc::Static copy{Vec(s.region), s.cast_shadows, {}};
      for (const kengine::StaticGeometryPiece& p : s.pieces) {
        if (!p.mesh) continue;
        const kengine::Quat turn = kengine::QuatFromEuler(p.rotation.x, p.rotation.y, p.rotation.z);
        copy.pieces.push_back({Mesh(*p.mesh), Material(p.material ? p.material : p.mesh->material),
                               Vec(p.position), Vec(p.scale), Turn(turn)});
      }
      frame_.statics.push_back(std::move(copy));
    }
    for (const auto& [number, b] : model.billboard_groups) {
      if (b.hidden) continue;
      fc::Boards boards{Material(b.material),
                        b.width,
                        b.height,
                        Place(MakeHandle(EngineKind::kBillboardGroup, number)),
                        {}};
      for (const kengine::Billboard& one : b.billboards)
        boards.boards.push_back({Vec(one.position), one.width, one.height});
      frame_.boards.push_back(std::move(boards));
    }
    for (const auto& [number, e] : model.emitters)
      if (!e.hidden)
        frame_.emitters.push_back({e.script, e.disabled, e.has_direction, e.has_velocity,
                                   Vec(e.direction), e.velocity_min, e.velocity_max,
                                   Place(MakeHandle(EngineKind::kParticleEmitter, number))});
    const int64_t camera = MakeHandle(EngineKind::kCamera, number_pools.main_camera_number);
    for (const auto& [number, e] : model.effects) {
      if (e.kind == kengine::EffectKind::kCompositor) {
        if (e.camera != camera) continue;
        fc::Compositor c{e.compositor, {}};
        for (const kengine::CompositorParameter& p : e.parameters)
          c.parameters.push_back({p.technique,
                                  p.pass,
                                  p.type,
                                  p.name,
                                  {p.values[0], p.values[1], p.values[2], p.values[3]}});
        frame_.compositors.push_back(std::move(c));
      } else if (e.kind == kengine::EffectKind::kLensFlare) {
        if (e.node == 0) continue;
        frame_.flares.push_back({Material(e.burst_material), e.burst_size,
                                 Vec(kengine::world_transform(e.node).position)});
      } else {
        fc::Ribbon r{e.chains, e.elements, e.length, Material(e.material), {}, e.node != 0, {}};
        if (r.follows) r.at = Place(e.node);
        for (const kengine::RibbonChain& c : e.chain_values)
          r.chains_set.push_back({c.colour, c.fade_colour, c.width, c.fade_width});
        frame_.ribbons.push_back(std::move(r));
      }
    }
    for (const auto& [number, l] : model.lights) {
      if (l.hidden) continue;
      const kengine::WorldTransform at =
          kengine::world_transform(MakeHandle(EngineKind::kLight, number));
      frame_.lights.push_back({static_cast<int64_t>(l.kind), l.diffuse, l.specular, l.range,
                               l.strength, l.spot_inner, l.spot_outer, l.spot_falloff, l.shadows,
                               Vec(at.position), Vec(kengine::Rotate(at.rotation, l.direction))});
    }
    const kengine::CameraRecord& c = model.cameras.at(number_pools.main_camera_number);
    frame_.camera = {c.near_clip, c.far_clip, c.fov, c.back_colour, Place(camera)};
    const kengine::SceneSettings& s = model.scene;
    frame_.settings = {s.ambient,     s.fog_colour, s.shadow_mode, s.shadow_colour, s.fog,
                       s.fog_density, s.fog_start,  s.fog_end,     s.shadow_far};
    CopySprites();
    return std::move(frame_);
  }

 private:
  static fc::Vec Vec(const kengine::Vec3& v) { return {v.x, v.y, v.z}; }
  static fc::Turn Turn(const kengine::Quat& q) { return {q.w, q.x, q.y, q.z}; }
  static fc::Place Place(int64_t handle) {
    const kengine::WorldTransform t = kengine::world_transform(handle);
    return {Vec(t.position), Turn(t.rotation), Vec(t.scale)};
  }

  int32_t Mesh(const kengine::MeshData& m) {
    auto [at, added] = meshes_.try_emplace(m.serial, static_cast<int32_t>(frame_.meshes.size()));
    if (!added) return at->second;
    fc::Mesh copy;
    if (m.shape == kengine::MeshShape::kFile) {
      copy.file = m.file;
    } else {
      for (const kengine::Vec3& p : m.positions)
        copy.positions.insert(copy.positions.end(), {p.x, p.y, p.z});
      for (const kengine::Vec3& n : m.normals)
        copy.normals.insert(copy.normals.end(), {n.x, n.y, n.z});
      copy.uvs = m.uvs;
      copy.indices = m.indices;
    }
    frame_.meshes.push_back(std::move(copy));
    return at->second;
  }

  int32_t Material(const std::shared_ptr<kengine::MaterialData>& data) {
    if (!data) return -1;
    const kengine::MaterialData& m = *data;
    auto [at, added] =
        materials_.try_emplace(m.serial, static_cast<int32_t>(frame_.materials.size()));
    if (!added) return at->second;
    fc::Material copy{m.script,    m.diffuse,    m.specular, m.ambient,
                      m.emissive,  m.shininess,  m.blending, m.culling,
                      m.filtering, m.anisotropy, m.shading,  m.depth_write,
                      m.lighting,  m.scale_u,    m.scale_v,  {}};
    const kengine::EngineModel& model = kengine::engine_model();
    for (const kengine::MaterialLayer& layer : m.layers) {
      fc::Layer l{layer.texture_name, -1,
                  layer.blend,        layer.scroll_u,
                  layer.scroll_v,     layer.offset_u,
                  layer.offset_v,     layer.rotation};
      auto texture = model.textures.find(layer.texture);
      if (texture != model.textures.end()) {
        const kengine::TextureRecord& t = texture->second;
        if (t.source == kengine::TextureSource::kFile) {
          l.texture_file = BaseName(t.file);
        } else if (t.width > 0 && t.height > 0 && t.rgba.size() == size_t(t.width) * t.height * 4) {
          l.drawn = static_cast<int32_t>(frame_.drawn.size());
          frame_.drawn.push_back({t.width, t.height, t.rgba});
        }
      }
      copy.layers.push_back(std::move(l));
    }
    frame_.materials.push_back(std::move(copy));
    return at->second;
  }

  static std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }

  // The sprites of the last flip as the window's sprite layer draws them: each draw a quad, the
  // source rectangle stretched by display size over picture size, turned about its centre.
  void CopySprites() {
    const ScreenState& screen = screen_state();
    frame_.sprites_filtered = screen.filtering != 0;
    std::map<int64_t, int32_t> pictures;
    for (const SpriteDraw& d : screen.last_frame) {
      SpriteRecord* record = sprite_find(d.sprite);
      if (!record || d.clip.width <= 0 || d.clip.height <= 0 || d.width <= 0 || d.height <= 0)
        continue;
      const PixelTarget& p = record->pixels;
      if (p.width <= 0 || p.height <= 0) continue;
      auto [at, added] =
          pictures.try_emplace(d.sprite, static_cast<int32_t>(frame_.sprites.size()));
      if (added) {
        fc::Picture picture{p.width, p.height, {}};
        sprite_display_rgba(*record, picture.rgba);
        frame_.sprites.push_back(std::move(picture));
      }
      const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
      const float quad_w = static_cast<float>(d.clip.width) * static_cast<float>(d.width) / pw;
      const float quad_h = static_cast<float>(d.clip.height) * static_cast<float>(d.height) / ph;
      const float cx = static_cast<float>(d.x) + quad_w / 2,
                  cy = static_cast<float>(d.y) + quad_h / 2;
      const float angle = d.angle * 3.14159265358979323846f / 180.0f;
      const float cosine = std::cos(angle), sine = std::sin(angle);
      const float u0 = static_cast<float>(d.clip.x) / pw, v0 = static_cast<float>(d.clip.y) / ph;
      const float u1 = static_cast<float>(d.clip.x + d.clip.width) / pw,
                  v1 = static_cast<float>(d.clip.y + d.clip.height) / ph;
      const float corner[4][4] = {{-quad_w / 2, -quad_h / 2, u0, v0},
                                  {-quad_w / 2, quad_h / 2, u0, v1},
                                  {quad_w / 2, -quad_h / 2, u1, v0},
                                  {quad_w / 2, quad_h / 2, u1, v1}};
      fc::Quad q;
      q.picture = at->second;
      for (int k = 0; k < 4; ++k) {
        q.x[k] = cx + corner[k][0] * cosine - corner[k][1] * sine;
        q.y[k] = cy + corner[k][0] * sine + corner[k][1] * cosine;
        q.u[k] = corner[k][2];
        q.v[k] = corner[k][3];
      }
      q.blended = d.mode != SpriteDrawMode::kOpaque;
      if (q.blended) {
        q.red = static_cast<float>(d.colour & 0xFF) / 255.0f;
        q.green = static_cast<float>((d.colour >> 8) & 0xFF) / 255.0f;
        q.blue = static_cast<float>((d.colour >> 16) & 0xFF) / 255.0f;
        q.alpha = static_cast<float>(d.alpha) / 255.0f;
      }
      frame_.quads.push_back(q);
    }
  }

  fc::Frame frame_;
  std::map<uint64_t, int32_t> meshes_, materials_;
};

// --- the game side -------------------------------------------------------------------------------

// The game started in the scene on the window backend as the program starts it, whole passes of
// the frame loop timed; then its last frame as pixels and as a frame copy for the bare side.
SideResult GameSide(const std::string& scene, int round) {
  SideResult result;
  memory_prefer_large_pages();  // as the program's main does first
  const std::filesystem::path folder = g_folder / (scene + "-game-" + std::to_string(round));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  RunOptions options;
  set_window_backend_factory(make_window_backend);
  platform_start(options);
  if (backend().IsHeadless()) {
    SetError(result, "the window backend did not start");
    return result;
  }
  // The launch the program starts with (the hero's party among it), the same game every run.
  SplitLaunchParameters(BuiltInLaunchParameters());
  rand_seed(1);
  if (!StartDemoLocation(folder, scene)) {
    SetError(result, "the scene did not start");
    return result;
  }
  screen_state().frame_cap = 0;  // as fast as it can, as the bare side
  auto pass = [] {
    platform_begin_pass();
    RunFramePass();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) pass();
  result.frame = FrameMs(pass);
  MemoryMiB(result.resident_mib, result.peak_mib);
  PixelTarget shot;
  if (backend().CaptureScreen(0, 0, 0, kWidth, kHeight, shot))
    WriteBytes(Prefix(scene, "window") + ".rgba", shot.rgba);
  fc::Frame copy = FrameWriter().Copy();
  if (!fc::Save(Prefix(scene, "frame"), copy)) SetError(result, "the frame copy was not written");
  return result;
}

// Runs the game side in a child process and returns what it handed back.
SideResult RunGameSide(const std::string& scene, int round) {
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
    SideResult mine = GameSide(scene, round);
    const ssize_t written = write(pipe_ends[1], &mine, sizeof mine);
    // Nothing of the game needs tearing down: the process ends here.
    _exit(written == sizeof mine ? 0 : 1);
  }
  close(pipe_ends[1]);
  const ssize_t got = child > 0 ? read(pipe_ends[0], &result, sizeof result) : 0;
  close(pipe_ends[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  if (got != sizeof result) SetError(result, "the game side ended without a result");
  return result;
}

// The bare program, started fresh: its line of figures is "wall cpu resident peak width height"
// and what it draws.
SideResult RunBareSide(const std::string& scene) {
  SideResult result;
  const std::string frame = Prefix(scene, "frame"), out = Prefix(scene, "bare"),
                    frames = std::to_string(g_frames);
  std::filesystem::remove(out + ".result");
  const std::string bare = KESTROV_BARE_EXE;
  const char* argv[] = {bare.c_str(), frame.c_str(), out.c_str(), frames.c_str(), nullptr};
  pid_t child = 0;
  std::cout.flush();
  if (posix_spawn(&child, bare.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    SetError(result, "bench_window_bare did not start");
    return result;
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream in(out + ".result");
  double width = 0, height = 0;
  in >> result.frame.wall_ms >> result.frame.cpu_ms >> result.resident_mib >> result.peak_mib >>
      width >> height;
  for (double& n : result.shown) in >> n;
  if (!in || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    SetError(result, "bench_window_bare failed (" + out + ")");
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
  best.peak_mib = std::min(best.peak_mib, round.peak_mib);
}

void GameFrameAgainstBareOgre(benchmark::State& state, const std::string& scene) {
  for (auto _ : state) {
    SideResult game, bare;
    for (int round = 0; round < g_rounds; ++round) {
      const SideResult g = RunGameSide(scene, round);
      const SideResult b = g.error[0] ? SideResult{} : RunBareSide(scene);
      for (const SideResult* side : {&g, &b})
        if (side->error[0]) {
          state.SkipWithError(side->error);
          return;
        }
      Keep(g, round == 0, game);
      Keep(b, round == 0, bare);
    }
    double mean = 0, apart = 0;
    CompareFrames(scene, mean, apart);
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.SetIterationTime(game.frame.wall_ms / 1000.0);
    state.counters["window_ms"] = game.frame.wall_ms;
    state.counters["bare_ogre_ms"] = bare.frame.wall_ms;
    state.counters["ratio"] = ratio(game.frame.wall_ms, bare.frame.wall_ms);
    state.counters["window_cpu_ms"] = game.frame.cpu_ms;
    state.counters["bare_ogre_cpu_ms"] = bare.frame.cpu_ms;
    state.counters["cpu_ratio"] = ratio(game.frame.cpu_ms, bare.frame.cpu_ms);
    state.counters["window_mib"] = game.resident_mib;
    state.counters["bare_ogre_mib"] = bare.resident_mib;
    state.counters["memory_ratio"] = ratio(game.resident_mib, bare.resident_mib);
    state.counters["window_peak_mib"] = game.peak_mib;
    state.counters["bare_ogre_peak_mib"] = bare.peak_mib;
    state.counters["peak_memory_ratio"] = ratio(game.peak_mib, bare.peak_mib);
    state.counters["pixel_diff"] = mean;
    state.counters["pixels_apart_pct"] = apart;
    for (size_t i = 0; i < std::size(kShown); ++i) state.counters[kShown[i]] = bare.shown[i];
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
  g_folder =
      std::filesystem::temp_directory_path() / ("kestrov-bench-window-" + std::to_string(getpid()));
  std::filesystem::remove_all(g_folder);
  std::filesystem::create_directories(g_folder);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  for (const char* scene : kScenes)
    benchmark::RegisterBenchmark(("GameFrameAgainstBareOgre/" + std::string(scene)).c_str(),
                                 GameFrameAgainstBareOgre, std::string(scene))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(g_folder);
  return 0;
}
