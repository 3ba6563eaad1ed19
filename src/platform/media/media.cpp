/*
 * Connects the engine's textures to the picture decoders and to 2D drawing, reads whole game
 * files, and releases every media family in a fixed order.
 */
#include "platform/media/media.h"

#include "platform/common/regular_file.h"
#include "platform/decode_ahead.h"
#include "platform/draw2d.h"
#include "platform/engine/model.h"
#include "platform/media/decoders.h"
#include "platform/media/drawing.h"
#include "platform/media/fonts.h"
#include "platform/media/images.h"
#include "platform/media/sounds.h"
#include "platform/media/sprites.h"
#include "platform/platform.h"

namespace {
// Fills width, height and rgba only on success. On failure they are left untouched and the engine
// gets false.
bool DecodeTexture(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
  DecodedImage picture;
  std::string error;
  if (!DecodeImage(bytes, picture, error)) {
    // Other formats are the window backend's to read; a damaged or oversized picture is news.
    if (IsPictureFile(bytes)) platform_log("texture: " + error);
    return false;
  }
  width = picture.width;
  height = picture.height;
  rgba = std::move(picture.rgba);
  return true;
}

bool ProbeTexture(const std::string& bytes, std::string& fault) {
  int width = 0, height = 0;
  return ProbeImage(bytes, width, height, fault);
}

// Hands the texture's pixels, under the texture's number, to draw_begin_target.
void LockTextureForDrawing(int64_t t, PixelTarget* pixels) { draw_begin_target(pixels, t); }
}  // namespace

void media_connect_engine() {
  kengine::set_texture_decoder(DecodeTexture);
  kengine::set_texture_probe(ProbeTexture);
  kengine::set_texture_draw_hooks(LockTextureForDrawing, draw_forget_target);
}

bool ReadMediaFile(const std::string& path, std::string& bytes) {
  return read_file_at(path, bytes);
}

void media_release() {
  drawing_release();  // first: it may point into a sprite or an image
  sprites_release();
  images_release();
  fonts_release();
  sounds_release();
  decode_ahead_finish();
}
