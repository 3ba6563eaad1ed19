// Sound through OpenAL Soft, written by its wave writer into a WAV file: the played sound's
// samples are found there, at the volume and on the side the game asked for.
#include "platform/sound.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "window_test.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTone = 441.0;
constexpr int kToneMs = 150;
constexpr int kAmplitude = 16000;
constexpr double kPi = 3.14159265358979323846;

void Put16(std::string& s, int v) {
  s.append({static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)});
}
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV of the tone.
std::string ToneWav() {
  const int frames = kRate * kToneMs / 1000;
  std::string data;
  for (int i = 0; i < frames; ++i)
    Put16(data, static_cast<int>(std::lround(kAmplitude * std::sin(2 * kPi * kTone * i / kRate))));
  std::string wav = "RIFF";
  Put32(wav, static_cast<uint32_t>(36 + data.size()));
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put16(wav, 1);
  Put16(wav, 1);
  Put32(wav, kRate);
  Put32(wav, kRate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  wav += "data";
  Put32(wav, static_cast<uint32_t>(data.size()));
  return wav + data;
}

struct Stereo {
  int rate = 0;
  std::vector<float> left, right;
};

// Reads the writer's file: 16-bit integer or 32-bit float samples, plain or extensible format.
Stereo ReadWave(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), {});
  Stereo out;
  auto u16 = [&b](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
  };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
  int channels = 0, bits = 0, format = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const size_t size = u32(at + 4);
    if (id == "fmt ") {
      format = u16(at + 8);
      channels = u16(at + 10);
      out.rate = static_cast<int>(u32(at + 12));
      bits = u16(at + 22);
      if (format == 0xFFFE) format = u16(at + 32);  // the sub-format of the extensible header
    } else if (id == "data" && channels >= 1) {
      const size_t step = static_cast<size_t>(channels) * bits / 8;
      for (size_t f = at + 8; f + step <= std::min(b.size(), at + 8 + size); f += step) {
        float v[2] = {0, 0};
        for (int c = 0; c < std::min(channels, 2); ++c) {
          size_t s = f + static_cast<size_t>(c) * bits / 8;
          if (format == 3 && bits == 32) {
            uint32_t raw = u32(s);
            std::memcpy(&v[c], &raw, 4);
          } else if (bits == 16) {
            v[c] = static_cast<int16_t>(u16(s)) / 32768.0f;
          }
        }
        out.left.push_back(v[0]);
        out.right.push_back(channels > 1 ? v[1] : v[0]);
      }
    }
    at += 8 + size + (size & 1);
  }
  return out;
}

struct Segment {
  size_t begin = 0, end = 0;
  float left = 0, right = 0;  // peaks
  int crossings = 0;          // of the louder side
};

// Stretches of sound separated by at least 50 ms of silence.
std::vector<Segment> Segments(const Stereo& s) {
  std::vector<Segment> out;
  const size_t gap = static_cast<size_t>(s.rate / 20);
  size_t quiet = gap;
  for (size_t i = 0; i < s.left.size(); ++i) {
    const bool loud = std::fabs(s.left[i]) > 0.01f || std::fabs(s.right[i]) > 0.01f;
    if (loud) {
      if (quiet >= gap) out.push_back({i, i});
      quiet = 0;
      Segment& g = out.back();
      g.end = i + 1;
      g.left = std::max(g.left, std::fabs(s.left[i]));
      g.right = std::max(g.right, std::fabs(s.right[i]));
    } else {
      ++quiet;
    }
  }
  for (Segment& g : out) {
    const std::vector<float>& side = g.left >= g.right ? s.left : s.right;
    for (size_t i = g.begin + 1; i < g.end; ++i)
      if ((side[i - 1] < 0) != (side[i] < 0)) ++g.crossings;
  }
  return out;
}

}  // namespace

using SoundTest = WindowTest;

TEST_F(SoundTest, PlayedSoundsReachTheDeviceWithTheirVolumeAndPan) {
  TempDir dir;
  dir.Write("tone.wav", ToneWav());
  std::string error;
  std::unique_ptr<Backend> window = make_window_backend(error);
  ASSERT_TRUE(window) << error;
  set_backend(std::move(window));
  ASSERT_EQ(sound_start(), 1);
  ASSERT_EQ(sound_load(1, dir / "tone.wav"), 1);
  const struct { int volume, pan; } plays[] = {{100, 0}, {50, 0}, {100, -100}};
  for (const auto& p : plays) {
    sound_set_pan(1, p.pan);
    sound_play(1, 0, p.volume);
    std::this_thread::sleep_for(std::chrono::milliseconds(kToneMs + 150));
  }
  set_backend(make_headless_backend());  // closes the device: the file is complete

  Stereo out = ReadWave(WaveOutputPath());
  ASSERT_GT(out.rate, 0);
  std::vector<Segment> segments = Segments(out);
  ASSERT_EQ(segments.size(), 3u);
  const Segment &centre = segments[0], &half = segments[1], &left = segments[2];
  // The tone itself: its length and its pitch.
  const double seconds = static_cast<double>(centre.end - centre.begin) / out.rate;
  EXPECT_NEAR(seconds, kToneMs / 1000.0, 0.01);
  EXPECT_NEAR(centre.crossings / 2.0 / seconds, kTone, kTone * 0.05);
  EXPECT_GT(centre.left, 0.2f);
  EXPECT_NEAR(centre.left, centre.right, centre.left * 0.05f);
  // Half the volume, half the amplitude.
  EXPECT_NEAR(half.left / centre.left, 0.5f, 0.05f);
  // Panned hard left: the right side is silent, the left louder than in the middle.
  EXPECT_LT(left.right, left.left * 0.05f);
  EXPECT_GT(left.left, centre.left);
}
