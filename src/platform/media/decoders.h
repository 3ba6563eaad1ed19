// Decoders for the picture and sound files the game loads: PNG and JPEG through libpng and
// libjpeg, WAV read directly, Ogg Vorbis through libvorbisfile. The file kind is taken from the
// first bytes, not the name. On failure error says why.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/sounds.h"

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool has_alpha = false;  // the file carries an alpha channel or a transparent colour
};

// Pictures over 8192 pixels a side or 4096 x 4096 pixels in all are refused before decoding.
bool DecodeImage(const std::string& bytes, DecodedImage& out, std::string& error);
// The picture's size once its pixel data is known to decode, without keeping the pixels: a plain
// PNG's rows are inflated and their filters read, a JPEG's scans decoded at an eighth of its size,
// any other PNG decoded. It passes what DecodeImage decodes and refuses what it refuses.
bool ProbeImage(const std::string& bytes, int& width, int& height, std::string& error);
bool IsPictureFile(const std::string& bytes);  // PNG or JPEG by its first bytes
bool DecodeSound(const std::string& bytes, PcmBuffer& out, std::string& error);
// A 24-bit uncompressed BMP of the pixels (alpha dropped).
std::string EncodeBmp24(int width, int height, const std::vector<uint8_t>& rgba);
