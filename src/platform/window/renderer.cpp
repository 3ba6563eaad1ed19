// The OGRE renderer of the window backend. RenderScene draws the 3D viewports into the frame, the
// flip draws the sprites over them and shows it. Where the window has the game's screen size (and
// no antialiasing is asked for) the frame is the window's back buffer; otherwise it is an
// off-screen target of the screen's size, copied onto the window scaled. A back buffer holds
// nothing dependable once shown, so a screenshot draws the last frame again and reads it before
// anything shows it.
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/engine/model.h"
#include "platform/platform.h"
#include "platform/window/ogre_mirror.h"
#include "platform/window/window_backend.h"

#ifndef KESTROV_OGRE_PLUGIN_DIR
#define KESTROV_OGRE_PLUGIN_DIR "/usr/lib/x86_64-linux-gnu/OGRE"
#endif
#ifndef KESTROV_OGRE_MEDIA_DIR
#define KESTROV_OGRE_MEDIA_DIR "/usr/share/OGRE/Media"
#endif

namespace kwindow {

// The frame target drawn onto the window as one quad.
struct FrameBlit {
  Ogre::TexturePtr texture;
  Ogre::MaterialPtr material;
  std::unique_ptr<Ogre::VertexData> vertices;
  ScreenQuads quad;
  bool nearest = false;  // the quad samples the nearest texel (the window is the frame's size)
};

namespace {

// A window as large as the frame takes one texel a pixel: nearest sampling shows the same picture
// as filtering and costs a software rasterizer a good part of a frame less. A window of another
// size (a full screen of another mode) gets the frame filtered.
void FollowWindowSize(FrameBlit& blit, unsigned window_width, unsigned window_height) {
  const bool nearest =
      window_width == blit.texture->getWidth() && window_height == blit.texture->getHeight();
  if (nearest == blit.nearest) return;
  blit.material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTextureFiltering(
      nearest ? Ogre::TFO_NONE : Ogre::TFO_BILINEAR);
  blit.nearest = nearest;
}

constexpr int kMaxFailuresLogged = 20;
constexpr const char* kRenderSystem = "OpenGL Rendering Subsystem";
constexpr const char* kPlugins[] = {"RenderSystem_GL", "Plugin_ParticleFX", "Codec_STBI"};

// A pause longer than this (a scene load, a dragged window) does not fast-forward the effects.
constexpr int64_t kMaxFrameStepMs = 1000;

float FrameSeconds(int64_t elapsed_ms) {
  return static_cast<float>(std::clamp<int64_t>(elapsed_ms, 0, kMaxFrameStepMs)) / 1000.0f;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::unique_ptr<Ogre::VertexData> FullScreenQuad() {
  struct Vertex {
    float x, y, z;
    Ogre::uint32 colour;
    float u, v;
  };
  auto data = std::make_unique<Ogre::VertexData>();
  const Ogre::VertexElementType colour_type = Ogre::VertexElement::getBestColourVertexElementType();
  Ogre::VertexDeclaration* declaration = data->vertexDeclaration;
  declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
  declaration->addElement(0, 12, colour_type, Ogre::VES_DIFFUSE);
  declaration->addElement(0, 16, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
  const Ogre::uint32 white =
      Ogre::VertexElement::convertColourValue(Ogre::ColourValue::White, colour_type);
  const Vertex quad[4] = {{-1, 1, 0, white, 0, 0},
                          {-1, -1, 0, white, 0, 1},
                          {1, 1, 0, white, 1, 0},
                          {1, -1, 0, white, 1, 1}};
  auto buffer = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
      sizeof(Vertex), 4, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
  buffer->writeData(0, sizeof quad, quad, true);
  data->vertexBufferBinding->setBinding(0, buffer);
  data->vertexStart = 0;
  data->vertexCount = 4;
  return data;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  try {
    sprites_.reset();
    mirror_.reset();
    DropFrameTarget();
    codecs_.reset();
    root_.reset();
  } catch (const std::exception& e) {
    platform_log(std::string("ogre: shutdown: ") + e.what());
  }
  log_manager_.reset();
  log_relay_.reset();
}

void Renderer::Fail(const std::string& what, const std::exception& e) {
  if (failures_logged_ >= kMaxFailuresLogged) return;
  ++failures_logged_;
  platform_log("ogre: " + what + ": " + e.what());
}

bool Renderer::Start(std::string& error) {
  try {
    log_relay_ = std::make_unique<OgreLogRelay>();
    log_manager_ = std::make_unique<Ogre::LogManager>();
    // OGRE's own log file is written by the relay, and only when the game asks for it.
    Ogre::Log* log = log_manager_->createLog("kestrov-ogre", true, false, true);
    log->addListener(log_relay_.get());
    root_ = std::make_unique<Ogre::Root>("", "", "");
    for (const char* plugin : kPlugins) {
      std::string path = KESTROV_OGRE_PLUGIN_DIR "/";
      root_->loadPlugin(path += plugin);
    }
    codecs_ = std::make_unique<PictureCodecs>();
    script_gate_ = std::make_unique<ScriptGate>();
    Ogre::RenderSystem* system = root_->getRenderSystemByName(kRenderSystem);
    if (!system) {
      error = "OGRE has no OpenGL render system";
      return false;
    }
    root_->setRenderSystem(system);
    root_->initialise(false);
    // The group of everything the renderer makes by hand (textures, materials, meshes).
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.createResourceGroup(MirrorAssets::kGroup, true);
    groups.initialiseResourceGroup(MirrorAssets::kGroup);
    return true;
  } catch (const std::exception& e) {
    error = std::string("OGRE: ") + e.what();
    codecs_.reset();
    root_.reset();
    return false;
  }
}

bool Renderer::Attach(const WindowTarget& target) {
  if (!root_) return false;
  try {
    if (!window_) {
      Ogre::NameValuePairList params;
      params["externalWindowHandle"] = std::to_string(target.native_window);
      params["vsync"] = target.vsync ? "true" : "false";
      window_ = root_->createRenderWindow("kestrov", static_cast<unsigned>(target.width),
                                          static_cast<unsigned>(target.height), false, &params);
      window_->setAutoUpdated(false);
      DecideAnisotropy(root_->getRenderSystem()->getCapabilities()->getDeviceName());
      scene_ = root_->createSceneManager();
      overlay_ = root_->createSceneManager();
      utility_camera_ = overlay_->createCamera("kestrov/utility");
      sprites_ = std::make_unique<SpriteLayer>(overlay_);
      shadows_ = LoadShadowPrograms();
    } else {
      window_->setVSyncEnabled(target.vsync);
      window_->windowMovedOrResized();
    }
    antialiasing_ = target.antialiasing;
    if (!frame_ || frame_width_ != target.width || frame_height_ != target.height ||
        (blit_ == nullptr) != FrameFitsWindow(target.width, target.height))
      PlaceFrame(target.width, target.height);
    return true;
  } catch (const std::exception& e) {
    Fail("opening the screen", e);
    return false;
  }
}

// Shadows need OGRE's shadow programs, and texture shadows the depth shadow materials too; both
// compile only once the window's GL context exists. Without them the game runs without those
// shadows rather than failing in every render.
bool Renderer::LoadShadowPrograms() {
  static const char* const kPrograms[] = {"Ogre/ShadowBlendVP",
                                          "Ogre/ShadowBlendFP",
                                          "Ogre/ShadowExtrudePointLight",
                                          "Ogre/ShadowExtrudeDirLight",
                                          "Ogre/ShadowExtrudePointLightFinite",
                                          "Ogre/ShadowExtrudeDirLightFinite"};
  try {
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(KESTROV_OGRE_MEDIA_DIR "/ShadowVolume", "FileSystem",
                               Ogre::RGN_INTERNAL);
    groups.initialiseResourceGroup(Ogre::RGN_INTERNAL);
    for (const char* name : kPrograms) {
      Ogre::GpuProgramPtr program =
          Ogre::GpuProgramManager::getSingleton().getByName(name, Ogre::RGN_INTERNAL);
      if (!program) throw std::runtime_error(std::string(name) + " is missing");
      program->load();
      if (!program->isSupported() || program->hasCompileError())
        throw std::runtime_error(std::string(name) + " does not compile");
    }
  } catch (const std::exception& e) {
    platform_log(std::string("ogre: shadows are off: ") + e.what());
    return false;
  }
  try {
    MakeDepthShadowMaterials();
    depth_shadows_ = true;
  } catch (const std::exception& e) {
    platform_log(std::string("ogre: texture shadows are off: ") + e.what());
  }
  return true;
}

void Renderer::WindowResized() {
  if (!window_) return;
  try {
    window_->windowMovedOrResized();
    if (frame_ && (blit_ == nullptr) != FrameFitsWindow(frame_width_, frame_height_))
      PlaceFrame(frame_width_, frame_height_);
  } catch (const std::exception& e) {
    Fail("window size", e);
  }
}

bool Renderer::FrameFitsWindow(int width, int height) const {
  return antialiasing_ <= 1 && window_->getWidth() == static_cast<unsigned>(width) &&
         window_->getHeight() == static_cast<unsigned>(height);
}

void Renderer::PlaceFrame(int width, int height) {
  DropFrameTarget();
  if (FrameFitsWindow(width, height))
    frame_ = window_;
  else
    MakeFrameTarget(width, height);
  frame_width_ = width;
  frame_height_ = height;
  sprite_viewport_ = frame_->addViewport(utility_camera_, 100);
  sprite_viewport_->setClearEveryFrame(false);
  sprite_viewport_->setAutoUpdated(false);
  sprite_viewport_->setOverlaysEnabled(false);
  if (mirror_)
    mirror_->SetFrame(frame_);
  else
    mirror_ = std::make_unique<SceneMirror>(scene_, frame_, shadows_, depth_shadows_);
}

void Renderer::MakeFrameTarget(int width, int height) {
  static int made = 0;
  const std::string name = "kestrov/frame/" + std::to_string(++made);
  blit_ = std::make_unique<FrameBlit>();
  Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
  try {
    blit_->texture = textures.createManual(
        name, MirrorAssets::kGroup, Ogre::TEX_TYPE_2D, static_cast<Ogre::uint>(width),
        static_cast<Ogre::uint>(height), 0, Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET, nullptr,
        false, static_cast<Ogre::uint>(antialiasing_ > 1 ? antialiasing_ : 0));
  } catch (const Ogre::Exception&) {
    // Antialiasing the display cannot do: render without it.
    blit_->texture = textures.createManual(
        name, MirrorAssets::kGroup, Ogre::TEX_TYPE_2D, static_cast<Ogre::uint>(width),
        static_cast<Ogre::uint>(height), 0, Ogre::PF_BYTE_RGBA, Ogre::TU_RENDERTARGET);
  }
  frame_ = blit_->texture->getBuffer()->getRenderTarget();
  frame_->setAutoUpdated(false);
  window_viewport_ = window_->addViewport(utility_camera_, 0);
  window_viewport_->setClearEveryFrame(false);
  window_viewport_->setAutoUpdated(false);
  window_viewport_->setOverlaysEnabled(false);

  blit_->material = Ogre::MaterialManager::getSingleton().create(name, MirrorAssets::kGroup);
  Ogre::Pass* pass = blit_->material->getTechnique(0)->getPass(0);
  pass->setLightingEnabled(false);
  pass->setDepthCheckEnabled(false);
  pass->setDepthWriteEnabled(false);
  pass->setCullingMode(Ogre::CULL_NONE);
  pass->setFog(true, Ogre::FOG_NONE);
  Ogre::TextureUnitState* unit = pass->createTextureUnitState();
  unit->setTexture(blit_->texture);
  unit->setTextureAddressingMode(Ogre::TAM_CLAMP);
  unit->setTextureFiltering(Ogre::TFO_BILINEAR);
  blit_->material->load();
  blit_->vertices = FullScreenQuad();
  blit_->quad.operation.vertexData = blit_->vertices.get();
  blit_->quad.operation.operationType = Ogre::RenderOperation::OT_TRIANGLE_STRIP;
  blit_->quad.operation.useIndexes = false;
}

void Renderer::DropFrameTarget() {
  if (!frame_) return;
  if (mirror_) mirror_->SetFrame(nullptr);
  frame_->removeViewport(sprite_viewport_->getZOrder());
  sprite_viewport_ = nullptr;
  if (blit_) {
    window_->removeViewport(window_viewport_->getZOrder());
    window_viewport_ = nullptr;
    Ogre::MaterialManager::getSingleton().remove(blit_->material);
    Ogre::TextureManager::getSingleton().remove(blit_->texture);
    blit_.reset();
  }
  frame_ = nullptr;
  frame_width_ = frame_height_ = 0;
  last_shown_scene_ = false;
}

void Renderer::ClearFrame() {
  Ogre::RenderSystem* system = root_->getRenderSystem();
  system->_setViewport(sprite_viewport_);
  system->clearFrameBuffer(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL,
                           Ogre::ColourValue::Black);
}

// What the cameras' viewports leave uncovered is black, not an older frame (a back buffer just
// shown may hold anything).
bool Renderer::DrawScene() {
  if (mirror_->Shown() && !mirror_->FillsFrame()) ClearFrame();
  return mirror_->Render();
}

void Renderer::DrawSprites(const ScreenState& screen, const std::vector<SpriteDraw>& draws,
                           bool over_scene) {
  // No 3D (or no camera to show it): the sprites go onto black, not onto an old frame.
  if (!over_scene) ClearFrame();
  // Rendering the (empty) 2D scene once makes its camera the one the 2D passes render with.
  sprite_viewport_->update();
  sprites_->Draw(screen, draws, sprite_viewport_);
  // An antialiased off-screen frame reaches its texture only when resolved.
  if (blit_) frame_->swapBuffers();
}

// OGRE's frame events drive its controllers: particle systems, texture animations and the frame
// time they read advance once per frame, and only after "rendering queued" moves OGRE's frame
// number on.
void Renderer::RenderScene() {
  if (!window_ || !mirror_) return;
  const int64_t now = NowMs();
  Ogre::FrameEvent event;
  event.timeSinceLastFrame = last_frame_ms_ < 0 ? 0.0f : FrameSeconds(now - last_frame_ms_);
  event.timeSinceLastEvent = event.timeSinceLastFrame;
  last_frame_ms_ = now;
  try {
    mirror_->Sync();
    root_->_fireFrameStarted(event);
    scene_rendered_ = DrawScene();
    root_->_fireFrameRenderingQueued(event);
    root_->_fireFrameEnded(event);
  } catch (const std::exception& e) {
    Fail("render", e);
  }
  MeasureFrameRate();
}

// The model's frame-rate figures follow the renders of the last second; until a first second
// has passed they keep their start values.
void Renderer::MeasureFrameRate() {
  const int64_t now = NowMs();
  if (measure_start_ms_ < 0) measure_start_ms_ = now;
  ++frames_measured_;
  const int64_t elapsed = now - measure_start_ms_;
  if (elapsed < 1000) return;
  const int64_t fps = frames_measured_ * 1000 / elapsed;
  fps_max_ = std::max(fps_max_, fps);
  kengine::EngineModel& model = kengine::engine_model();
  model.render_rate = fps;
  model.fps_average = static_cast<float>(fps);
  model.fps_max = static_cast<float>(fps_max_);
  measure_start_ms_ = now;
  frames_measured_ = 0;
}

void Renderer::Present(const ScreenState& screen) {
  if (!window_ || !frame_) return;
  try {
    DrawSprites(screen, screen.frame, scene_rendered_);
    if (blit_) {
      FollowWindowSize(*blit_, window_->getWidth(), window_->getHeight());
      blit_->quad.Draw(overlay_, window_viewport_, blit_->material, 0, 4);
    }
    window_->swapBuffers();
  } catch (const std::exception& e) {
    Fail("present", e);
  }
  last_shown_scene_ = scene_rendered_;
  scene_rendered_ = false;
}

bool Renderer::Capture(const ScreenState& screen, int x, int y, int width, int height,
                       PixelTarget& out) {
  if (!frame_ || width <= 0 || height <= 0) return false;
  std::vector<uint8_t> frame(static_cast<size_t>(frame_width_) * frame_height_ * 4);
  try {
    Ogre::PixelBox box(static_cast<Ogre::uint32>(frame_width_),
                       static_cast<Ogre::uint32>(frame_height_), 1, Ogre::PF_BYTE_RGBA,
                       frame.data());
    const Ogre::Box whole(0, 0, static_cast<Ogre::uint32>(frame_width_),
                          static_cast<Ogre::uint32>(frame_height_));
    // The last frame again, read and never shown; a 3D render waiting for its flip is drawn
    // again after it.
    DrawSprites(screen, screen.last_frame, last_shown_scene_ && DrawScene());
    if (!blit_)
      window_->copyContentsToMemory(whole, box, Ogre::RenderTarget::FB_BACK);
    else
      frame_->copyContentsToMemory(whole, box);
    if (scene_rendered_) DrawScene();
  } catch (const std::exception& e) {
    Fail("screen capture", e);
    return false;
  }
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      uint8_t* to = &out.rgba[(static_cast<size_t>(row) * width + col) * 4];
      to[3] = 255;
      const int fx = x + col, fy = y + row;
      if (fx < 0 || fy < 0 || fx >= frame_width_ || fy >= frame_height_) continue;
      const uint8_t* from = &frame[(static_cast<size_t>(fy) * frame_width_ + fx) * 4];
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  return true;
}

}  // namespace kwindow
