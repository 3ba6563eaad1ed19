// The sound header checks and the sound decoders (WAV read directly, Ogg Vorbis): any bytes as a
// sound file.
#include <cstdint>
#include <string>

#include "platform/media/decoders.h"
#include "platform/media/sound_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const bool passes = CheckSoundHeader(bytes, fault);
  PcmBuffer pcm;
  std::string error;
  if (DecodeSound(bytes, pcm, error)) {
    if (!passes) __builtin_trap();  // nothing the check refuses reaches a decoder
    // What a decoder gives, every backend plays: mono or stereo at a rate within the limits.
    if (pcm.channels < 1 || pcm.channels > kMaxSoundChannels || pcm.rate < kMinSoundRate ||
        pcm.rate > kMaxSoundRate || pcm.samples.size() % size_t(pcm.channels) != 0)
      __builtin_trap();
  }
  return 0;
}
