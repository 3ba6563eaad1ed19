// Writes the small pictures and sounds that the media tests load:
//   alpha.png   4 x 3 RGBA with opaque, half-transparent and transparent pixels
//   blocks.jpg  16 x 8, a reddish 8 x 8 block left of a bluish one
//   tone.wav    8000 Hz mono 16-bit, 2000 frames of a square wave (250 ms)
//   tone.ogg    22050 Hz mono Ogg Vorbis, 11025 frames of a 440 Hz tone (500 ms)
// Everything is computed here, so the files can be made again at any time:
//   cmake --build build --target make_media_fixtures
//   build/make_media_fixtures tests/platform/media/fixtures
// clang-format off
#include <cstdio>  // jpeglib.h needs size_t and FILE declared before it
#include <jpeglib.h>
// clang-format on
#include <png.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool WritePng(const std::string& path) {
  const uint8_t pixels[3][4][4] = {
      {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {0, 0, 0, 255}},
      {{255, 255, 255, 255}, {10, 20, 30, 255}, {200, 100, 50, 64}, {0, 0, 0, 0}},
      {{0, 0, 0, 255}, {60, 0, 0, 255}, {120, 0, 0, 255}, {180, 0, 0, 255}},
  };
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 4;
  image.height = 3;
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr) != 0;
}

bool WriteJpeg(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = 16;
  info.image_height = 8;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  uint8_t row[16 * 3];
  const uint8_t left[3] = {200, 40, 40}, right[3] = {40, 40, 200};
  for (int x = 0; x < 16; ++x) std::memcpy(row + x * 3, x < 8 ? left : right, 3);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(f) == 0;
}

void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}
void Put16(std::string& b, uint16_t v) {
  b.push_back(static_cast<char>(v));
  b.push_back(static_cast<char>(v >> 8));
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool WriteWav(const std::string& path) {
  const int frames = 2000;
  std::string b = "RIFF";
  Put32(b, 36 + frames * 2);
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, 8000);
  Put32(b, 8000 * 2);
  Put16(b, 2);
  Put16(b, 16);
  b += "data";
  Put32(b, frames * 2);
  for (int i = 0; i < frames; ++i) Put16(b, static_cast<uint16_t>((i / 20) % 2 ? -8000 : 8000));
  return WriteFile(path, b);
}

bool WriteOgg(const std::string& path) {
  const int rate = 22050, frames = 11025;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.2f) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 20261214);  // fixed serial number: the same bytes every time
  std::string out;
  auto flush = [&](bool all) {
    ogg_page page;
    while (all ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
      out.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
      out.append(reinterpret_cast<char*>(page.body), size_t(page.body_len));
    }
  };
  ogg_packet header, comments, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  flush(true);
  const int chunk = 1024;
  for (int done = 0;;) {
    const int n = frames - done < chunk ? frames - done : chunk;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i)
        buffer[0][i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * float(done + i) / rate);
    }
    vorbis_analysis_wrote(&vd, n);  // 0 marks the end of the stream
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        flush(false);
      }
    }
    if (n == 0) break;
    done += n;
  }
  flush(true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return WriteFile(path, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_media_fixtures FOLDER\n");
    return 2;
  }
  std::string dir = argv[1];
  bool ok = WritePng(dir + "/alpha.png") && WriteJpeg(dir + "/blocks.jpg") &&
            WriteWav(dir + "/tone.wav") && WriteOgg(dir + "/tone.ogg");
  if (!ok) std::fprintf(stderr, "make_media_fixtures: could not write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
