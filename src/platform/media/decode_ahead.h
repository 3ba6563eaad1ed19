// What a load of a picture or sound file reads and decodes: the result of a job started ahead for
// the path when there is one and the file is still the one it read, otherwise read and decoded on
// the calling thread.
#pragma once

#include <memory>
#include <string>

#include "platform/media/decoders.h"
#include "platform/media/sounds.h"

enum class FileDecoding { kNotRead, kBroken, kDecoded };

// kBroken leaves the decoder's reason in error.
FileDecoding ReadAndDecodePicture(const std::string& path, DecodedImage& out, std::string& error);

// A sound file read whole; decoded only when the caller has no samples of the same bytes, so a job
// started ahead may hand over samples the caller then drops.
struct SoundFile {
  std::string bytes;
  bool decoded_ahead = false;
  std::shared_ptr<PcmBuffer> pcm;  // decoded ahead: the samples, or null with the reason in error
  std::string error;
};
bool ReadSoundFile(const std::string& path, SoundFile& out);  // false: the file cannot be read
// The samples of the file: decoded ahead, or decoded now. Null with the reason in error.
std::shared_ptr<PcmBuffer> DecodeSoundFile(SoundFile& file, std::string& error);
