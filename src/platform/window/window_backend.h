// What the window backend is made of: the renderer that mirrors the shared engine model into OGRE
// and presents the sprites over it, and the OpenAL sound. The SDL side (windows, events) lives in
// backend_window.cpp, which answers the backend table and hands these two its screen and sound
// calls.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>

#include "platform/media/sounds.h"
#include "platform/media/sprites.h"

namespace Ogre {
class Root;
class LogManager;
class RenderWindow;
class RenderTexture;
class SceneManager;
class Viewport;
class Camera;
}  // namespace Ogre

namespace kwindow {

class SceneMirror;
class SpriteLayer;
class PictureCodecs;
class ScriptGate;
class OgreLogRelay;
struct FrameBlit;

// The game's scan code of an SDL scancode, 0 for keys the game does not know.
int GameScanCode(int sdl_scancode);

// How the screen was asked to open, as far as the renderer cares.
struct WindowTarget {
  unsigned long native_window = 0;  // the X11 window
  int width = 0, height = 0;        // the game's screen size
  bool vsync = false;
  int antialiasing = 0;
};

// OGRE: the root, the render window on the SDL window, the frame every frame is built in (3D
// viewports, then the sprites; the window's back buffer, or an off-screen target where the window
// has another size), and the mirror of the engine model. Every OGRE exception is caught here and
// turned into a log line.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Loads the plugins and picks the OpenGL render system. False with error on failure.
  bool Start(std::string& error);
  // Makes the render window on the native window (or follows its new size) and a frame target
  // of the game's screen size. False after a logged failure.
  bool Attach(const WindowTarget& target);
  // The native window changed its size (full screen switches, the window manager).
  void WindowResized();

  // Mirrors the model and renders the 3D viewports into the frame target (nothing before Attach).
  void RenderScene();
  // Draws the sprites of the frame over the 3D render and shows the frame in the window.
  void Present(const ScreenState& screen);
  // Reads pixels of the last presented frame; what lies outside the frame reads black.
  bool Capture(const ScreenState& screen, int x, int y, int width, int height, PixelTarget& out);

 private:
  bool LoadShadowPrograms();
  bool FrameFitsWindow(int width, int height) const;
  void PlaceFrame(int width, int height);
  void MakeFrameTarget(int width, int height);
  void DropFrameTarget();
  void ClearFrame();
  bool DrawScene();
  void DrawSprites(const ScreenState& screen, const std::vector<SpriteDraw>& draws,
                   bool over_scene);
  void MeasureFrameRate();
  void Fail(const std::string& what, const std::exception& e);

  std::unique_ptr<OgreLogRelay> log_relay_;
  std::unique_ptr<Ogre::LogManager> log_manager_;
  std::unique_ptr<Ogre::Root> root_;
  std::unique_ptr<PictureCodecs> codecs_;    // after the plugins, before the root goes
  std::unique_ptr<ScriptGate> script_gate_;  // between the resource groups and OGRE's compiler
  Ogre::RenderWindow* window_ = nullptr;
  Ogre::SceneManager* scene_ = nullptr;
  // The 2D passes (sprites, the frame onto the window) have an empty scene of their own, whose
  // only camera stands in the viewports they draw into.
  Ogre::SceneManager* overlay_ = nullptr;
  Ogre::Camera* utility_camera_ = nullptr;
  Ogre::Viewport* window_viewport_ = nullptr;  // the off-screen frame's copy onto the window
  Ogre::RenderTarget* frame_ = nullptr;        // the window itself, or the off-screen frame
  Ogre::Viewport* sprite_viewport_ = nullptr;
  std::unique_ptr<FrameBlit> blit_;  // only with an off-screen frame: none, the window is the frame
  int frame_width_ = 0, frame_height_ = 0;
  int antialiasing_ = 0;
  std::unique_ptr<SceneMirror> mirror_;
  std::unique_ptr<SpriteLayer> sprites_;
  bool scene_rendered_ = false;    // a camera was rendered onto the frame since the last present
  bool last_shown_scene_ = false;  // the last frame shown had a camera's render under its sprites
  bool shadows_ = false;           // OGRE's shadow programs compiled
  bool depth_shadows_ = false;     // and the depth shadow materials were made
  int64_t last_frame_ms_ = -1;     // the last render, for OGRE's frame time
  int64_t frames_measured_ = 0;
  int64_t measure_start_ms_ = -1;
  int64_t fps_max_ = 0;
  int failures_logged_ = 0;
};

// OpenAL Soft plays the voices of the shared sound code: one buffer per decoded sound, one source
// per voice, volume as gain and pan as a position on a half circle in front of the listener.
class OpenAlSound {
 public:
  OpenAlSound() = default;
  ~OpenAlSound();
  OpenAlSound(const OpenAlSound&) = delete;
  OpenAlSound& operator=(const OpenAlSound&) = delete;

  // Before the first use of OpenAL: where no audio device opens, the sound plays into OpenAL
  // Soft's silent output instead (and Start says so in the log).
  void ChooseOutput();
  bool Start();
  void Play(const SoundVoice& voice, const std::shared_ptr<const PcmBuffer>& pcm);
  void Stop(int64_t handle);
  void SetVolume(int64_t handle, int volume);
  void SetPan(int64_t handle, int pan);
  // Frees every source and buffer and closes the device (the wave writer finishes its file).
  void Close();

 private:
  struct Buffer {
    std::weak_ptr<const PcmBuffer> pcm;
    unsigned int id = 0;
  };
  struct Source {
    unsigned int id = 0;
    const PcmBuffer* pcm = nullptr;
  };
  unsigned int BufferFor(const std::shared_ptr<const PcmBuffer>& pcm);
  void DropSource(std::map<int64_t, Source>::iterator it);
  void Reap();

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  bool spatialize_ = false;
  bool silent_ = false;
  bool source_failure_logged_ = false;
  std::map<const PcmBuffer*, Buffer> buffers_;
  std::map<int64_t, Source> sources_;
};

}  // namespace kwindow
