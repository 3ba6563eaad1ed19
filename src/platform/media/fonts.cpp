/*
 * Opens FreeType faces for the game's numbered fonts and for the default font, measures text and
 * renders it into RGBA pixel targets, and caches each face's advances and rendered glyphs. A
 * worker thread can open and pre-render faces ahead on a library of its own. Every load joins that
 * worker first and takes a matching prepared face before opening one on the main library. Text
 * becomes code points once per call, and each glyph then goes through the face's caches.
 * fonts_release closes every face before it shuts down the two libraries the faces came from.
 */
#include "platform/media/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/decode_ahead.h"
#include "platform/platform.h"

// A glyph as FT_LOAD_RENDER draws it, kept so that a text drawn again costs no rendering.
struct GlyphImage {
  bool loaded = false;  // false: the face has no such glyph, which draws nothing and takes no room
  // Offsets from FreeType: left runs from the pen to the bitmap's first column, and top runs from
  // the baseline up to its first row. FontDrawText places the bitmap with them.
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<uint8_t> coverage;  // width * rows; empty for a glyph without grey pixels
};

// One opened face and its caches. The caches fill lazily as text is measured or drawn, or ahead on
// the worker, and last for the face's life.
struct FontFace {
  FT_Face face = nullptr;
  FontInfo info;
  std::array<int, 256> advances;  // -1 until measured
  // Advances of code points 256 and above, keyed by code point, since the array covers only
  // 0..255.
  std::unordered_map<char32_t, int> other_advances;
  std::unordered_map<char32_t, GlyphImage> glyphs;
};

namespace {

// Main-thread font state: the lazily started library, the fonts by the game's number, and the
// default font. The failed flags stop retries until fonts_release clears them.
struct FontState {
  FT_Library library = nullptr;
  bool library_failed = false;
  std::map<int64_t, std::unique_ptr<FontFace>> fonts;
  std::unique_ptr<FontFace> default_font;
  bool default_failed = false;
};

FontState g_fonts;

// fonts-liberation2 first, then fonts-liberation: both ship the same file names.
constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/liberation2",
                                     "/usr/share/fonts/truetype/liberation"};

// Only regular files count, so a directory of the same name is passed over.
bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Starts the main library on first use. After a failure it gives nullptr each time without
// retrying, and OpenFace then gives nullptr too.
FT_Library Library() {
  if (!g_fonts.library && !g_fonts.library_failed) {
    if (FT_Init_FreeType(&g_fonts.library) != 0) {
      g_fonts.library = nullptr;
      g_fonts.library_failed = true;
      platform_log("fonts: FreeType did not start");
    }
  }
  return g_fonts.library;
}

// Releases the FreeType face before the FontFace holding it. On an empty pointer, or one with no
// face, it only resets.
void CloseFace(std::unique_ptr<FontFace>& font) {
  if (font && font->face) FT_Done_Face(font->face);
  font.reset();
}

std::unique_ptr<FontFace> OpenFace(FT_Library library, const std::string& file, int size,
                                   int flags) {
  // A non-positive size or a missing library gives nullptr before any file is touched.
  if (!library || size <= 0) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return nullptr;
  // Sizes are points at 96 dpi, as on the desktop the game was made for.
  if (FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 96, 96) != 0) {
    // The face is closed here because no FontFace owns it yet.
    FT_Done_Face(face);
    return nullptr;
  }
  auto font = std::make_unique<FontFace>();
  font->face = face;
  // -1 marks an advance not measured yet. 0 is a real cached value, given to a glyph that failed
  // to load.
  font->advances.fill(-1);
  const FT_Size_Metrics& m = face->size->metrics;
  font->info.file = file;
  font->info.size = size;
  // Only bold and italic are kept, so requests that carry other flag bits still match by style in
  // TakeOrOpenFace and in the twin search.
  font->info.flags = flags & (kFontBold | kFontItalic);
  // Metrics are 26.6 fixed point, and adding 63 before the shift rounds up: an ascender of 970
  // (15.16 px) gives ascent 16. The descender is negative below the baseline, so it is negated and
  // rounded up the same way.
  font->info.ascent = static_cast<int>((m.ascender + 63) >> 6);
  font->info.height = font->info.ascent + static_cast<int>((-m.descender + 63) >> 6);
  return font;
}

// Code points of a text: UTF-8 when the whole text is valid UTF-8, else one per byte (Latin-1).
std::u32string CodePoints(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the count of continuation bytes: 0xxxxxxx none, 110xxxxx one, 1110xxxx
    // two, 11110xxx three. Any other lead is invalid.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence that would run past the end also stops the UTF-8 reading. For example, "caf"
    // followed by the byte 0xE9 has a lead wanting two more bytes at the end, so the whole text
    // falls back to c, a, f, U+00E9.
    if (extra < 0 || i + size_t(extra) >= text.size()) break;
    // 0x3F >> extra keeps the lead's payload bits: 5 for two-byte, 4 for three-byte and 3 for
    // four-byte sequences.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(text[i + size_t(k)]);
      if ((c >> 6) != 2) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms (such as C0 80 for 0), values past U+10FFFF and UTF-16 surrogates are
    // rejected. One bad sequence anywhere sends the whole text to the per-byte reading.
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) break;
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  // Reaching the end means every sequence decoded; otherwise the partial result is discarded.
  if (i == text.size()) return out;
  out.clear();
  for (char c : text) out.push_back(static_cast<unsigned char>(c));
  return out;
}

// Rounds the 26.6 advance to the nearest pixel: 450 (7.03 px) gives (450 + 32) >> 6 = 7.
int Advance(const FT_GlyphSlot slot) { return static_cast<int>((slot->advance.x + 32) >> 6); }

// Looks in the cache first, the array below 256 and the map above. On a miss it loads the glyph
// unrendered and caches its advance, or 0 when the load fails, so each code point is loaded at
// most once per face.
int GlyphAdvance(FontFace& font, char32_t cp) {
  int* cached = nullptr;
  if (cp < 256) {
    cached = &font.advances[cp];
  } else {
    auto found = font.other_advances.find(cp);
    if (found != font.other_advances.end()) return found->second;
  }
  if (cached && *cached >= 0) return *cached;
  int advance = 0;
  if (FT_Load_Glyph(font.face, FT_Get_Char_Index(font.face, cp), FT_LOAD_DEFAULT) == 0)
    advance = Advance(font.face->glyph);
  if (cached)
    *cached = advance;
  else
    font.other_advances[cp] = advance;
  return advance;
}

// Gives the cached image of a code point, rendering it on the first request. Whatever the first
// try gives stays cached and is never retried, including a failed load.
const GlyphImage& RenderedGlyph(FontFace& font, char32_t cp) {
  auto [it, added] = font.glyphs.try_emplace(cp);
  GlyphImage& glyph = it->second;
  if (!added) return glyph;
  if (FT_Load_Glyph(font.face, FT_Get_Char_Index(font.face, cp), FT_LOAD_RENDER) != 0) return glyph;
  glyph.loaded = true;
  const FT_GlyphSlot slot = font.face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // A glyph rendered in another pixel mode, or with no buffer (a space), stays loaded with empty
  // coverage. It advances the pen but draws nothing.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || !bitmap.buffer) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
  // Copies row by row because the bitmap's pitch, the bytes between rows, can exceed its width.
  // The copy is packed to width * rows.
  for (int row = 0; row < glyph.rows; ++row)
    std::copy_n(bitmap.buffer + row * bitmap.pitch, glyph.width,
                glyph.coverage.begin() + ptrdiff_t(row) * glyph.width);
  return glyph;
}

// --- fonts opened ahead ---

struct FontsAhead {
  // Started by fonts_prepare_ahead and joined before anything reads the faces.
  std::thread worker;
  // The worker's own library (a library serves one thread at a time); it lives until the release,
  // as the faces taken from it do.
  FT_Library library = nullptr;
  std::vector<std::unique_ptr<FontFace>> faces;  // the worker's until joined
};

FontsAhead g_ahead;

// Runs on the worker. It opens each wanted font, plus the default, on the worker's library, then
// renders and measures every code point of charset into the new face's caches so that first draws
// find them there.
void PrepareFonts(std::vector<FontAhead> fonts, std::string charset) {
  // The worker's library is started once and kept. If it cannot start, nothing is prepared and
  // loads open their faces on the main library instead.
  if (!g_ahead.library && FT_Init_FreeType(&g_ahead.library) != 0) {
    g_ahead.library = nullptr;
    return;
  }
  // The charset goes through the same UTF-8 or Latin-1 reading as drawn text, so the cached keys
  // match.
  const std::u32string points = CodePoints(charset);
  // The default font too: every drawing begins with it.
  fonts.push_back({"Arial", kDefaultFontSize, 0});
  for (const FontAhead& wanted : fonts) {
    std::unique_ptr<FontFace> font = OpenFace(
        g_ahead.library, FontFileFor(wanted.face, wanted.flags), wanted.size, wanted.flags);
    // A font whose file cannot be opened is skipped, and its later load tries again on the main
    // library.
    if (!font) continue;
    // A font asked for twice gets the glyphs the first one drew; each keeps a face of its own.
    const FontFace* twin = nullptr;
    for (const auto& made : g_ahead.faces)
      if (made->info.file == font->info.file && made->info.size == font->info.size &&
          made->info.flags == font->info.flags)
        twin = made.get();
    // Copying the caches of an identical earlier face avoids rendering the charset twice. The
    // faces stay separate so each one can be taken by one load.
    if (twin) {
      font->advances = twin->advances;
      font->other_advances = twin->other_advances;
      font->glyphs = twin->glyphs;
    } else {
      for (char32_t cp : points) {
        RenderedGlyph(*font, cp);
        GlyphAdvance(*font, cp);
      }
    }
    g_ahead.faces.push_back(std::move(font));
  }
}

// Joins only a started worker. After a join the thread is no longer joinable, so further calls
// return at once.
void JoinAhead() {
  if (g_ahead.worker.joinable()) g_ahead.worker.join();
}

// The face opened ahead for the same file, size and style, or one opened now.
std::unique_ptr<FontFace> TakeOrOpenFace(const std::string& file, int size, int flags) {
  // The worker must have finished before its faces are read, so a load can wait here for the
  // preparing to end.
  JoinAhead();
  const int style = flags & (kFontBold | kFontItalic);
  // Faces match by file, size and masked style. The first match is removed, so each prepared face
  // is handed out once.
  for (auto it = g_ahead.faces.begin(); it != g_ahead.faces.end(); ++it) {
    const FontInfo& info = (*it)->info;
    if (info.file != file || info.size != size || info.flags != style) continue;
    std::unique_ptr<FontFace> font = std::move(*it);
    g_ahead.faces.erase(it);
    return font;
  }
  // With no prepared face, one is opened now on the main library, or nullptr is given if that
  // fails.
  return OpenFace(Library(), file, size, flags);
}

}  // namespace

void fonts_prepare_ahead(const std::vector<FontAhead>& fonts, const std::string& charset) {
  // Assigning to a std::thread that is still joinable calls std::terminate, so an earlier worker
  // is joined first. Faces it prepared that no load took stay in the list beside the new ones.
  JoinAhead();
  g_ahead.worker = std::thread(PrepareFonts, fonts, charset);
}

void fonts_ahead_finish() {
  JoinAhead();
  // Untaken prepared faces are closed here; the worker's library itself lives until fonts_release.
  for (auto& font : g_ahead.faces) CloseFace(font);
  g_ahead.faces.clear();
}

// Spaces are dropped and letters lowered, so "Times New Roman" becomes timesnewroman and maps to
// LiberationSerif. couriernew maps to LiberationMono and any other face to LiberationSans. Bold
// with italic gives, for example, LiberationSans-BoldItalic.ttf.
std::string FontFileFor(const std::string& face, int flags) {
  std::string name;
  for (char c : face)
    if (c != ' ') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char* family = name == "timesnewroman" ? "LiberationSerif"
                       : name == "couriernew"  ? "LiberationMono"
                                               : "LiberationSans";
  const bool bold = flags & kFontBold, italic = flags & kFontItalic;
  const char* style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
  std::string file = std::string(family) + "-" + style + ".ttf";
  for (const char* dir : kFontDirs) {
    std::string path = std::string(dir) + "/" + file;
    if (FileExists(path)) return path;
  }
  // When neither directory has the file, the path in the second directory is given anyway, and the
  // open that follows decides.
  return kFontDirs[1] + ("/" + file);
}

FontFace* FontFind(int64_t font) {
  // The default font is opened on first request, from a face prepared ahead when there is one. A
  // failure is logged once and remembered until fonts_release.
  if (font == kDefaultFont) {
    if (!g_fonts.default_font && !g_fonts.default_failed) {
      g_fonts.default_font = TakeOrOpenFace(FontFileFor("Arial", 0), kDefaultFontSize, 0);
      if (!g_fonts.default_font) {
        g_fonts.default_failed = true;
        platform_log("fonts: cannot open the default font " + FontFileFor("Arial", 0));
      }
    }
    return g_fonts.default_font.get();
  }
  // Other numbers are only looked up here; font_load is what opens them.
  auto it = g_fonts.fonts.find(font);
  return it == g_fonts.fonts.end() ? nullptr : it->second.get();
}

FontInfo FontDescribe(const FontFace& face) { return face.info; }

int FontTextWidth(FontFace& font, const std::string& text) {
  int width = 0;
  // Sums the rounded advance of each code point, so widths match the pen steps of FontDrawText.
  for (char32_t cp : CodePoints(text)) width += GlyphAdvance(font, cp);
  return width;
}

PixelArea FontDrawText(FontFace& font, PixelTarget& target, int x, int y, const std::string& text,
                       uint32_t rgb) {
  PixelArea changed;
  // The low byte goes to the first channel of each RGBA pixel, the next byte to the second and the
  // third byte to the third.
  const int colour[3] = {int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)};
  // (x, y) is the cell's top-left, so glyphs hang from a baseline that lies ascent pixels lower.
  const int baseline = y + font.info.ascent;
  int pen = x;
  for (char32_t cp : CodePoints(text)) {
    const GlyphImage& glyph = RenderedGlyph(font, cp);
    // A glyph that failed to load neither draws nor moves the pen.
    if (!glyph.loaded) continue;
    if (!glyph.coverage.empty()) {
      const int left = pen + glyph.left, top = baseline - glyph.top;
      // The changed area grows by each glyph's rectangle, clipped to the target's edges.
      changed = Union(
          changed, {std::max(left, 0), std::max(top, 0), std::min(left + glyph.width, target.width),
                    std::min(top + glyph.rows, target.height)});
      for (int row = 0; row < glyph.rows; ++row) {
        const int py = top + row;
        if (py < 0 || py >= target.height) continue;
        const uint8_t* src = glyph.coverage.data() + ptrdiff_t(row) * glyph.width;
        for (int col = 0; col < glyph.width; ++col) {
          const int px = left + col, coverage = src[col];
          if (px < 0 || px >= target.width || coverage == 0) continue;
          uint8_t* dst = target.rgba.data() + (size_t(py) * size_t(target.width) + size_t(px)) * 4;
          for (int c = 0; c < 3; ++c)
            dst[c] = uint8_t(dst[c] + (colour[c] - dst[c]) * coverage / 255);
          // Alpha only rises, up to the strongest coverage drawn over the pixel.
          if (dst[3] < coverage) dst[3] = uint8_t(coverage);
          // dirty is set only when a pixel is written, so text wholly outside the target leaves
          // the flag as it was.
          target.dirty = true;
        }
      }
    }
    pen += GlyphAdvance(font, cp);
  }
  return changed;
}

void fonts_release() {
  // Faces go before the libraries that made them: prepared faces first, then numbered fonts and
  // the default, then both libraries. Resetting the failed flags lets the next use try again.
  fonts_ahead_finish();
  for (auto& entry : g_fonts.fonts) CloseFace(entry.second);
  CloseFace(g_fonts.default_font);
  if (g_ahead.library) FT_Done_FreeType(g_ahead.library);
  g_ahead.library = nullptr;
  if (g_fonts.library) FT_Done_FreeType(g_fonts.library);
  g_fonts.library = nullptr;
  g_fonts.library_failed = false;
  g_fonts.fonts.clear();
  g_fonts.default_failed = false;
}

int font_load(int64_t n, const std::string& face, int size, int flags) {
  font_free(n);
  // The old font is freed even for a refused number. Negative numbers, kDefaultFont among them,
  // are refused, so the default cannot be replaced here.
  if (n < 0) return 0;
  std::unique_ptr<FontFace> font = TakeOrOpenFace(FontFileFor(face, flags), size, flags);
  // On failure the number stays empty, since its old font is already gone.
  if (!font) return 0;
  g_fonts.fonts[n] = std::move(font);
  return 1;
}

void font_free(int64_t n) {
  auto it = g_fonts.fonts.find(n);
  if (it == g_fonts.fonts.end()) return;
  CloseFace(it->second);
  g_fonts.fonts.erase(it);
}
