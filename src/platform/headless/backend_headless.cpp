// The headless backend. Its clock is virtual (start-up at 0 ms, pass n at floor(n * 1000 / 60))
// and everything it is asked to show is kept for tests to read.
#include "platform/headless/backend_headless.h"

#include <iostream>

#include "platform/headless/inspect.h"
#include "platform/system.h"

namespace {
// Shared by every HeadlessBackend instance and reset by make_headless_backend.
HeadlessRecords g_records;
}  // namespace

const char* HeadlessBackend::Name() const { return "headless"; }
bool HeadlessBackend::IsHeadless() const { return true; }

void HeadlessBackend::BeginPass(int64_t pass) { g_records.pass = pass; }
// Integer division floors the result: pass 1 gives 16 ms and pass 3 gives 50 ms.
int64_t HeadlessBackend::ClockMs() { return g_records.pass * 1000 / 60; }
int HeadlessBackend::PollWindowEvent() { return kWindowEventNone; }

int HeadlessBackend::DisplayCount() { return 1; }
DisplayMode HeadlessBackend::GetDisplayMode(int) { return {1024, 768, 32, 60}; }
int64_t HeadlessBackend::VideoMemoryAvailable() { return kHeadlessVideoMemory; }

void HeadlessBackend::SetClipboard(const std::string& text) { g_records.clipboard = text; }
std::string HeadlessBackend::GetClipboard() { return g_records.clipboard; }
void HeadlessBackend::MessageBox(const std::string& caption, const std::string& text) {
  // Kept for tests as the caption and text joined by a newline, and also printed to stderr.
  g_records.message_boxes.push_back(caption + "\n" + text);
  std::cerr << caption << ": " << text << "\n";
}
int64_t HeadlessBackend::FindWindow(const std::string&) { return 0; }

int HeadlessBackend::OpenMainWindow(int width, int height, const std::string& title) {
  // The main window starts open but not shown; ShowWindow marks it shown.
  g_records.main_window = {true, false, width, height, title};
  return 1;
}
// The handle is ignored: only the main window's record changes.
void HeadlessBackend::ShowWindow(int64_t) { g_records.main_window.shown = true; }
int HeadlessBackend::OpenWindow(int64_t number, int, int, int width, int height,
                                const std::string& title, int) {
  // Position and flags are dropped, and the window counts as shown at once. Reopening a number
  // overwrites its record.
  g_records.windows[number] = {true, true, width, height, title};
  return 1;
}
void HeadlessBackend::SetWindowBackground(int64_t window, int64_t image) {
  g_records.window_backgrounds[window] = image;
}
// The window's entry in window_backgrounds stays.
void HeadlessBackend::CloseWindow(int64_t number) { g_records.windows.erase(number); }

bool HeadlessBackend::OpenScreen(const ScreenState&) { return true; }
void HeadlessBackend::RenderScene() {}
void HeadlessBackend::PresentScreen(const ScreenState&) {}
// Always fails, so image_capture answers 0 in a headless run.
bool HeadlessBackend::CaptureScreen(int64_t, int, int, int, int, PixelTarget&) { return false; }

bool HeadlessBackend::StartSound() { return true; }
void HeadlessBackend::PlayVoice(const SoundVoice&, const std::shared_ptr<const PcmBuffer>&) {}
void HeadlessBackend::StopVoice(int64_t) {}
void HeadlessBackend::SetVoiceVolume(int64_t, int) {}
void HeadlessBackend::SetVoicePan(int64_t, int) {}

void HeadlessBackend::Shutdown() {}

HeadlessRecords& headless_records() { return g_records; }

std::unique_ptr<Backend> make_headless_backend() {
  // Each new backend starts from empty records at pass 0.
  g_records = HeadlessRecords();
  return std::make_unique<HeadlessBackend>();
}
