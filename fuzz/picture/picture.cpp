// The picture decoders (PNG and JPEG, told apart by their first bytes): any bytes as a picture.
#include <cstdint>
#include <string>

#include "platform/media/decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage image;
  std::string error;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  IsPictureFile(bytes);
  if (DecodeImage(bytes, image, error) &&
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    __builtin_trap();  // a decoded picture holds exactly its pixels
  return 0;
}
