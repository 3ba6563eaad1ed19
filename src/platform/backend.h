// The one table of backend calls. The game never names a backend: it calls the family headers,
// which reach the device-level parts through this table. Everything both backends share (files,
// input state, the engine object model, sprite pixels, decoded sounds) lives outside it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct DisplayMode;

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

  virtual void Shutdown() = 0;
};

// The active backend; the headless one until platform_start chooses.
Backend& backend();
void set_backend(std::unique_ptr<Backend> next);
std::unique_ptr<Backend> make_headless_backend();
#ifdef KESTROV_HAVE_WINDOW
std::unique_ptr<Backend> make_window_backend(std::string& error);
#endif
