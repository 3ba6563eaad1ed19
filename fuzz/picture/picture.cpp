// The picture header checks of every format the engine reads, and the picture decoders and probe
// (PNG and JPEG, told apart by their first bytes): any bytes as a picture.
#include <cstdint>
#include <string>

#include "platform/engine/picture_header.h"
#include "platform/media/decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage image;
  std::string error;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  using kengine::PictureFormat;
  for (PictureFormat format : {PictureFormat::kPng, PictureFormat::kJpeg, PictureFormat::kDds,
                               PictureFormat::kBmp, PictureFormat::kTga}) {
    int width = 0, height = 0;
    if (kengine::CheckPictureHeader(bytes, format, width, height, error) &&
        (width < 1 || height < 1 || width > kengine::kMaxPictureSide ||
         height > kengine::kMaxPictureSide))
      __builtin_trap();  // a header that passes claims a size within the limits
  }
  IsPictureFile(bytes);
  int width = 0, height = 0;
  const bool probed = ProbeImage(bytes, width, height, error);
  if (DecodeImage(bytes, image, error)) {
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
      __builtin_trap();  // a decoded picture holds exactly its pixels
    if (!probed || width != image.width || height != image.height)
      __builtin_trap();  // the probe passes what decodes, with its size
  }
  return 0;
}
