/*
 * Checks the header of a WAV or Ogg Vorbis sound before decoding, accepting only the sample
 * formats, channel counts and rates that can be played. Each check tests the bounds before it
 * reads any bytes. On refusal it sets fault to a reason prefixed with the format's name and
 * returns false.
 */
#include "platform/media/sound_header.h"

#include <cstdint>

namespace {

// Little-endian reads with no bounds check of their own; callers first make sure every byte read
// exists.
uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

bool Fail(std::string& fault, const std::string& why) {
  fault = why;
  return false;
}

// Tests the channel count and rate against the playable limits; the fault names the value found.
bool LayoutOk(long channels, long rate, std::string& fault) {
  if (channels < 1 || channels > kMaxSoundChannels)
    return Fail(fault, std::to_string(channels) + " channels (mono or stereo are played)");
  if (rate < kMinSoundRate || rate > kMaxSoundRate)
    return Fail(fault, "rate " + std::to_string(rate) + " outside " +
                           std::to_string(kMinSoundRate) + " ... " + std::to_string(kMaxSoundRate));
  return true;
}

// The format chunk before the data chunk, both starting inside the file; the data may claim more
// than the file holds (a cut file plays what is there) but holds one whole frame at least.
bool CheckWav(const std::string& bytes, std::string& fault) {
  if (bytes.size() < 12 || bytes.compare(8, 4, "WAVE") != 0)
    return Fail(fault, "WAV: not a RIFF WAVE file");
  // Bytes per sample frame, set by the format chunk, with 0 meaning no format chunk seen yet.
  // Stereo 16-bit gives 2 * 2 = 4.
  size_t frame_bytes = 0;
  // Each pass needs a whole 8-byte chunk header: a four-character id, then a 32-bit little-endian
  // body size.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const size_t size = Le32(bytes, at + 4), body = at + 8, available = bytes.size() - body;
    if (id == "fmt ") {
      if (size < 16 || available < 16) return Fail(fault, "WAV: format chunk cut short");
      const int format = Le16(bytes, body), bits = Le16(bytes, body + 14);
      // For the extensible format 0xFFFE, the real tag is the first two bytes of the sub-format at
      // body + 24. Tag 1 is integer PCM and tag 3 is IEEE float.
      const int tag =
          format == 0xFFFE && size >= 26 && available >= 26 ? Le16(bytes, body + 24) : format;
      const bool known = (tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                         (tag == 3 && bits == 32);
      if (!known)
        return Fail(fault, "WAV: unsupported sample format " + std::to_string(tag) + "/" +
                               std::to_string(bits) + " bits");
      if (!LayoutOk(Le16(bytes, body + 2), long(Le32(bytes, body + 4)), fault)) {
        fault = "WAV: " + fault;
        return false;
      }
      frame_bytes = size_t(Le16(bytes, body + 2)) * size_t(bits / 8);
    } else if (id == "data") {
      if (frame_bytes == 0) return Fail(fault, "WAV: data before the format chunk");
      // The declared size may exceed the file; one whole frame must only be both declared and
      // present.
      if (size < frame_bytes || available < frame_bytes)
        return Fail(fault, "WAV: no whole sample frame in the data chunk");
      return true;
    }
    // A 5-byte chunk is followed by a pad byte, so the next header starts at body + 6.
    const size_t next = body + size + (size & 1);  // chunks are padded to even sizes
    if (next < body) break;                        // a size that wraps
    at = next;
  }
  // Running out of chunks names the one that was not found.
  return Fail(fault, frame_bytes ? "WAV: no data chunk" : "WAV: no format chunk");
}

// The first page holds the identification header alone: page header, segment table and the
// 30-byte packet inside the file, then version 0, the layout, the block sizes and the framing bit.
bool CheckOgg(const std::string& bytes, std::string& fault) {
  // Byte 4 is the Ogg stream version, which must be 0. Bit 0x02 of the header type at byte 5 marks
  // the first page of a stream.
  if (bytes.size() < 27 || bytes[4] != 0) return Fail(fault, "Ogg: not an Ogg stream");
  if (!(uint8_t(bytes[5]) & 0x02)) return Fail(fault, "Ogg: first page does not begin the stream");
  // Byte 26 counts the lacing values that follow. Their sum is the length of the first packet,
  // which must lie inside the file.
  const size_t segments = uint8_t(bytes[26]);
  if (27 + segments > bytes.size()) return Fail(fault, "Ogg: first page cut short");
  size_t packet = 0;
  for (size_t i = 0; i < segments; ++i) packet += uint8_t(bytes[27 + i]);
  const size_t at = 27 + segments;
  if (at + packet > bytes.size()) return Fail(fault, "Ogg: first page cut short");
  // The identification packet is at least 30 bytes: type 1 and "vorbis", then the version,
  // channels at +11, rate at +12, block sizes at +28 and framing at +29.
  if (packet < 30 || bytes.compare(at, 7, "\x01vorbis") != 0)
    return Fail(fault, "Ogg: no Vorbis identification header");
  if (Le32(bytes, at + 7) != 0) return Fail(fault, "Ogg: unknown Vorbis version");
  if (!LayoutOk(uint8_t(bytes[at + 11]), long(Le32(bytes, at + 12)), fault)) {
    fault = "Ogg: " + fault;
    return false;
  }
  // Block sizes are exponents of two: the low nibble for the short block and the high one for the
  // long. Each must be 6 to 13 (64 to 8192 samples), with short no larger than long, so 0xB8 gives
  // 256 and 2048.
  const int small = uint8_t(bytes[at + 28]) & 0x0F, large = uint8_t(bytes[at + 28]) >> 4;
  if (small < 6 || large > 13 || small > large) return Fail(fault, "Ogg: bad block sizes");
  if (!(uint8_t(bytes[at + 29]) & 1)) return Fail(fault, "Ogg: identification header unframed");
  return true;
}

}  // namespace

// Chooses the check by the first four bytes; anything else is refused.
bool CheckSoundHeader(const std::string& bytes, std::string& fault) {
  if (bytes.compare(0, 4, "RIFF") == 0) return CheckWav(bytes, fault);
  if (bytes.compare(0, 4, "OggS") == 0) return CheckOgg(bytes, fault);
  return Fail(fault, "not a WAV or Ogg Vorbis file");
}
