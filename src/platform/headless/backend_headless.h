// The headless backend: no window, no GPU, no audio device. Tests that watch what reaches a
// device (the screen, the sound voices) derive from it and override those calls.
#pragma once

#include "platform/backend.h"

class HeadlessBackend : public Backend {
 public:
  const char* Name() const override;
  bool IsHeadless() const override;

  void BeginPass(int64_t pass) override;
  int64_t ClockMs() override;
  int PollWindowEvent() override;

  int DisplayCount() override;
  DisplayMode GetDisplayMode(int index) override;
  int64_t VideoMemoryAvailable() override;
  void SetClipboard(const std::string& text) override;
  std::string GetClipboard() override;
  void MessageBox(const std::string& caption, const std::string& text) override;
  int64_t FindWindow(const std::string& title) override;
  int OpenMainWindow(int width, int height, const std::string& title) override;
  void ShowWindow(int64_t window) override;
  int OpenWindow(int64_t number, int x, int y, int width, int height, const std::string& title,
                 int flags) override;
  void SetWindowBackground(int64_t window, int64_t image) override;
  void CloseWindow(int64_t number) override;

  // The screen opens in records only, nothing is rendered or shown, and capture fails.
  bool OpenScreen(const ScreenState& screen) override;
  void RenderScene() override;
  void PresentScreen(const ScreenState& screen) override;
  bool CaptureScreen(int64_t window, int x, int y, int width, int height,
                     PixelTarget& out) override;

  // Sound starts, and the voices play in the records only.
  bool StartSound() override;
  void PlayVoice(const SoundVoice& voice, const std::shared_ptr<const PcmBuffer>& pcm) override;
  void StopVoice(int64_t handle) override;
  void SetVoiceVolume(int64_t handle, int volume) override;
  void SetVoicePan(int64_t handle, int pan) override;

  void Shutdown() override;
};
