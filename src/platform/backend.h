// The one table of backend calls. The game never names a backend: it calls the family headers,
// which reach the device-level parts through this table and no other way. Everything both
// backends share (files, input state, the engine object model, sprite pixels, decoded sounds)
// lives outside it, as records in shared code.
//
// What crosses between the shared code and a backend:
// - Down, through this table only: the pass and the clock, window events, the system services
//   that need a display, the windows, the screen (open, the 3D render, the flip, capture) and the
//   sound voices.
// - Records the window backend reads directly, because they are the shared model itself: the
//   engine model and its resources (platform/engine/model.h) when RenderScene mirrors it, the
//   ScreenState handed to the screen calls, the image records its loading window paints.
// - Up, by plain writes into shared state: input events (platform/input.h) and the frame-rate
//   figures of the engine model; the mirror clears the dirty flags of pixels it has uploaded.
// Not across it: the texture decoder and draw hooks join two shared families (engine, media);
// the platform log hook reaches the game; the window backend factory (platform.h) is how the
// program hands over the window backend, which the platform library does not link.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct DisplayMode;
struct ScreenState;
struct PixelTarget;
struct SoundVoice;
struct PcmBuffer;

struct RunOptions {
  bool headless = false;
  int64_t frames = 0;      // 0 = no limit
  std::string input_file;  // scripted input
  bool has_launch = false;
  std::string launch;  // launch parameter string handed over by a starter
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  virtual bool IsHeadless() const = 0;

  // Called once at the start of each pass of the frame loop; the window backend pumps its events.
  virtual void BeginPass(int64_t pass) = 0;
  virtual int64_t ClockMs() = 0;
  virtual int PollWindowEvent() = 0;

  // System figures and services that need a display.
  virtual int DisplayCount() = 0;
  virtual DisplayMode GetDisplayMode(int index) = 0;
  virtual int64_t VideoMemoryAvailable() = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual std::string GetClipboard() = 0;
  virtual void MessageBox(const std::string& caption, const std::string& text) = 0;
  virtual int64_t FindWindow(const std::string& title) = 0;
  virtual int OpenMainWindow(int width, int height, const std::string& title) = 0;
  virtual void ShowWindow(int64_t window) = 0;
  virtual int OpenWindow(int64_t number, int x, int y, int width, int height,
                         const std::string& title, int flags) = 0;
  virtual void SetWindowBackground(int64_t window, int64_t image) = 0;
  virtual void CloseWindow(int64_t number) = 0;

  // The screen. The shared code keeps the records; these show them. OpenScreen comes after
  // screen_state() holds the requested mode (false fails the open).
  virtual bool OpenScreen(const ScreenState& screen) = 0;
  // RenderWorld, after the physics step and the animations: the 3D viewports of this frame.
  virtual void RenderScene() = 0;
  // screen_flip: shows screen.frame over the 3D render, then waits by flip mode and frame cap.
  virtual void PresentScreen(const ScreenState& screen) = 0;
  // Reads width x height pixels from (x, y) of a window's client area (0: the whole screen).
  virtual bool CaptureScreen(int64_t window, int x, int y, int width, int height,
                             PixelTarget& out) = 0;

  // Sound: the voices of the shared sound records, as the sound family starts and changes them.
  virtual bool StartSound() = 0;
  virtual void PlayVoice(const SoundVoice& voice, const std::shared_ptr<const PcmBuffer>& pcm) = 0;
  virtual void StopVoice(int64_t handle) = 0;
  virtual void SetVoiceVolume(int64_t handle, int volume) = 0;
  virtual void SetVoicePan(int64_t handle, int pan) = 0;

  virtual void Shutdown() = 0;
};

// The active backend; the headless one until platform_start chooses.
Backend& backend();
void set_backend(std::unique_ptr<Backend> next);
std::unique_ptr<Backend> make_headless_backend();
#ifdef KESTROV_HAVE_WINDOW
std::unique_ptr<Backend> make_window_backend(std::string& error);
#endif
