// The bare side of the window bench: a plain OGRE program that never loaded the game. It reads a
// frame the game drew (frame_copy.h) and draws the same meshes, static geometry, billboards,
// particle systems, lens flares, ribbons, lights, shadows, fog, screen effects and camera, then
// the same sprites over them, with OGRE and SDL alone; its frame time and resident memory are
// then its own.
//   bench_window_bare FRAME_FILE OUT_PREFIX FRAMES
// Writes OUT_PREFIX.result (wall ms, CPU ms a frame, resident and peak MiB, the frame's size, what
// it shows) and its last
// frame as OUT_PREFIX.rgba (RGBA rows, top to bottom).
#include <Ogre.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "window/frame_copy.h"
#include "window/process_figures.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fc = frame_copy;

// Frames rendered and left untimed before the first block, so that the first loads and buffer
// growth fall outside the figures.
constexpr int kWarmUpFrames = 20;
// Measure splits the timed frames into this many blocks and keeps the fastest block's per-frame
// time.
constexpr int kBlocks = 5;

// Reads red from the lowest byte, then green and blue; alpha comes from the top byte only when
// asked and non-zero, else it is 1. For example, 0x80FF0000 gives blue 1.0 with red and green 0,
// and alpha about 0.502 when asked.
Ogre::ColourValue Colour(int64_t c, bool alpha = false) {
  auto channel = [c](int shift) { return static_cast<float>((c >> shift) & 0xFF) / 255.0f; };
  const int64_t a = (c >> 24) & 0xFF;
  return Ogre::ColourValue(channel(0), channel(8), channel(16),
                           alpha && a != 0 ? static_cast<float>(a) / 255.0f : 1.0f);
}
// Unlike Colour, alpha is always taken from the top byte, so a zero top byte gives a fully
// transparent colour.
Ogre::ColourValue RawColour(int64_t c) {
  auto channel = [c](int shift) { return static_cast<float>((c >> shift) & 0xFF) / 255.0f; };
  return Ogre::ColourValue(channel(0), channel(8), channel(16), channel(24));
}
Ogre::Vector3 Vector(const fc::Vec& v) { return {v.x, v.y, v.z}; }
// OGRE's quaternion constructor takes w first, then x, y, z.
Ogre::Quaternion Rotation(const fc::Turn& q) { return {q.w, q.x, q.y, q.z}; }

// Meshes are loaded by this bare name from the "Bench" group's folders, so any folder part of the
// frame's path is dropped; both slash kinds count.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The sprites' pictures in one texture, made once before the timing, as the game's sprite layer
// keeps its pictures in shared pages: each picture with its outermost pixels repeated once around
// it, so that filtering never reads a neighbour; rows of pictures, the tallest first.
struct AtlasPlace {
  // Offset by the one-pixel border, so the copied border pixels lie at x-1 and y-1.
  int x = 0, y = 0;  // the picture's top left, inside its border
};
struct SpriteAtlas {
  fc::Picture page;
  // Indexed like the input pictures, not like the packing order, so a quad's picture index finds
  // its place directly.
  std::vector<AtlasPlace> places;  // by the picture's index in Frame::sprites
};

SpriteAtlas PackSprites(const std::vector<fc::Picture>& pictures) {
  // The border is counted on every side, so each picture takes its width plus 2 and its height
  // plus 2.
  constexpr int kBorder = 1;
  SpriteAtlas atlas;
  atlas.places.resize(pictures.size());
  std::vector<size_t> order(pictures.size());
  double area = 0;
  int widest = 1;
  for (size_t i = 0; i < pictures.size(); ++i) {
    order[i] = i;
    // Negative sizes count as zero, so an empty picture still takes a 2 by 2 cell of border.
    const int w = std::max(pictures[i].width, 0) + 2 * kBorder,
              h = std::max(pictures[i].height, 0) + 2 * kBorder;
    area += double(w) * h;
    widest = std::max(widest, w);
  }
  // Tallest first keeps each shelf's height close to its pictures; stable_sort keeps pictures of
  // equal height in index order, so the layout is the same on every run.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return pictures[a].height > pictures[b].height; });
  // The page width is the smallest power of two from 256 that fits the widest cell and whose
  // square is at least the summed cell area. The height is not bound to it: shelves simply go on
  // downwards.
  int width = 256;
  while (width < widest || double(width) * width < area) width *= 2;
  int x = 0, y = 0, row = 0;
  for (size_t i : order) {
    const int w = std::max(pictures[i].width, 0) + 2 * kBorder,
              h = std::max(pictures[i].height, 0) + 2 * kBorder;
    // A shelf is closed when the next cell would pass the right edge; the next shelf starts below
    // the tallest cell of the closed one.
    if (x + w > width) {
      x = 0;
      y += row;
      row = 0;
    }
    // Worked example: cells 12x22 and 32x7 on a 256-wide page land at (1,1) and (13,1), and the
    // page is 22 rows high.
    atlas.places[i] = {x + kBorder, y + kBorder};
    x += w;
    row = std::max(row, h);
  }
  atlas.page.width = width;
  // At least one row, so a set of pictures that are all empty still yields a valid 256x1 texture.
  atlas.page.height = std::max(y + row, 1);
  // Pixels no picture covers stay at zero, which is transparent black.
  atlas.page.rgba.assign(size_t(atlas.page.width) * atlas.page.height * 4, 0);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const fc::Picture& p = pictures[i];
    // Pictures with no size, or whose pixel count does not match their size, are skipped; they
    // keep their place but draw as transparent black.
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() != size_t(p.width) * p.height * 4) continue;
    const AtlasPlace& at = atlas.places[i];
    // Coordinates outside the picture are clamped to its nearest edge pixel, which repeats the
    // outermost row and column once into the border.
    for (int row_y = -kBorder; row_y < p.height + kBorder; ++row_y) {
      const int from_y = std::clamp(row_y, 0, p.height - 1);
      for (int col_x = -kBorder; col_x < p.width + kBorder; ++col_x) {
        const int from_x = std::clamp(col_x, 0, p.width - 1);
        std::memcpy(&atlas.page.rgba[(size_t(at.y + row_y) * atlas.page.width + at.x + col_x) * 4],
                    &p.rgba[(size_t(from_y) * p.width + from_x) * 4], 4);
      }
    }
  }
  return atlas;
}

// Sets a compositor's named constants before each of its material renders.
class CompositorValues : public Ogre::CompositorInstance::Listener {
 public:
  explicit CompositorValues(std::vector<fc::Parameter> values) : values_(std::move(values)) {}
  // Called by OGRE before each material render of the compositor; the values are written again
  // every time.
  void notifyMaterialRender(Ogre::uint32, Ogre::MaterialPtr& material) override {
    for (const fc::Parameter& p : values_) {
      // Entries that point at a missing technique or pass, at a pass without a fragment program,
      // or at a constant the program does not declare are skipped, so an unknown name never
      // throws.
      if (p.technique < 0 || p.technique >= material->getNumTechniques()) continue;
      Ogre::Technique* t = material->getTechnique(static_cast<unsigned short>(p.technique));
      if (p.pass < 0 || p.pass >= t->getNumPasses()) continue;
      Ogre::Pass* pass = t->getPass(static_cast<unsigned short>(p.pass));
      if (!pass->hasFragmentProgram()) continue;
      Ogre::GpuProgramParametersSharedPtr params = pass->getFragmentProgramParameters();
      if (!params->_findNamedConstantDefinition(p.name)) continue;
      // A parameter of type 7 is set as a four-value vector; any other type is set from its first
      // value only.
      if (p.type == 7)
        params->setNamedConstant(p.name,
                                 Ogre::Vector4(p.values[0], p.values[1], p.values[2], p.values[3]));
      else
        params->setNamedConstant(p.name, p.values[0]);
    }
  }

 private:
  // Copied in at construction, so the listener does not depend on the frame copy that main frees
  // after Build.
  std::vector<fc::Parameter> values_;
};

class BareOgre {
 public:
  // Must come before Build: it makes the window, the OGRE root and the scene manager that Build
  // fills. On failure, error holds SDL's message.
  bool Open(int width, int height, std::string& error) {
    width_ = width;
    height_ = height;
    // The X11 driver is forced because the native window handle read below is taken from the x11
    // member of the window info.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // The window backend's visual: stencil shadows need the stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window_ || !SDL_GetWindowWMInfo(window_, &info)) {
      error = SDL_GetError();
      return false;
    }
    // Made before Root so that Root uses this log manager; the log writes neither to a file nor to
    // a debugger.
    log_ = std::make_unique<Ogre::LogManager>();
    log_->createLog("bench-ogre.log", true, false, true);
    // Empty plugin, config and log file names: nothing is read from disk, and the three plugins
    // below are loaded by hand.
    root_ = std::make_unique<Ogre::Root>("", "", "");
    for (const char* plugin : {"RenderSystem_GL", "Plugin_ParticleFX", "Codec_STBI"})
      root_->loadPlugin(std::string(KESTROV_OGRE_PLUGIN_DIR) + "/" + plugin);
    root_->setRenderSystem(root_->getRenderSystemByName("OpenGL Rendering Subsystem"));
    // False asks for no window of OGRE's own; the render window wraps the SDL window through its
    // handle.
    root_->initialise(false);
    Ogre::NameValuePairList params;
    params["externalWindowHandle"] = std::to_string(info.info.x11.window);
    // Without vsync, frame times are not held to the display's refresh.
    params["vsync"] = "false";
    target_ = root_->createRenderWindow("bare", static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), false, &params);
    // Software rasterizers filter anisotropically without a bound on the samples: the game
    // filters such textures trilinearly there, and so does this side.
    const Ogre::RenderSystemCapabilities* caps = root_->getRenderSystem()->getCapabilities();
    // Only checked for the software OpenGL rasterizer's device name; MaterialOf reads the flag to
    // turn anisotropic filtering into trilinear.
    anisotropy_unbounded_ = caps && caps->getDeviceName().find("llvmpipe") != std::string::npos;
    scene_ = root_->createSceneManager();
    return true;
  }

  // What it shows: meshes, static pieces, billboards, particle systems, effects, lights, sprites.
  std::vector<size_t> Build(const fc::Frame& frame) {
    frame_ = &frame;
    // The shadow volume media must be in the internal group before the stencil shadow programs
    // below can be found and loaded.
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
    // Every folder the frame names is searched recursively under one group, which is the group all
    // meshes, textures and materials here are loaded into.
    groups.createResourceGroup("Bench");
    for (const std::string& path : frame.locations)
      groups.addResourceLocation(path, "FileSystem", "Bench", true);
    groups.initialiseResourceGroup("Bench");

    const fc::Camera& c = frame.camera;
    Ogre::Camera* camera = scene_->createCamera("camera");
    NewNode(c.where)->attachObject(camera);
    // The near clip is kept at least 0.01 and the far clip above the near one, so a copied zero or
    // inverted range still gives a valid frustum.
    camera->setNearClipDistance(std::max(c.near_clip, 0.01f));
    camera->setFarClipDistance(std::max(c.far_clip, c.near_clip + 0.01f));
    camera->setFOVy(Ogre::Degree(c.fov));
    camera->setAutoAspectRatio(true);
    Ogre::Viewport* viewport = target_->addViewport(camera);
    viewport->setBackgroundColour(Colour(c.back_colour));
    // Overlays are off; the sprites are drawn as scene objects in the overlay queue instead.
    viewport->setOverlaysEnabled(false);

    const fc::Settings& s = frame.settings;
    scene_->setAmbientLight(Colour(s.ambient));
    // Linear fog when the copied end lies past the start, else exponential fog with the copied
    // density.
    if (s.fog)
      scene_->setFog(s.fog_end > s.fog_start ? Ogre::FOG_LINEAR : Ogre::FOG_EXP,
                     Colour(s.fog_colour), s.fog_density, s.fog_start, s.fog_end);
    const Ogre::ShadowTechnique shadows[] = {
        Ogre::SHADOWTYPE_NONE, Ogre::SHADOWTYPE_STENCIL_MODULATIVE,
        Ogre::SHADOWTYPE_STENCIL_ADDITIVE, Ogre::SHADOWTYPE_TEXTURE_ADDITIVE};
    // Modes 1 to 3 index the table; 0 and any other value leave OGRE's default of no shadows. The
    // technique is set before any mesh loads, because MeshOf builds edge lists only when it is
    // stencil based.
    if (s.shadow_mode > 0 && s.shadow_mode < 4) {
      scene_->setShadowTechnique(shadows[s.shadow_mode]);
      // OGRE may refuse a technique the render system cannot do; that is reported and the run goes
      // on.
      if (scene_->getShadowTechnique() != shadows[s.shadow_mode])
        std::cerr << "bare OGRE: shadow mode " << s.shadow_mode << " not available\n";
      scene_->setShadowColour(Colour(s.shadow_colour));
      if (s.shadow_far > 0) scene_->setShadowFarDistance(s.shadow_far);
    }

    // Lights come first and sprites last; AddSprites packs from frame_, which was set at the top
    // of Build.
    for (const fc::Light& l : frame.lights) AddLight(l);
    for (const fc::Placed& p : frame.placed) AddPlaced(p);
    size_t pieces = 0, boards = 0;
    for (const fc::Static& st : frame.statics) {
      AddStaticGeometry(st);
      pieces += st.pieces.size();
    }
    for (const fc::Boards& b : frame.boards) {
      AddBillboards(b);
      boards += b.boards.size();
    }
    for (const fc::Emitter& e : frame.emitters) AddParticles(e);
    for (const fc::Flare& f : frame.flares) AddFlare(f);
    for (const fc::Ribbon& r : frame.ribbons) AddRibbon(r);
    for (const fc::Compositor& co : frame.compositors) AddCompositor(co, viewport);
    AddSprites();
    // Seven counts, written in this order to the result line: placed entities, static pieces,
    // billboards, emitters, flares with ribbons and compositors together, lights, and sprite
    // quads.
    return {frame.placed.size(),
            pieces,
            boards,
            frame.emitters.size(),
            frame.flares.size() + frame.ribbons.size() + frame.compositors.size(),
            frame.lights.size(),
            frame.quads.size()};
  }

  // Milliseconds a frame takes, wall and CPU: blocks after a warm-up, the fastest block counting.
  void Measure(int frames, double& wall_ms, double& cpu_ms) {
    // The warm-up frames are rendered untimed before any block starts.
    for (int i = 0; i < kWarmUpFrames; ++i) root_->renderOneFrame();
    // With frames below kBlocks, each block still renders one frame. For example, FRAMES 100 gives
    // 5 blocks of 20, and FRAMES 3 gives 5 blocks of 1.
    const int per_block = std::max(1, frames / kBlocks);
    for (int block = 0; block < kBlocks; ++block) {
      const auto start = Clock::now();
      const double cpu_start = ProcessCpuMs();
      for (int i = 0; i < per_block; ++i) root_->renderOneFrame();
      // CPU time is the whole process's and counts every thread, so it can exceed the wall time.
      const double cpu = (ProcessCpuMs() - cpu_start) / per_block;
      const double ms =
          std::chrono::duration<double, std::milli>(Clock::now() - start).count() / per_block;
      // The first block sets both figures; after that, each keeps the lowest per-frame value of
      // any block, taken on its own.
      if (block == 0 || ms < wall_ms) wall_ms = ms;
      if (block == 0 || cpu < cpu_ms) cpu_ms = cpu;
    }
  }

  std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> rgba(size_t(width_) * height_ * 4);
    // Reads back what the last rendered frame left in the window as bytes in RGBA order; main
    // writes them out as the .rgba file.
    target_->copyContentsToMemory(
        Ogre::Box(0, 0, static_cast<uint32_t>(width_), static_cast<uint32_t>(height_)),
        Ogre::PixelBox(static_cast<uint32_t>(width_), static_cast<uint32_t>(height_), 1,
                       Ogre::PF_BYTE_RGBA, rgba.data()));
    return rgba;
  }

 private:
  // Every object gets a node of its own under the root, with the copied position, rotation and
  // scale.
  Ogre::SceneNode* NewNode(const fc::Place& where) {
    Ogre::SceneNode* node = scene_->getRootSceneNode()->createChildSceneNode();
    node->setPosition(Vector(where.position));
    node->setOrientation(Rotation(where.rotation));
    node->setScale(Vector(where.scale));
    return node;
  }

  void AddLight(const fc::Light& l) {
    Ogre::Light* light = scene_->createLight();
    // Kind 2 is directional and kind 3 a spotlight; any other kind becomes a point light.
    if (l.kind == 2) {
      light->setType(Ogre::Light::LT_DIRECTIONAL);
    } else if (l.kind == 3) {
      light->setType(Ogre::Light::LT_SPOTLIGHT);
      light->setSpotlightRange(Ogre::Degree(l.spot_inner), Ogre::Degree(l.spot_outer),
                               l.spot_falloff);
    } else {
      light->setType(Ogre::Light::LT_POINT);
    }
    light->setDiffuseColour(Colour(l.diffuse));
    light->setSpecularColour(Colour(l.specular));
    // A range of zero or less keeps OGRE's default attenuation. Otherwise the strength, floored at
    // 0, scales the linear and quadratic terms: range 100 with strength 1 gives 0.045 and 0.0075.
    if (l.range > 0) {
      const float strength = std::max(l.strength, 0.0f);
      light->setAttenuation(l.range, 1.0f, 4.5f * strength / l.range,
                            75.0f * strength / (l.range * l.range));
    }
    light->setCastShadows(l.shadows);
    Ogre::SceneNode* node = scene_->getRootSceneNode()->createChildSceneNode();
    node->attachObject(light);
    node->setPosition(Vector(l.position));
    // OGRE lights shine along their node's negative Z, so the node is turned from -Z onto the
    // copied direction.
    node->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(Vector(l.direction)));
  }

  // Returns null when the mesh index is negative or the mesh failed to load; callers skip the
  // object then. A negative material keeps the mesh's own materials.
  Ogre::Entity* EntityOf(int32_t mesh, int32_t material) {
    Ogre::MeshPtr m = MeshOf(mesh);
    if (!m) return nullptr;
    Ogre::Entity* entity = scene_->createEntity(m);
    if (material >= 0) entity->setMaterial(MaterialOf(material));
    return entity;
  }

  void AddPlaced(const fc::Placed& p) {
    Ogre::Entity* entity = EntityOf(p.mesh, p.material);
    if (!entity) return;
    entity->setCastShadows(p.cast_shadows);
    for (const fc::Animation& a : p.animations) {
      // Animations the mesh lacks are ignored. Each one present is posed at the copied time,
      // clamped to its length, with looping off.
      if (!entity->hasAnimationState(a.name)) continue;
      Ogre::AnimationState* state = entity->getAnimationState(a.name);
      state->setEnabled(true);
      state->setLoop(false);
      state->setTimePosition(std::min(a.time, state->getLength()));
    }
    NewNode(p.where)->attachObject(entity);
  }

  void AddStaticGeometry(const fc::Static& s) {
    Ogre::StaticGeometry* geometry =
        scene_->createStaticGeometry("static/" + std::to_string(++made_));
    // A side of zero or less falls back to 1000 units for the region size.
    auto side = [](float v) { return v > 0 ? v : 1000.0f; };
    geometry->setRegionDimensions({side(s.region.x), side(s.region.y), side(s.region.z)});
    geometry->setCastShadows(s.cast_shadows);
    std::vector<Ogre::Entity*> pieces;
    for (const fc::StaticPiece& piece : s.pieces) {
      Ogre::Entity* entity = EntityOf(piece.mesh, piece.material);
      if (!entity) continue;
      pieces.push_back(entity);
      geometry->addEntity(entity, Vector(piece.position), Rotation(piece.rotation),
                          Vector(piece.scale));
    }
    geometry->build();
    // Once built, the static geometry keeps its own batches of the pieces, so the entities used to
    // feed it are destroyed and are not rendered twice.
    for (Ogre::Entity* entity : pieces) scene_->destroyEntity(entity);
  }

  void AddBillboards(const fc::Boards& b) {
    Ogre::BillboardSet* set =
        scene_->createBillboardSet(static_cast<unsigned>(std::max<size_t>(b.boards.size(), 1)));
    set->setMaterial(b.material >= 0
                         ? MaterialOf(b.material)
                         : Ogre::MaterialManager::getSingleton().getByName("BaseWhiteNoLighting"));
    set->setDefaultDimensions(b.width, b.height);
    for (const fc::Board& one : b.boards)
      set->createBillboard(Vector(one.position))->setDimensions(one.width, one.height);
    NewNode(b.where)->attachObject(set);
  }

  void AddParticles(const fc::Emitter& e) {
    try {
      Ogre::ParticleSystem* system =
          scene_->createParticleSystem("particles/" + std::to_string(++made_), e.script);
      system->setEmitting(!e.disabled);
      for (unsigned short i = 0; i < system->getNumEmitters(); ++i) {
        Ogre::ParticleEmitter* emitter = system->getEmitter(i);
        const Ogre::Vector3 direction = Vector(e.direction);
        // Every emitter of the system gets the copied direction, normalised, and the velocity
        // range, each only when the copy has it; a zero direction is ignored.
        if (e.has_direction && direction.length() > 0)
          emitter->setDirection(direction.normalisedCopy());
        if (e.has_velocity) emitter->setParticleVelocity(e.velocity_min, e.velocity_max);
      }
      NewNode(e.where)->attachObject(system);
    } catch (const Ogre::Exception& error) {
      std::cerr << "bare OGRE: " << error.getDescription() << "\n";
    }
  }

  void AddFlare(const fc::Flare& f) {
    // A flare is drawn as one billboard of the copied size at its node's origin, with no lens
    // flare logic.
    Ogre::BillboardSet* flare = scene_->createBillboardSet(1);
    flare->createBillboard(Ogre::Vector3::ZERO);
    if (f.material >= 0) flare->setMaterial(MaterialOf(f.material));
    flare->setDefaultDimensions(f.size, f.size);
    Ogre::SceneNode* node = scene_->getRootSceneNode()->createChildSceneNode();
    node->setPosition(Vector(f.position));
    node->attachObject(flare);
  }

  void AddRibbon(const fc::Ribbon& r) {
    Ogre::RibbonTrail* ribbon = scene_->createRibbonTrail();
    ribbon->setNumberOfChains(static_cast<size_t>(r.chains));
    ribbon->setMaxChainElements(static_cast<size_t>(r.elements));
    ribbon->setTrailLength(r.length);
    // Ribbons take a material by name, so the material from MaterialOf is looked up again by its
    // name.
    if (r.material >= 0) ribbon->setMaterialName(MaterialOf(r.material)->getName());
    // Chain settings are applied by position. Their colours use RawColour, so the copied top byte
    // is the alpha even when it is zero.
    for (size_t i = 0; i < r.chains_set.size(); ++i) {
      const fc::Chain& c = r.chains_set[i];
      ribbon->setInitialColour(i, RawColour(c.colour));
      ribbon->setColourChange(i, RawColour(c.fade_colour));
      ribbon->setInitialWidth(i, c.width);
      ribbon->setWidthChange(i, c.fade_width);
    }
    scene_->getRootSceneNode()->createChildSceneNode()->attachObject(ribbon);
    // A following ribbon trails a new node placed where the copy says; that node is never moved
    // afterwards.
    if (r.follows) ribbon->addNode(NewNode(r.at));
  }

  void AddCompositor(const fc::Compositor& c, Ogre::Viewport* viewport) {
    Ogre::CompositorInstance* compositor =
        Ogre::CompositorManager::getSingleton().addCompositor(viewport, c.name);
    // A compositor the resources do not define yields null and is left out.
    if (!compositor) return;
    compositor->setEnabled(true);
    // The listener is owned by listeners_, so it lives as long as the compositor that calls it.
    listeners_.push_back(std::make_unique<CompositorValues>(c.parameters));
    compositor->addListener(listeners_.back().get());
  }

  // The sprites over the 3D view in the order drawn, from one atlas as the game draws them from
  // its pages: each run of quads of one blending is an object of its own, later runs at a higher
  // priority of the overlay queue.
  void AddSprites() {
    const fc::Frame& frame = *frame_;
    // Without quads, no atlas, texture or material is made.
    if (frame.quads.empty()) return;
    const SpriteAtlas atlas = PackSprites(frame.sprites);
    const Ogre::TexturePtr texture = Upload("sprites", atlas.page, false);
    const Ogre::MaterialPtr blended = SpriteMaterial(texture, true),
                            opaque = SpriteMaterial(texture, false);
    const float atlas_w = static_cast<float>(atlas.page.width),
                atlas_h = static_cast<float>(atlas.page.height);
    size_t first = 0;
    unsigned short priority = 0;
    // i runs one past the end so that the last run is flushed. For example, blended flags T,T,F,T
    // give runs [0,2), [2,3) and [3,4) at priorities 0, 1 and 2, which keeps the drawing order.
    for (size_t i = 1; i <= frame.quads.size(); ++i) {
      if (i < frame.quads.size() && frame.quads[i].blended == frame.quads[first].blended) continue;
      Ogre::ManualObject* run = scene_->createManualObject();
      // Identity view and projection put the positions straight into clip space, so the camera
      // does not move or scale the sprites.
      run->setUseIdentityProjection(true);
      run->setUseIdentityView(true);
      run->setRenderQueueGroupAndPriority(Ogre::RENDER_QUEUE_OVERLAY, priority++);
      run->begin(frame.quads[first].blended ? blended : opaque,
                 Ogre::RenderOperation::OT_TRIANGLE_LIST);
      for (size_t k = first; k < i; ++k) {
        const fc::Quad& d = frame.quads[k];
        const fc::Picture& picture = frame.sprites[static_cast<size_t>(d.picture)];
        const AtlasPlace& at = atlas.places[static_cast<size_t>(d.picture)];
        const Ogre::ColourValue tint(d.red, d.green, d.blue, d.alpha);
        // Corners 0, 1, 2 and then 2, 1, 3 make the two triangles of each quad.
        for (int c : {0, 1, 2, 2, 1, 3}) {
          // Pixels map to clip space with y turned upward: at a width of 800, x 200 gives -0.5,
          // and y 0 gives 1, the top edge.
          run->position(d.x[c] / static_cast<float>(width_) * 2 - 1,
                        1 - d.y[c] / static_cast<float>(height_) * 2, 0);
          run->colour(tint);
          // The quad's 0-to-1 picture coordinates are scaled to the picture's size, moved to its
          // place and divided by the atlas size, so they address only that picture in the shared
          // page.
          run->textureCoord(
              (static_cast<float>(at.x) + d.u[c] * static_cast<float>(picture.width)) / atlas_w,
              (static_cast<float>(at.y) + d.v[c] * static_cast<float>(picture.height)) / atlas_h);
        }
      }
      run->end();
      // An infinite box keeps the sprite runs from being culled against the 3D camera.
      run->setBoundingBox(Ogre::AxisAlignedBox::BOX_INFINITE);
      scene_->getRootSceneNode()->attachObject(run);
      first = i;
    }
  }

  Ogre::MaterialPtr SpriteMaterial(const Ogre::TexturePtr& texture, bool blended) {
    const std::string name = "sprite/" + std::to_string(++made_);
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, "Bench");
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    // Depth testing and writing are off and culling is none, so sprites always draw over the 3D
    // view, whichever way their triangles wind.
    pass->setDepthCheckEnabled(false);
    pass->setDepthWriteEnabled(false);
    pass->setCullingMode(Ogre::CULL_NONE);
    // Fog is overridden to none, so scene fog never tints the sprites.
    pass->setFog(true, Ogre::FOG_NONE);
    // The per-vertex tint colour becomes the diffuse colour that modulates the texture.
    pass->setVertexColourTracking(Ogre::TVC_DIFFUSE);
    pass->setSceneBlending(blended ? Ogre::SBT_TRANSPARENT_ALPHA : Ogre::SBT_REPLACE);
    Ogre::TextureUnitState* unit = pass->createTextureUnitState();
    unit->setTexture(texture);
    unit->setTextureAddressingMode(Ogre::TAM_CLAMP);
    // Filtering follows the frame's sprite setting: bilinear, or no filtering at all for sharp
    // pixels.
    unit->setTextureFiltering(frame_->sprites_filtered ? Ogre::TFO_BILINEAR : Ogre::TFO_NONE);
    material->load();
    return material;
  }

  Ogre::TexturePtr Upload(const std::string& name, const fc::Picture& p, bool mipmaps) {
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().createManual(
        name, "Bench", Ogre::TEX_TYPE_2D, static_cast<uint32_t>(p.width),
        static_cast<uint32_t>(p.height), mipmaps ? Ogre::MIP_UNLIMITED : 0, Ogre::PF_BYTE_RGBA,
        mipmaps ? Ogre::TU_DEFAULT | Ogre::TU_AUTOMIPMAP : Ogre::TU_DEFAULT);
    // The picture is copied into the texture at once. The const_cast is needed only because
    // PixelBox takes a non-const pointer.
    texture->getBuffer()->blitFromMemory(
        Ogre::PixelBox(static_cast<uint32_t>(p.width), static_cast<uint32_t>(p.height), 1,
                       Ogre::PF_BYTE_RGBA, const_cast<uint8_t*>(p.rgba.data())));
    return texture;
  }

  // File meshes as OGRE reads them; the shapes the game makes, as their triangles.
  Ogre::MeshPtr MeshOf(int32_t index) {
    // Results are cached by index, a null result too, so a failed mesh is tried and reported only
    // once.
    if (index < 0) return {};
    auto found = meshes_.find(index);
    if (found != meshes_.end()) return found->second;
    const fc::Mesh& m = frame_->meshes[static_cast<size_t>(index)];
    Ogre::MeshPtr mesh;
    try {
      if (!m.file.empty()) {
        mesh = Ogre::MeshManager::getSingleton().load(BaseName(m.file), "Bench");
        // OGRE builds no edge lists for the meshes it reads: stencil shadows need them.
        if (scene_->isShadowTechniqueStencilBased() && !mesh->isEdgeListBuilt())
          mesh->buildEdgeList();
      } else if (!m.indices.empty()) {
        Ogre::ManualObject shape("shape");
        shape.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST, "Bench");
        // Positions are flat x, y, z triples. Missing normals default to up and missing texture
        // coordinates to 0, so short arrays still give one full vertex each.
        const size_t vertices = m.positions.size() / 3;
        for (size_t i = 0; i < vertices; ++i) {
          shape.position(m.positions[3 * i], m.positions[3 * i + 1], m.positions[3 * i + 2]);
          if (3 * i + 2 < m.normals.size())
            shape.normal(m.normals[3 * i], m.normals[3 * i + 1], m.normals[3 * i + 2]);
          else
            shape.normal(Ogre::Vector3::UNIT_Y);
          const bool uv = 2 * i + 1 < m.uvs.size();
          shape.textureCoord(uv ? m.uvs[2 * i] : 0, uv ? m.uvs[2 * i + 1] : 0);
        }
        for (uint32_t i : m.indices) shape.index(i);
        shape.end();
        // The temporary object is turned into a named mesh in the Bench group, "shape/" plus the
        // index, which the cache then holds.
        mesh = shape.convertToMesh("shape/" + std::to_string(index), "Bench");
      }
    } catch (const Ogre::Exception& e) {
      std::cerr << "bare OGRE: " << e.getDescription() << "\n";
    }
    meshes_[index] = mesh;
    return mesh;
  }

  // Cached by index, like meshes. A named script material is used when it exists; otherwise a
  // material is built from the copied fields.
  Ogre::MaterialPtr MaterialOf(int32_t index) {
    auto found = materials_.find(index);
    if (found != materials_.end()) return found->second;
    const fc::Material& m = frame_->materials[static_cast<size_t>(index)];
    Ogre::MaterialPtr material;
    if (!m.script.empty()) material = Ogre::MaterialManager::getSingleton().getByName(m.script);
    // A script material the game set a blending on: a copy with that blending, as the game's.
    if (material && m.blending != 0) {
      material = material->clone("material/" + std::to_string(index));
      // Blending 1 is additive and 3 is alpha blending; any other non-zero value here is colour
      // blending.
      const Ogre::SceneBlendType blend = m.blending == 1   ? Ogre::SBT_ADD
                                         : m.blending == 3 ? Ogre::SBT_TRANSPARENT_ALPHA
                                                           : Ogre::SBT_TRANSPARENT_COLOUR;
      for (unsigned short t = 0; t < material->getNumTechniques(); ++t)
        if (material->getTechnique(t)->getNumPasses() > 0)
          material->getTechnique(t)->getPass(0)->setSceneBlending(blend);
      material->load();
    }
    if (!material) {
      material = Ogre::MaterialManager::getSingleton().create("material/" + std::to_string(index),
                                                              "Bench");
      Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
      const Ogre::ColourValue diffuse = Colour(m.diffuse, true);
      material->setReceiveShadows(m.lighting);
      // Unlit materials put their colour into self-illumination with black diffuse, ambient and
      // specular, so lights do not change them; the diffuse alpha is kept for blending.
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
      // Anisotropic filtering (3) drops to trilinear on the unbounded software rasterizer, as the
      // game does there.
      const int64_t filtering = m.filtering == 3 && anisotropy_unbounded_ ? 2 : m.filtering;
      for (const fc::Layer& layer : m.layers) {
        Ogre::TexturePtr drawn;
        // Layers drawn by the game are uploaded with full mipmaps; each gets a unique name from
        // made_.
        if (layer.drawn >= 0)
          drawn = Upload("drawn/" + std::to_string(++made_),
                         frame_->drawn[static_cast<size_t>(layer.drawn)], true);
        // A layer with neither a file texture nor a drawn picture adds no unit.
        if (layer.texture_file.empty() && !drawn) continue;
        Ogre::TextureUnitState* unit = drawn ? pass->createTextureUnitState()
                                             : pass->createTextureUnitState(layer.texture_file);
        if (drawn) unit->setTexture(drawn);
        // The first unit keeps OGRE's default colour operation; only the later units take the
        // copied layer blend.
        if (pass->getNumTextureUnitStates() > 1)
          unit->setColourOperation(layer.blend == 0   ? Ogre::LBO_REPLACE
                                   : layer.blend == 1 ? Ogre::LBO_ADD
                                   : layer.blend == 3 ? Ogre::LBO_ALPHA_BLEND
                                                      : Ogre::LBO_MODULATE);
        if (layer.scroll_u != 0 || layer.scroll_v != 0)
          unit->setScrollAnimation(layer.scroll_u, layer.scroll_v);
        unit->setTextureScroll(layer.offset_u, layer.offset_v);
        unit->setTextureRotate(Ogre::Degree(layer.rotation));
        // The copied scales are inverted for OGRE's texture scale; a zero scale counts as 1.
        unit->setTextureScale(m.scale_u != 0 ? 1 / m.scale_u : 1,
                              m.scale_v != 0 ? 1 / m.scale_v : 1);
        const Ogre::TextureFilterOptions filters[] = {Ogre::TFO_NONE, Ogre::TFO_BILINEAR,
                                                      Ogre::TFO_TRILINEAR, Ogre::TFO_ANISOTROPIC};
        // The filtering value is clamped into the table's range before it is used.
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
      // Loading now keeps texture and program loading out of the timed frames.
      material->load();
    }
    materials_[index] = material;
    return material;
  }

  int width_ = 0, height_ = 0;
  // Read only during Build and the calls it makes; main frees the frame after Build, so nothing
  // later may use it.
  const fc::Frame* frame_ = nullptr;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Ogre::LogManager> log_;
  std::unique_ptr<Ogre::Root> root_;
  Ogre::RenderWindow* target_ = nullptr;
  Ogre::SceneManager* scene_ = nullptr;
  bool anisotropy_unbounded_ = false;
  // Only grows; it makes the generated resource and scene object names unique.
  int made_ = 0;
  std::map<int32_t, Ogre::MeshPtr> meshes_;
  std::map<int32_t, Ogre::MaterialPtr> materials_;
  std::vector<std::unique_ptr<CompositorValues>> listeners_;
};

}  // namespace

int main(int argc, char** argv) {
  // Wrong arguments exit with 2; a bad frame file or a failed window exits with 1.
  if (argc != 4) {
    std::cerr << "usage: bench_window_bare FRAME_FILE OUT_PREFIX FRAMES\n";
    return 2;
  }
  const std::string prefix = argv[2];
  auto frame = std::make_unique<fc::Frame>();
  // A frame copy with no positive size is refused as well as one that fails to load, because the
  // window and the atlas need a real size.
  if (!fc::Load(argv[1], *frame) || frame->width <= 0 || frame->height <= 0) {
    std::cerr << "bench_window_bare: " << argv[1] << " is not a frame copy\n";
    return 1;
  }
  std::string error;
  // Lives until the process ends: OGRE's teardown is no part of the figures.
  auto* bare = new BareOgre;
  if (!bare->Open(frame->width, frame->height, error)) {
    std::cerr << "bench_window_bare: " << error << "\n";
    return 1;
  }
  const std::vector<size_t> shown = bare->Build(*frame);
  // The size is kept because the frame is freed on the next line, before the timing and the memory
  // reading.
  const int width = frame->width, height = frame->height;
  frame.reset();
  double wall_ms = 0, cpu_ms = 0;
  // A FRAMES argument that is not a number reads as 0 and becomes 1.
  bare->Measure(std::max(1, std::atoi(argv[3])), wall_ms, cpu_ms);
  double resident = 0, peak = 0;
  // Taken after the timed frames, so resident and peak include everything the rendering allocated.
  MemoryMiB(resident, peak);
  const std::vector<uint8_t> pixels = bare->Pixels();
  std::ofstream(prefix + ".rgba", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(pixels.data()),
             static_cast<std::streamsize>(pixels.size()));
  std::ofstream result(prefix + ".result", std::ios::trunc);
  // Wall time, CPU time, resident and peak MiB, and width and height, then the seven counts from
  // Build, separated by spaces on one line.
  result << wall_ms << " " << cpu_ms << " " << resident << " " << peak << " " << width << " "
         << height;
  for (size_t n : shown) result << " " << n;
  result << "\n";
  // The exit status also reports whether the result file was written.
  return result ? 0 : 1;
}
