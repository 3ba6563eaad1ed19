// What a load of a picture or sound file reads and decodes: the result of a job started ahead for
// the path when there is one and the file is still the one it read, otherwise read (and a sound
// decoded) on the calling thread. A picture nothing decoded ahead is checked to decode, its pixels
// dropped, and decoded again when they are first asked for.
#pragma once

#include <memory>
#include <string>

#include "platform/media/decoders.h"
#include "platform/media/sounds.h"
#include "platform/pixels.h"

enum class FileDecoding { kNotRead, kBroken, kDecoded };

// A picture file as a load takes it: decoded ahead, or read, checked to decode and its size taken,
// with the bytes kept to be decoded when the pixels are first asked for.
struct PictureFile {
  DecodedImage picture;  // the size; the pixels when decoded ahead
  std::string bytes;     // not decoded yet: the file
};
// kBroken leaves the decoder's reason in error.
FileDecoding ReadPictureFile(const std::string& path, PictureFile& out, std::string& error);
// The pixels of a picture read and checked but not kept, of the size the check gave; the bytes go.
// Should it not decode after all (no memory for it), the pixels are opaque black and the failure
// is logged as "<kind> <path>: <reason>", as its load would have been.
void DecodePictureLate(PictureBytes& file, PixelTarget& pixels, const char* kind);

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
