// The sound decoders (WAV read directly, Ogg Vorbis): any bytes as a sound file.
#include <cstdint>
#include <string>

#include "platform/media/decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PcmBuffer pcm;
  std::string error;
  DecodeSound(std::string(reinterpret_cast<const char*>(data), size), pcm, error);
  return 0;
}
