/*
 * Checks that screen, render, capture and sound calls made through the shared platform functions
 * reach the installed backend. SetUp installs a recording fake in place of the headless backend
 * and keeps a raw pointer to it; TearDown puts the headless backend back. The test toggles the
 * fake's success flags to check that failed opens and starts return 0, then compares the voice
 * calls against an exact ordered list.
 */
#include <memory>

#include "media_fixture.h"
#include "platform/engine.h"
#include "platform/headless/backend_headless.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace {

// A device backend as the shared code sees it: every screen, render and sound call arrives
// through the backend table.
struct FakeDevices : HeadlessBackend {
  // Returned by OpenScreen and StartSound, so the test can make screen opening and sound start
  // fail on demand.
  bool open_ok = true;
  bool start_ok = true;
  int renders = 0;
  std::vector<size_t> presented;  // sprite draws in each presented frame
  std::vector<std::string> calls;

  bool OpenScreen(const ScreenState&) override { return open_ok; }
  void RenderScene() override { ++renders; }
  // Records the frame's sprite-draw count at present time: two sprite_draw calls before
  // screen_flip give {2}.
  void PresentScreen(const ScreenState& screen) override {
    presented.push_back(screen.frame.size());
  }
  bool CaptureScreen(int64_t, int, int, int width, int height, PixelTarget& out) override {
    out.width = width;
    out.height = height;
    // Fills every byte with 200 so image_capture succeeds at the requested 64x48 size.
    out.rgba.assign(size_t(width) * height * 4, 200);
    return true;
  }
  bool StartSound() override { return start_ok; }
  void PlayVoice(const SoundVoice& v, const std::shared_ptr<const PcmBuffer>& pcm) override {
    // Logs the handle and frame count; tone.wav yields 2000 frames in each expected play line.
    calls.push_back("play " + std::to_string(v.handle) + " " + std::to_string(pcm->frames()));
  }
  void StopVoice(int64_t handle) override { calls.push_back("stop " + std::to_string(handle)); }
  void SetVoiceVolume(int64_t handle, int volume) override {
    calls.push_back("volume " + std::to_string(handle) + " " + std::to_string(volume));
  }
  void SetVoicePan(int64_t handle, int pan) override {
    calls.push_back("pan " + std::to_string(handle) + " " + std::to_string(pan));
  }
};

class DeviceCalls : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    // The raw pointer is taken before ownership moves into set_backend, so the test can still
    // reach the fake afterwards.
    auto fake = std::make_unique<FakeDevices>();
    devices = fake.get();
    set_backend(std::move(fake));
  }
  void TearDown() override {
    // Puts the headless backend back before the base teardown releases media.
    set_backend(make_headless_backend());
    MediaTest::TearDown();
  }
  FakeDevices* devices = nullptr;
};

}  // namespace

TEST_F(DeviceCalls, ADeviceBackendSeesTheScreenTheRenderAndTheVoices) {
  FakeDevices& d = *devices;
  d.open_ok = false;
  EXPECT_EQ(screen_open_full(800, 600, 32, "", kFlipNone), 0);
  d.open_ok = true;
  ASSERT_EQ(screen_open_windowed(1, 0, 0, 800, 600, 0, kFlipAdaptive), 1);
  RenderWorld();
  RenderWorld2(20);
  EXPECT_EQ(d.renders, 2);
  ASSERT_EQ(sprite_create(100, 4, 4), 1);
  sprite_draw(100, 0, 0);
  sprite_draw(100, 8, 0);
  screen_flip();
  EXPECT_EQ(d.presented, (std::vector<size_t>{2}));
  ASSERT_EQ(image_capture(1000, 0, 1, 1, 64, 48), 1);
  EXPECT_EQ(image_width(1000), 64);

  d.start_ok = false;
  EXPECT_EQ(sound_start(), 0);
  d.start_ok = true;
  ASSERT_EQ(sound_start(), 1);
  ASSERT_EQ(sound_load(2, Fixture("tone.wav")), 1);
  // A duplicate play returns its own handle, distinct from 2; the pan call and the later stop line
  // use it.
  const int64_t copy = sound_play(2, kSoundDuplicate, 30);
  const std::string c = std::to_string(copy);
  sound_set_pan(copy, 65);
  sound_play(2, kSoundLoop, 90);
  sound_set_volume(2, 20);
  for (int i = 0; i < 15; ++i) platform_begin_pass();  // 250 ms: the copy has ended
  sounds_playing();
  sound_stop(2);
  // Order matters: the copy's play and pan come first, then the loop on 2 and its volume, and the
  // ended copy is stopped before sound 2.
  EXPECT_EQ(d.calls,
            (std::vector<std::string>{"play " + c + " 2000", "pan " + c + " 65", "play 2 2000",
                                      "volume 2 20", "stop " + c, "stop 2"}));
}
