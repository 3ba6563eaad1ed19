// Encoders shared by the tools that write pictures and sounds: PNG (libpng), JPEG (libjpeg), WAV
// (written directly) and Ogg Vorbis (libvorbisenc). Each returns false when the file cannot be
// written. The output depends only on the input, so the files can be made again at any time.
#pragma once

// clang-format off
#include <cstdio>  // jpeglib.h needs size_t and FILE declared before it
#include <jpeglib.h>
// clang-format on
#include <png.h>
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace media_encoders {

inline bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// rgba: width * height * 4 bytes, rows top to bottom.
inline bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr) != 0;
}

// rgb: width * height * 3 bytes, rows top to bottom; no chroma subsampling.
inline bool WriteJpeg(const std::string& path, int width, int height, const uint8_t* rgb,
                      int quality) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {const_cast<uint8_t*>(rgb) + size_t(info.next_scanline) * width * 3};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(f) == 0;
}

inline void Put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}
inline void Put16(std::string& b, uint16_t v) {
  b.push_back(static_cast<char>(v));
  b.push_back(static_cast<char>(v >> 8));
}

// Mono 16-bit PCM.
inline bool WriteWav(const std::string& path, int rate, const std::vector<int16_t>& samples) {
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string b = "RIFF";
  Put32(b, 36 + bytes);
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<uint32_t>(rate));
  Put32(b, static_cast<uint32_t>(rate) * 2);
  Put16(b, 2);
  Put16(b, 16);
  b += "data";
  Put32(b, bytes);
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return WriteFile(path, b);
}

// Mono Ogg Vorbis at a variable bit rate of the given quality (-0.1 ... 1.0); samples in -1 ... 1.
// The fixed stream serial number keeps the bytes the same from run to run.
inline bool WriteOgg(const std::string& path, int rate, const std::vector<float>& samples,
                     float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 20261214);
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
  const int frames = static_cast<int>(samples.size());
  const int chunk = 1024;
  for (int done = 0;;) {
    const int n = frames - done < chunk ? frames - done : chunk;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i) buffer[0][i] = samples[size_t(done + i)];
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

}  // namespace media_encoders
