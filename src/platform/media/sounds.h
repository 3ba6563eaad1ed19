// Loaded sounds as decoded PCM, and the voices playing them: the sound itself (its voice handle
// is its number) and its copies (handles from kSoundCopyHandleBase). A voice that does not loop
// ends after its decoded length, measured on clock_ms().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

struct PcmBuffer {
  int channels = 0;
  int rate = 0;                  // frames per second
  std::vector<int16_t> samples;  // interleaved
  int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
  int64_t length_ms() const { return rate > 0 ? frames() * 1000 / rate : 0; }
};

struct SoundRecord {
  std::shared_ptr<const PcmBuffer> pcm;
  int volume = 100;
  int pan = 0;
};

struct SoundVoice {
  int64_t handle = 0;
  int64_t sound = 0;
  int volume = 100;
  int pan = 0;
  bool loop = false;
  int64_t start_ms = 0;
  int64_t length_ms = 0;
};

// A file decoded once: a sound loaded again from the same bytes shares the samples while any
// sound decoded from them is loaded.
struct DecodedFile {
  std::string bytes;
  std::weak_ptr<const PcmBuffer> pcm;
};

struct SoundState {
  bool started = false;
  bool ogg_registered = false;
  std::map<int64_t, SoundRecord> sounds;
  std::map<std::string, DecodedFile> decoded;  // by path
  std::map<int64_t, SoundVoice> voices;
  int64_t next_copy = kSoundCopyHandleBase;
};

SoundState& sound_state();
// Drops the voices that have ended by now and returns those still playing, in handle order.
std::vector<SoundVoice> sounds_playing();
void sounds_release();
