// Writes the small pictures and sounds that the media tests load:
//   alpha.png   4 x 3 RGBA with opaque, half-transparent and transparent pixels
//   blocks.jpg  16 x 8, a reddish 8 x 8 block left of a bluish one
//   tone.wav    8000 Hz mono 16-bit, 2000 frames of a square wave (250 ms)
//   tone.ogg    22050 Hz mono Ogg Vorbis, 11025 frames of a 440 Hz tone (500 ms)
// Everything is computed here, so the files can be made again at any time:
//   cmake --build build --target make_media_fixtures
//   build/make_media_fixtures tests/platform/media/fixtures
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "media_encoders.h"

namespace {

using namespace media_encoders;

bool WriteAlphaPng(const std::string& path) {
  const uint8_t pixels[3][4][4] = {
      {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {0, 0, 0, 255}},
      {{255, 255, 255, 255}, {10, 20, 30, 255}, {200, 100, 50, 64}, {0, 0, 0, 0}},
      {{0, 0, 0, 255}, {60, 0, 0, 255}, {120, 0, 0, 255}, {180, 0, 0, 255}},
  };
  return WritePng(path, 4, 3, &pixels[0][0][0]);
}

bool WriteBlocksJpeg(const std::string& path) {
  std::vector<uint8_t> rgb(16 * 8 * 3);
  const uint8_t left[3] = {200, 40, 40}, right[3] = {40, 40, 200};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      for (int c = 0; c < 3; ++c) rgb[size_t((y * 16 + x) * 3 + c)] = x < 8 ? left[c] : right[c];
  return WriteJpeg(path, 16, 8, rgb.data(), 95);
}

bool WriteToneWav(const std::string& path) {
  std::vector<int16_t> samples(2000);
  for (int i = 0; i < 2000; ++i) samples[size_t(i)] = (i / 20) % 2 ? -8000 : 8000;
  return WriteWav(path, 8000, samples);
}

bool WriteToneOgg(const std::string& path) {
  const int rate = 22050, frames = 11025;
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i)
    samples[size_t(i)] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * float(i) / rate);
  return WriteOgg(path, rate, samples, 0.2f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_media_fixtures FOLDER\n");
    return 2;
  }
  std::string dir = argv[1];
  bool ok = WriteAlphaPng(dir + "/alpha.png") && WriteBlocksJpeg(dir + "/blocks.jpg") &&
            WriteToneWav(dir + "/tone.wav") && WriteToneOgg(dir + "/tone.ogg");
  if (!ok) std::fprintf(stderr, "make_media_fixtures: could not write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
