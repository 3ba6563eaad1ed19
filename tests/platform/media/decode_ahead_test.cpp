#include "platform/decode_ahead.h"

#include <algorithm>

#include "media_fixture.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "support/damaged_pictures.h"
#include "support/temp_dir.h"

namespace {

// What loading one file as a sprite, an image and a sound leaves behind.
struct Outcome {
  int sprite = 0, image = 0, sound = 0;
  std::vector<uint8_t> sprite_rgba, image_rgba;
  std::vector<int16_t> samples;
  std::vector<std::string> log;
  bool operator==(const Outcome&) const = default;
};

class DecodeAhead : public MediaTest {
 protected:
  enum Ahead { kNone, kDecode, kRead };
  Outcome LoadAll(const std::string& path, Ahead ahead) {
    media_release();
    Logged().clear();
    if (ahead == kDecode) pictures_decode_ahead({path, path});  // one job for each picture load
    if (ahead == kRead) pictures_read_ahead({path, path});
    if (ahead != kNone) sounds_decode_ahead({path});
    Outcome out;
    out.sprite = sprite_load(1, path);
    out.image = image_load(1, path);
    out.sound = sound_load(1, path);
    if (out.sprite) out.sprite_rgba = sprite_find(1)->pixels.rgba;
    if (out.image) out.image_rgba = image_find(1)->pixels.rgba;
    if (out.sound) out.samples = sound_state().sounds.at(1).pcm->samples;
    out.log = Logged();
    decode_ahead_finish();
    return out;
  }
};

// Whatever the file, a load that takes the job's result (decoded, or read with its size) returns,
// keeps and logs what a load that reads by itself does, at the same point.
TEST_F(DecodeAhead, LoadsGiveWhatTheyGiveWithoutIt) {
  TempDir dir;
  std::string png, ogg;
  ASSERT_TRUE(ReadMediaFile(Fixture("alpha.png"), png));
  ASSERT_TRUE(ReadMediaFile(Fixture("tone.ogg"), ogg));
  dir.Write("cut.png", png.substr(0, 60));
  dir.Write("cut.ogg", ogg.substr(0, 30));
  dir.Write("garbage.png", "not a picture at all");
  dir.Write("cut_stream.png", damaged_pictures::CutStreamPng());
  std::string jpg;
  ASSERT_TRUE(ReadMediaFile(Fixture("blocks.jpg"), jpg));
  dir.Write("no_tables.jpg", damaged_pictures::JpegWithUndefinedTables(jpg));
  const std::string paths[] = {
      Fixture("alpha.png"),   Fixture("blocks.jpg"), Fixture("tone.ogg"), Fixture("tone.wav"),
      dir / "cut.png",        dir / "cut.ogg",       dir / "garbage.png", dir / "absent.png",
      dir / "cut_stream.png", dir / "no_tables.jpg", dir.path()};
  for (const std::string& path : paths) {
    const Outcome plain = LoadAll(path, kNone);
    EXPECT_EQ(LoadAll(path, kDecode), plain) << path;
    EXPECT_EQ(LoadAll(path, kRead), plain) << path;
  }
  EXPECT_EQ(LoadAll(Fixture("alpha.png"), kDecode).sprite, 1);
  EXPECT_EQ(LoadAll(Fixture("blocks.jpg"), kRead).image_rgba.size(), 16u * 8 * 4);
  EXPECT_EQ(LoadAll(dir / "garbage.png", kDecode).log.size(), 3u);
  EXPECT_EQ(LoadAll(dir / "garbage.png", kRead).log.size(), 3u);
  // Pixel data that does not decode is refused by the load, whoever read the file.
  for (const char* name : {"cut_stream.png", "no_tables.jpg"}) {
    const Outcome read_ahead = LoadAll(dir / name, kRead);
    EXPECT_EQ(read_ahead.sprite + read_ahead.image, 0) << name;
    EXPECT_EQ(read_ahead.log.size(), 3u) << name;
  }
}

// A file written again after its job was queued is the file the load reads, whether the job had
// read the old one or not.
TEST_F(DecodeAhead, AFileReplacedMeanwhileIsReadAgain) {
  TempDir dir;
  std::string png, jpg;
  ASSERT_TRUE(ReadMediaFile(Fixture("alpha.png"), png));
  ASSERT_TRUE(ReadMediaFile(Fixture("blocks.jpg"), jpg));
  dir.Write("picture", png);
  pictures_decode_ahead({dir / "picture"});
  dir.Write("picture", jpg);
  ASSERT_EQ(sprite_load(1, dir / "picture"), 1);
  EXPECT_EQ(sprite_width(1), 16);
  decode_ahead_finish();
}

// The samples of a file decoded ahead are shared by later loads of the same bytes, as they are
// without it.
TEST_F(DecodeAhead, LaterLoadsOfASoundShareItsSamples) {
  sounds_decode_ahead({Fixture("tone.ogg")});
  ASSERT_EQ(sound_load(1, Fixture("tone.ogg")), 1);
  ASSERT_EQ(sound_load(2, Fixture("tone.ogg")), 1);
  EXPECT_EQ(sound_state().sounds.at(1).pcm, sound_state().sounds.at(2).pcm);
  decode_ahead_finish();
}

// A font opened ahead draws and measures what one opened on the spot does: the glyphs drawn
// ahead, others, the default font, a style nobody asked for, and a second load of one entry.
TEST_F(DecodeAhead, FontsOpenedAheadDrawAsOpenedOnTheSpot) {
  struct Drawn {
    std::vector<uint8_t> rgba;
    std::vector<int> widths;
    bool operator==(const Drawn&) const = default;
  };
  auto draw = [](bool ahead) {
    media_release();
    // 16 bold is asked for twice: the second takes the glyphs the first drew.
    if (ahead)
      fonts_prepare_ahead(
          {{"Arial", 16, kFontBold}, {"Arial", 9, kFontBold}, {"Arial", 16, kFontBold}}, "ab1 ");
    Drawn out;
    EXPECT_EQ(font_load(1, "Arial", 16, kFontBold), 1);
    EXPECT_EQ(font_load(2, "Arial", 9, kFontBold), 1);
    EXPECT_EQ(font_load(3, "Arial", 16, kFontBold), 1);
    EXPECT_EQ(font_load(5, "Arial", 9, kFontBold), 1);  // the entry was taken: opened now
    EXPECT_EQ(font_load(4, "Arial", 9, kFontItalic), 1);
    EXPECT_EQ(sprite_create(1, 200, 100), 1);
    EXPECT_EQ(draw_begin_sprite(1), 1);
    int y = 0;
    for (int64_t font : {int64_t(0), int64_t(1), int64_t(2), int64_t(3), int64_t(4), int64_t(5)}) {
      if (font) draw_font(font);  // 0: the default font every drawing begins with
      for (const char* text : {"ab1 ba", "Zq\xc3\xa9!"}) {
        draw_text(2, y, text, 0x40C0FF);
        out.widths.push_back(text_width(text));
        y += 9;
      }
    }
    draw_end();
    out.rgba = sprite_find(1)->pixels.rgba;
    decode_ahead_finish();
    return out;
  };
  const Drawn plain = draw(false);
  EXPECT_EQ(draw(true), plain);
  EXPECT_NE(std::count(plain.rgba.begin(), plain.rgba.end(), 0), ptrdiff_t(plain.rgba.size()));
}

// Jobs no load takes end with the pool; loads after it decode by themselves.
TEST_F(DecodeAhead, JobsNoLoadTookAreDropped) {
  pictures_decode_ahead({Fixture("alpha.png"), Fixture("blocks.jpg"), Fixture("alpha.png")});
  sounds_decode_ahead({Fixture("tone.ogg")});
  decode_ahead_finish();
  ASSERT_EQ(image_load(1, Fixture("blocks.jpg")), 1);
  EXPECT_EQ(image_width(1), 16);
  EXPECT_TRUE(Logged().empty());
}

}  // namespace
