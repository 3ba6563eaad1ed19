/*
 * Loads WAV and Ogg files into numbered sounds, plays voices of them and checks what the sound
 * module keeps, reading the decoded samples through sound_state and the voices through
 * sounds_playing. The helpers build WAV files byte by byte, so each layout or damage can be made
 * exactly. Put writes little-endian fields, Wav writes the RIFF header and format chunk, and Chunk
 * writes a chunk whose declared size may differ from its body. Time moves only as Passes begins
 * platform passes, so the play test reaches a voice's end by counting passes.
 */
#include "platform/sound.h"

#include <cstring>

#include "media_fixture.h"
#include "platform/media/media.h"
#include "platform/system.h"
#include "support/temp_dir.h"

namespace {

// Uses at(), so a sound number with no entry throws instead of reading nothing. It dereferences
// the pcm pointer, which two loads of the same file share.
const PcmBuffer& Pcm(int64_t sound) { return *sound_state().sounds.at(sound).pcm; }

// Returns a pointer to one static copy, so each call overwrites what an earlier pointer shows. It
// is a snapshot taken at the call, not a live voice, and it is null when no voice has the handle.
const SoundVoice* Voice(int64_t handle) {
  static SoundVoice found;
  for (const SoundVoice& v : sounds_playing())
    if (v.handle == handle) return &(found = v);
  return nullptr;
}

void Passes(int n) {
  for (int i = 0; i < n; ++i) platform_begin_pass();
}

// Writes the low `bytes` bytes of v, least significant first. For example, Put(b, 0x1234, 2)
// appends 0x34 and then 0x12.
void Put(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}

// A WAV file: format tag, channels, rate, bits, then chunks as given.
std::string Wav(int format, int channels, int bits, const std::string& chunks, int fmt_size = 16) {
  // The rate is always 8000. The byte rate is 8000 * channels * bits / 8 and the block align is
  // channels * bits / 8, so 16-bit stereo gives 32000 and 4.
  std::string fmt;
  Put(fmt, uint32_t(format), 2);
  Put(fmt, uint32_t(channels), 2);
  Put(fmt, 8000, 4);
  Put(fmt, 8000u * channels * bits / 8, 4);
  Put(fmt, uint32_t(channels * bits / 8), 2);
  Put(fmt, uint32_t(bits), 2);
  // With fmt_size 40 the body grows by 2 + 2 + 4 + 2 + 14 = 24 bytes to 40, and the extension size
  // written is 22.
  if (fmt_size > 16) {
    Put(fmt, uint32_t(fmt_size - 18), 2);  // extension size
    Put(fmt, uint32_t(bits), 2);           // valid bits
    Put(fmt, 0, 4);                        // channel mask
    Put(fmt, 1, 2);                        // sub-format: PCM, then the rest of the GUID
    fmt.append(14, '\x10');
  }
  std::string b = "RIFF";
  // The RIFF size counts everything after it: 4 for "WAVE", 8 for the fmt id and size, the fmt
  // body and the given chunks. A 16-byte fmt and a 12-byte data chunk give 40.
  Put(b, uint32_t(4 + 8 + fmt.size() + chunks.size()), 4);
  b += "WAVEfmt ";
  Put(b, uint32_t(fmt.size()), 4);
  return b + fmt + chunks;
}

// The size is passed apart from the body, so a chunk can claim more than it holds. The pad byte
// keeps the next chunk at an even offset and is added only when an odd body matches its declared
// size. "abc" with size 3 is padded, while a declared 4000 is not.
std::string Chunk(const std::string& id, const std::string& body, uint32_t size) {
  std::string c = id;
  Put(c, size, 4);
  c += body;
  if (body.size() % 2 && body.size() == size) c.push_back('\0');
  return c;
}

}  // namespace

using Sound = MediaTest;

TEST_F(Sound, DecodesTheWavAndOggFixtures) {
  ASSERT_EQ(sound_load(0, Fixture("tone.wav")), 1);  // sound numbers start at 0
  EXPECT_EQ(sound_exists(0), 1);
  EXPECT_EQ(Pcm(0).channels, 1);
  EXPECT_EQ(Pcm(0).rate, 8000);
  EXPECT_EQ(Pcm(0).frames(), 2000);
  EXPECT_EQ(Pcm(0).length_ms(), 250);
  EXPECT_EQ(Pcm(0).samples[0], 8000);
  EXPECT_EQ(Pcm(0).samples[20], -8000);

  ASSERT_EQ(sound_load(1, Fixture("tone.ogg")), 1);
  EXPECT_EQ(Pcm(1).channels, 1);
  EXPECT_EQ(Pcm(1).rate, 22050);
  EXPECT_EQ(Pcm(1).frames(), 11025);
  EXPECT_EQ(Pcm(1).length_ms(), 500);
  // The peak bounds allow for lossy decoding around half of full scale.
  int peak = 0;
  for (int16_t s : Pcm(1).samples) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 12000);  // a tone at half scale, not silence
  EXPECT_LT(peak, 20000);
}

TEST_F(Sound, WavLayouts) {
  std::string s16;
  Put(s16, 0x1234, 2);
  Put(s16, 0xFFFF, 2);
  std::string f32;
  // memcpy copies the float's bit pattern so that Put writes it as the four little-endian bytes of
  // a 32-bit float.
  const float half = -0.5f;
  uint32_t bits;
  std::memcpy(&bits, &half, 4);
  Put(f32, bits, 4);
  // 8-bit data is unsigned, so 0x00 becomes -32768. 24-bit bytes 00 34 12 keep their top 16 bits
  // as 0x1234. The float -0.5 becomes -16383. A data size of 4000 over 4 real bytes still yields 2
  // frames.
  struct Case {
    const char* what;
    std::string file;
    int channels;
    int64_t frames;
    int16_t first;
  } cases[] = {
      {"8-bit stereo", Wav(1, 2, 8, Chunk("data", std::string("\x00\xFF\x80\x81", 4), 4)), 2, 2,
       -32768},
      {"chunk of odd size before the data",
       Wav(1, 1, 16, Chunk("LIST", "abc", 3) + Chunk("data", s16, 4)), 1, 2, 0x1234},
      {"data size past the end of the file", Wav(1, 1, 16, Chunk("data", s16, 4000)), 1, 2, 0x1234},
      {"24-bit", Wav(1, 1, 24, Chunk("data", std::string("\x00\x34\x12", 3), 3)), 1, 1, 0x1234},
      {"32-bit float", Wav(3, 1, 32, Chunk("data", f32, 4)), 1, 1, -16383},
      {"extensible 16-bit", Wav(0xFFFE, 1, 16, Chunk("data", s16, 4), 40), 1, 2, 0x1234},
  };
  TempDir dir;
  // Every case loads into sound 2, replacing the sound before it. The frame count is asserted
  // before samples[0] is read so that an empty buffer is never indexed.
  for (const Case& c : cases) {
    dir.Write("case.wav", c.file);
    ASSERT_EQ(sound_load(2, dir / "case.wav"), 1) << c.what;
    EXPECT_EQ(Pcm(2).channels, c.channels) << c.what;
    ASSERT_EQ(Pcm(2).frames(), c.frames) << c.what;
    EXPECT_EQ(Pcm(2).samples[0], c.first) << c.what;
  }
  // A format tag of 2 and a file with no data chunk both make the load return 0.
  dir.Write("adpcm.wav", Wav(2, 1, 4, Chunk("data", "ab", 2)));
  EXPECT_EQ(sound_load(2, dir / "adpcm.wav"), 0);
  dir.Write("nodata.wav", Wav(1, 1, 16, ""));
  EXPECT_EQ(sound_load(2, dir / "nodata.wav"), 0);
}

TEST_F(Sound, PlaysOverlapsTakesVolumeAndPanAndEndsAfterItsLength) {
  ASSERT_EQ(sound_start(), 1);
  ASSERT_EQ(sound_load(3, Fixture("tone.wav")), 1);  // 250 ms
  Passes(6);                                         // 100 ms

  // Without kSoundDuplicate the handle is the sound number. Each duplicate gets its own handle at
  // or above kSoundCopyHandleBase.
  EXPECT_EQ(sound_play(3, 0, 80), 3);  // the sound itself
  const int64_t a = sound_play(3, kSoundDuplicate, 50);
  const int64_t b = sound_play(3, kSoundDuplicate, 60);
  EXPECT_GE(a, kSoundCopyHandleBase);
  EXPECT_NE(a, b);
  EXPECT_EQ(sounds_playing().size(), 3u);

  // Pan is clamped to -100 ... 100 and volume to at most 100. Settings made on the sound's number
  // change only that voice, so a keeps 50 and b stays at 0.
  sound_set_pan(a, -150);
  sound_set_pan(3, 70);
  sound_set_volume(3, 120);
  EXPECT_EQ(Voice(a)->pan, -100);
  EXPECT_EQ(Voice(a)->volume, 50);
  EXPECT_EQ(Voice(b)->pan, 0);  // copies start centred
  EXPECT_EQ(Voice(3)->pan, 70);
  EXPECT_EQ(Voice(3)->volume, 100);
  EXPECT_EQ(Voice(3)->sound, 3);

  const int64_t looping = sound_play(3, kSoundLoop | kSoundDuplicate, 40);
  Passes(14);  // 333 ms: 233 ms after the start
  EXPECT_EQ(sounds_playing().size(), 4u);
  // A voice ends once its elapsed time reaches the 250 ms length. Here the three plain voices go
  // and the loop remains.
  Passes(1);  // 250 ms after the start
  ASSERT_EQ(sounds_playing().size(), 1u);
  EXPECT_EQ(sounds_playing()[0].handle, looping);
  EXPECT_TRUE(sounds_playing()[0].loop);
  Passes(120);
  EXPECT_NE(Voice(looping), nullptr);

  // The two-argument form plays at the volume set last; without kSoundDuplicate the sound
  // restarts rather than overlapping itself.
  EXPECT_EQ(sound_play(3, 0), 3);
  // Three passes move the clock, so the start_ms check shows that the second call restarted the
  // voice. The count of 2 is this voice plus the loop.
  Passes(3);
  EXPECT_EQ(sound_play(3, 0), 3);
  EXPECT_EQ(Voice(3)->volume, 100);
  EXPECT_EQ(Voice(3)->start_ms, clock_ms());
  EXPECT_EQ(sounds_playing().size(), 2u);

  sound_stop(3);  // the sound and all its copies
  EXPECT_TRUE(sounds_playing().empty());
  EXPECT_EQ(sound_exists(3), 1);
}

// Every call on a sound that was never loaded returns 0 or does nothing.
TEST_F(Sound, MissingFreedAndReplacedSounds) {
  EXPECT_EQ(sound_play(9, 0, 50), 0);
  EXPECT_EQ(sound_play(9, kSoundLoop), 0);
  sound_set_volume(9, 10);
  sound_set_pan(9, 10);
  sound_stop(9);
  sound_free(9);
  EXPECT_EQ(sound_exists(9), 0);

  ASSERT_EQ(sound_load(4, Fixture("tone.wav")), 1);
  ASSERT_EQ(sound_load(5, Fixture("tone.ogg")), 1);
  sound_play(4, kSoundLoop | kSoundDuplicate, 100);
  sound_play(5, kSoundLoop, 100);
  // Reloading number 4 ends the looping copy of the old sound 4, while sound 5's voice plays on.
  ASSERT_EQ(sound_load(4, Fixture("tone.ogg")), 1);  // replacing stops the old sound's copies
  ASSERT_EQ(sounds_playing().size(), 1u);
  EXPECT_EQ(sounds_playing()[0].sound, 5);
  EXPECT_EQ(Pcm(4).rate, 22050);

  // Freeing sound 5 also ends its voice, leaving only the copy of 4. sound_stop_all ends voices
  // but keeps the loaded sounds.
  sound_play(4, kSoundDuplicate, 100);
  sound_free(5);
  EXPECT_EQ(sound_exists(5), 0);
  ASSERT_EQ(sounds_playing().size(), 1u);
  sound_stop_all();
  EXPECT_TRUE(sounds_playing().empty());
  EXPECT_EQ(sound_exists(4), 1);
}

TEST_F(Sound, EachLoadIsItsOwnSoundButAFileIsDecodedOnce) {
  TempDir dir;
  std::string samples;
  Put(samples, 0x1234, 2);
  Put(samples, 0x0101, 2);
  dir.Write("a.wav", Wav(1, 1, 16, Chunk("data", samples, 4)));
  ASSERT_EQ(sound_load(1, dir / "a.wav"), 1);
  ASSERT_EQ(sound_load(2, dir / "a.wav"), 1);
  // The same file gives one shared decoded buffer, but volume is kept for each sound number.
  EXPECT_EQ(sound_state().sounds.at(1).pcm, sound_state().sounds.at(2).pcm);
  sound_set_volume(1, 20);
  EXPECT_EQ(sound_state().sounds.at(2).volume, 100);

  // The file changed on disk: read and decoded anew.
  std::string other;
  Put(other, 0x0007, 2);
  dir.Write("a.wav", Wav(1, 1, 16, Chunk("data", other, 2)));
  // Once the file is rewritten, the load decodes it again. Sound 1 keeps its earlier buffer of 2
  // frames.
  ASSERT_EQ(sound_load(3, dir / "a.wav"), 1);
  EXPECT_EQ(Pcm(3).samples, (std::vector<int16_t>{7}));
  EXPECT_EQ(Pcm(1).frames(), 2);
}

// The header is checked against the file before a decoder sees it; what fails is refused and
// logged with its reason (the same for the window backend, which plays the decoded samples).
TEST_F(Sound, DamagedHeadersAreRefusedAndLoggedWithTheirReason) {
  std::string ogg;
  ASSERT_TRUE(ReadMediaFile(Fixture("tone.ogg"), ogg));
  // An Ogg page header is 27 bytes, and byte 26 counts the lacing bytes that follow it. In the
  // Vorbis identification packet the channels are at +11, the rate at +12 and the block-size byte
  // at +28. Byte 5 of the page holds the header flags.
  const size_t id = 27 + uint8_t(ogg[26]);  // the identification packet of the first page
  auto ogg_with = [&](size_t at, const std::string& bytes) {
    std::string b = ogg;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  std::string rate_0 = Wav(1, 1, 16, Chunk("data", "abcd", 4));
  // Byte 24 is the rate field: 12 bytes of RIFF header, 8 of the fmt id and size, then 2 for the
  // tag and 2 for the channels.
  rate_0.replace(24, 4, std::string(4, '\0'));
  std::string rate_huge = rate_0;
  rate_huge.replace(24, 4, "\xFF\xFF\xFF\x7F");
  // The format chunk declares 16 bytes, but only the tag and channel count follow.
  const std::string fmt_cut = "RIFF" + std::string("\x10\0\0\0", 4) + "WAVEfmt " +
                              std::string("\x10\0\0\0", 4) + std::string("\x01\0\x01\0", 4);
  struct Case {
    const char* what;
    std::string file;
    const char* reason;
  } cases[] = {
      {"six channels", Wav(1, 6, 16, Chunk("data", std::string(12, 'a'), 12)),
       "WAV: 6 channels (mono or stereo are played)"},
      {"rate 0", rate_0, "WAV: rate 0 outside 1000 ... 192000"},
      {"rate past the limit", rate_huge, "WAV: rate 2147483647 outside 1000 ... 192000"},
      {"format chunk cut short", fmt_cut, "WAV: format chunk cut short"},
      {"half a frame of data", Wav(1, 2, 16, Chunk("data", "ab", 2)),
       "WAV: no whole sample frame in the data chunk"},
      {"data before the format", std::string("RIFF\x10\0\0\0WAVE", 12) + Chunk("data", "abcd", 4),
       "WAV: data before the format chunk"},
      {"Ogg with six channels", ogg_with(id + 11, "\x06"),
       "Ogg: 6 channels (mono or stereo are played)"},
      {"Ogg at rate 0", ogg_with(id + 12, std::string(4, '\0')),
       "Ogg: rate 0 outside 1000 ... 192000"},
      {"Ogg cut in its first page", ogg.substr(0, id + 10), "Ogg: first page cut short"},
      {"Ogg with block sizes swapped", ogg_with(id + 28, "\x8B"), "Ogg: bad block sizes"},
      {"Ogg page that does not begin a stream", ogg_with(5, std::string(1, '\0')),
       "Ogg: first page does not begin the stream"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("case.snd", c.file);
    // The log is cleared for each case, so the single expected line is the one this load wrote.
    Logged().clear();
    EXPECT_EQ(sound_load(2, dir / "case.snd"), 0);
    EXPECT_EQ(sound_exists(2), 0);
    EXPECT_EQ(Logged(), std::vector<std::string>{"sound " + dir / "case.snd" + ": " + c.reason});
  }
}
