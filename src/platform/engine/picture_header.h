// The header of a picture file checked against the file's length before any decoder sees it: the
// formats the engine reads (PNG, JPEG, DDS, BMP, TGA), their sizes, mip and format fields, and the
// palette indices and runs a codec would follow. Both backends refuse what fails here, so no codec
// is handed a picture that claims more than it holds.
#pragma once

#include <string>

namespace kengine {

enum class PictureFormat { kUnknown, kPng, kJpeg, kDds, kBmp, kTga };

// Sides up to this many pixels, and this many pixels in all (the picture decoders' limits).
constexpr int kMaxPictureSide = 8192;
constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

// The format by the first bytes; TGA, which has no mark, by the name's extension.
PictureFormat PictureFormatOf(const std::string& bytes, const std::string& name);
// The name of a format for messages and codec types: "png", "jpg", "dds", "bmp", "tga", "".
const char* PictureFormatName(PictureFormat format);

// True when the header of a picture of that format is whole and its sizes, mip count and pixel
// format agree with the bytes the file holds; otherwise false with the reason in fault. Where a
// codec would read or write past the picture by what its pixels say, they are read too: every
// palette index of a BMP or TGA within its palette, a run-length TGA's runs within its pixels.
bool CheckPictureHeader(const std::string& bytes, PictureFormat format, int& width, int& height,
                        std::string& fault);

}  // namespace kengine
