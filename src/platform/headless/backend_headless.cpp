// The headless backend: no window, no GPU, no audio device. Its clock is virtual (start-up at 0 ms,
// pass n at floor(n * 1000 / 60)) and everything it is asked to show is kept for tests to read.
#include <iostream>

#include "platform/backend.h"
#include "platform/headless/inspect.h"
#include "platform/system.h"

namespace {

HeadlessRecords g_records;

class HeadlessBackend : public Backend {
 public:
  const char* Name() const override { return "headless"; }
  bool IsHeadless() const override { return true; }

  void BeginPass(int64_t pass) override { g_records.pass = pass; }
  int64_t ClockMs() override { return g_records.pass * 1000 / 60; }
  int PollWindowEvent() override { return kWindowEventNone; }

  int DisplayCount() override { return 1; }
  DisplayMode GetDisplayMode(int) override { return {1024, 768, 32, 60}; }
  int64_t VideoMemoryAvailable() override { return kHeadlessVideoMemory; }

  void SetClipboard(const std::string& text) override { g_records.clipboard = text; }
  std::string GetClipboard() override { return g_records.clipboard; }
  void MessageBox(const std::string& caption, const std::string& text) override {
    g_records.message_boxes.push_back(caption + "\n" + text);
    std::cerr << caption << ": " << text << "\n";
  }
  int64_t FindWindow(const std::string&) override { return 0; }

  int OpenMainWindow(int width, int height, const std::string& title) override {
    g_records.main_window = {true, false, width, height, title};
    return 1;
  }
  void ShowWindow(int64_t) override { g_records.main_window.shown = true; }
  int OpenWindow(int64_t number, int, int, int width, int height, const std::string& title,
                 int) override {
    g_records.windows[number] = {true, true, width, height, title};
    return 1;
  }
  void SetWindowBackground(int64_t window, int64_t image) override {
    g_records.window_backgrounds[window] = image;
  }
  void CloseWindow(int64_t number) override { g_records.windows.erase(number); }

  void Shutdown() override {}
};

}  // namespace

HeadlessRecords& headless_records() { return g_records; }

std::unique_ptr<Backend> make_headless_backend() {
  g_records = HeadlessRecords();
  return std::make_unique<HeadlessBackend>();
}
