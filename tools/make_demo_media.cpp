// Writes the interface pictures and the sounds of the demo location into a game folder:
//   resources/sprites/...     HUD parts, menu and window pictures, buttons, cursors, digits, the
//                             town and battle panels, icons named by the definition files, and
//                             the loading pictures (PNG, the noise overlays and pictures JPEG)
//   resources/interface/...   the two engine textures the interface copies (name-plate frame,
//                             shot texture)
//   resources/sounds/...      one short generated sound for every file data/snd_cfg.dat names
//                             (WAV, or Ogg Vorbis for the .ogg names)
// Everything is drawn or synthesised here from fixed numbers, so the files come out the same on
// every run:
//   cmake --build build --target make_demo_media
//   build/make_demo_media game
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "media_encoders.h"

namespace {

namespace fs = std::filesystem;
using namespace media_encoders;

// --- pictures ------------------------------------------------------------------------------------

struct Rgba {
  int r, g, b, a = 255;
};

Rgba WithAlpha(Rgba c, int a) { return {c.r, c.g, c.b, a}; }
Rgba Mix(Rgba x, Rgba y, float t) {
  auto m = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return {m(x.r, y.r), m(x.g, y.g), m(x.b, y.b), m(x.a, y.a)};
}

// Interface colours: the cyan of the glyph text, dark steel panels, warm warnings.
const Rgba kCyan{0, 150, 200};
const Rgba kLightCyan{120, 220, 250};
const Rgba kPanel{18, 30, 40, 215};
const Rgba kPanelEdge{60, 170, 215};
const Rgba kWhite{255, 255, 255};
const Rgba kBlack{0, 0, 0};
const Rgba kRed{220, 50, 40};
const Rgba kOrange{240, 140, 30};
const Rgba kYellow{250, 220, 60};
const Rgba kGreen{70, 200, 90};
const Rgba kBlue{60, 120, 230};
const Rgba kGrey{150, 160, 170};

// 5 x 7 capitals, digits and a few signs; each row's low 5 bits, leftmost pixel first.
struct Glyph {
  char c;
  std::array<uint8_t, 7> rows;
};
const Glyph kFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
    {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {30, 17, 17, 17, 17, 17, 30}},
    {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
    {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},
    {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
    {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
    {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
    {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
    {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},
    {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
    {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {'-', {0, 0, 0, 31, 0, 0, 0}},       {'.', {0, 0, 0, 0, 0, 12, 12}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'/', {1, 1, 2, 4, 8, 16, 16}},
    {'!', {4, 4, 4, 4, 4, 0, 4}},        {'?', {14, 17, 1, 2, 4, 0, 4}},
    {'+', {0, 4, 4, 31, 4, 4, 0}},       {'%', {24, 25, 2, 4, 8, 19, 3}},
    {'=', {0, 0, 31, 0, 31, 0, 0}},
};

const Glyph* FindGlyph(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& g : kFont)
    if (g.c == c) return &g;
  return nullptr;
}

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {0, 0, 0, 0})
      : w_(width), h_(height), px_(size_t(width) * height * 4) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Set(x, y, fill);
  }
  int width() const { return w_; }
  int height() const { return h_; }
  const uint8_t* data() const { return px_.data(); }

  void Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
  }
  // Source-over blending of c onto the pixel.
  void Blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a <= 0) return;
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    float sa = c.a / 255.0f, da = p[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    auto ch = [&](int s, uint8_t d) {
      return uint8_t(std::lround((s * sa + d * da * (1 - sa)) / (oa > 0 ? oa : 1)));
    };
    p[0] = ch(c.r, p[0]), p[1] = ch(c.g, p[1]), p[2] = ch(c.b, p[2]);
    p[3] = uint8_t(std::lround(oa * 255));
  }

  void Rect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Blend(i, j, c);
  }
  void Frame(int x, int y, int w, int h, int t, Rgba c) {
    Rect(x, y, w, t, c);
    Rect(x, y + h - t, w, t, c);
    Rect(x, y + t, t, h - 2 * t, c);
    Rect(x + w - t, y + t, t, h - 2 * t, c);
  }
  void Gradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int j = 0; j < h; ++j)
      Rect(x, y + j, w, 1, Mix(top, bottom, h > 1 ? j / float(h - 1) : 0));
  }
  // Pixels whose centre lies within the ring r0 <= d <= r1 around (cx, cy).
  void Ring(float cx, float cy, float r0, float r1, Rgba c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        if (d >= r0 && d <= r1) Blend(x, y, c);
      }
  }
  void Disc(float cx, float cy, float r, Rgba c) { Ring(cx, cy, -1, r, c); }
  void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float px = x + 0.5f, py = y + 0.5f, dx = x1 - x0, dy = y1 - y0;
        float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f) : 0;
        if (std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= thickness / 2) Blend(x, y, c);
      }
  }
  // A convex or concave polygon by the even-odd rule at pixel centres.
  void Polygon(const std::vector<std::array<float, 2>>& p, Rgba c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        float px = x + 0.5f, py = y + 0.5f;
        bool inside = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
          if ((p[i][1] > py) != (p[j][1] > py) &&
              px < (p[j][0] - p[i][0]) * (py - p[i][1]) / (p[j][1] - p[i][1]) + p[i][0])
            inside = !inside;
        if (inside) Blend(x, y, c);
      }
  }

  static int TextWidth(const std::string& text, int scale) {
    return text.empty() ? 0 : int(text.size()) * 6 * scale - scale;
  }
  void Text(int x, int y, const std::string& text, int scale, Rgba c) {
    for (char ch : text) {
      if (const Glyph* g = FindGlyph(ch))
        for (int row = 0; row < 7; ++row)
          for (int col = 0; col < 5; ++col)
            if (g->rows[size_t(row)] & (16 >> col))
              Rect(x + col * scale, y + row * scale, scale, scale, c);
      x += 6 * scale;
    }
  }
  void TextCentred(int cx, int cy, const std::string& text, int scale, Rgba c) {
    Text(cx - TextWidth(text, scale) / 2, cy - 7 * scale / 2, text, scale, c);
  }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

// Deterministic pseudo-random numbers (a 64-bit linear congruential generator).
struct Random {
  uint64_t state;
  uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state >> 33);
  }
  float Unit() { return Next() / float(1u << 31); }  // 0 ... 1
};

std::string g_root;  // the game folder
bool g_ok = true;

void Save(const std::string& relative, const Canvas& c) {
  std::string path = g_root + "/" + relative;
  fs::create_directories(fs::path(path).parent_path());
  bool ok = false;
  if (relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".jpg") == 0) {
    std::vector<uint8_t> rgb(size_t(c.width()) * c.height() * 3);
    for (size_t i = 0, n = size_t(c.width()) * c.height(); i < n; ++i)
      for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = c.data()[i * 4 + k];
    ok = WriteJpeg(path, c.width(), c.height(), rgb.data(), 60);
  } else {
    ok = WritePng(path, c.width(), c.height(), c.data());
  }
  if (!ok) {
    std::fprintf(stderr, "make_demo_media: cannot write %s\n", path.c_str());
    g_ok = false;
  }
}

// --- building blocks ---

Canvas Panel(int w, int h, const std::string& title = "", Rgba edge = kPanelEdge) {
  Canvas c(w, h);
  c.Rect(0, 0, w, h, kPanel);
  c.Frame(0, 0, w, h, 2, edge);
  c.Frame(3, 3, w - 6, h - 6, 1, WithAlpha(edge, 110));
  if (!title.empty()) {
    c.Rect(4, 4, w - 8, 16, WithAlpha(edge, 90));
    c.Text(10, 9, title, 1, kWhite);
  }
  return c;
}

Canvas Button(int w, int h, const std::string& label, bool selected) {
  Canvas c(w, h);
  Rgba top = selected ? Rgba{40, 120, 160, 235} : Rgba{25, 45, 60, 225};
  Rgba bottom = selected ? Rgba{20, 70, 100, 235} : Rgba{12, 22, 30, 225};
  c.Gradient(0, 0, w, h, top, bottom);
  c.Frame(0, 0, w, h, 2, selected ? kLightCyan : kPanelEdge);
  int scale = h >= 40 && Canvas::TextWidth(label, 2) <= w - 12 ? 2 : 1;
  c.TextCentred(w / 2, h / 2, label, scale, selected ? kWhite : kLightCyan);
  return c;
}

Canvas Label(int w, int h, const std::string& text, Rgba colour, int scale = 1) {
  Canvas c(w, h);
  c.TextCentred(w / 2, h / 2, text, scale, colour);
  return c;
}

Canvas Bar(int w, int h, Rgba from, Rgba to) {
  Canvas c(w, h);
  for (int x = 0; x < w; ++x) c.Rect(x, 0, 1, h, Mix(from, to, w > 1 ? x / float(w - 1) : 0));
  c.Rect(0, 0, w, h / 3, WithAlpha(kWhite, 60));
  return c;
}

// A round badge with a symbol drawn by the caller.
Canvas Badge(int size, Rgba colour, const std::function<void(Canvas&, float)>& symbol) {
  Canvas c(size, size);
  float m = size / 2.0f;
  c.Disc(m, m, m - 1, WithAlpha(kBlack, 170));
  c.Ring(m, m, m - 3, m - 1, colour);
  symbol(c, m);
  return c;
}

Canvas Noise(int w, int h, uint64_t seed, Rgba tint) {
  Canvas c(w, h, kBlack);
  Random r{seed};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = r.Unit();
      c.Set(x, y, {int(tint.r * v), int(tint.g * v), int(tint.b * v)});
    }
  return c;
}

Canvas Cursor(Rgba colour) {
  Canvas c(24, 24);
  c.Polygon({{1, 1}, {1, 19}, {6, 14}, {10, 22}, {13, 21}, {9, 13}, {16, 13}}, kBlack);
  c.Polygon(
      {{2.5f, 3}, {2.5f, 16}, {6.5f, 12}, {10.5f, 20}, {11.5f, 19.5f}, {7.5f, 11.5f}, {13, 11.5f}},
      colour);
  return c;
}

Canvas Crosshair(int variant) {
  Canvas c(48, 48);
  const float m = 24;
  switch (variant) {
    case 1:
      c.Ring(m, m, 9, 11, kWhite);
      break;
    case 2:
      c.Ring(m, m, 14, 16, kWhite);
      c.Disc(m, m, 2, kWhite);
      break;
    case 3:
      c.Line(m, m - 14, m + 12, m + 8, 2, kWhite);
      c.Line(m + 12, m + 8, m - 12, m + 8, 2, kWhite);
      c.Line(m - 12, m + 8, m, m - 14, 2, kWhite);
      break;
    default:
      c.Frame(10, 10, 28, 28, 2, kWhite);
      break;
  }
  for (float s : {-1.0f, 1.0f}) {
    c.Line(m + s * 5, m, m + s * 20, m, 2, kWhite);
    c.Line(m, m + s * 5, m, m + s * 20, 2, kWhite);
  }
  return c;
}

// Gun silhouettes for the weapon slots and the gun icons.
void DrawGun(Canvas& c, int kind, Rgba colour) {
  float w = float(c.width()), h = float(c.height());
  float y = h * 0.35f;
  c.Rect(int(w * 0.12f), int(y), int(w * 0.62f), int(h * 0.22f), colour);           // body
  c.Rect(int(w * 0.7f), int(y + h * 0.05f), int(w * 0.2f), int(h * 0.1f), colour);  // barrel
  c.Polygon({{w * 0.25f, y + h * 0.2f},
             {w * 0.38f, y + h * 0.2f},
             {w * 0.33f, y + h * 0.55f},
             {w * 0.2f, y + h * 0.55f}},
            colour);  // grip
  if (kind % 2 == 0)
    c.Rect(int(w * 0.45f), int(y + h * 0.2f), int(w * 0.1f), int(h * 0.3f), colour);
  if (kind >= 3) c.Disc(w * 0.5f, y - h * 0.05f, h * 0.1f, colour);
}

// --- the pictures ---

// The pause menu: a 760 x 720 logo whose lower right the rows cover (272 x 57 each, from 371, 315
// of the logo, the back button down to 711, 691), the options rows with their minus and plus
// buttons around a 100-pixel bar track, and the back button (171 x 57). The game centres the logo
// across and lifts it, so its top 50 or so rows fall off a 4:3 screen.
void MenuPictures() {
  const std::string s = "resources/sprites/";
  Canvas logo(760, 720);
  logo.Gradient(0, 0, 760, 720, {16, 40, 56, 230}, {4, 10, 16, 230});
  logo.Frame(0, 0, 760, 720, 3, kPanelEdge);
  logo.TextCentred(380, 140, "KESTROV", 9, kLightCyan);
  logo.TextCentred(380, 220, "DEMO LOCATION", 2, kGrey);
  logo.Rect(40, 270, 680, 2, WithAlpha(kPanelEdge, 160));
  // Escape while the menu is open brings its main page back; only its rows close it.
  logo.Text(40, 330, "CONTINUE - BACK TO THE GAME", 1, kGrey);
  logo.Text(40, 350, "ESC - BACK TO THE MAIN PAGE", 1, kGrey);
  logo.Text(40, 370, "F12 - SCREENSHOT", 1, kGrey);
  logo.Text(40, 390, "- AND = - HIDE AND SHOW THE HUD", 1, kGrey);
  Save(s + "Intro_logo_3.png", logo);
  const std::pair<const char*, const char*> buttons[] = {
      {"Intro_logo_button_continue", "CONTINUE"},
      {"Intro_logo_button_load_game", "LOAD GAME"},
      {"Intro_logo_button_options", "OPTIONS"},
      {"Intro_logo_button_exit", "EXIT"},
  };
  for (const auto& [file, label] : buttons) Save(s + file + ".png", Button(272, 57, label, false));
  const std::pair<const char*, const char*> options[] = {
      {"Intro_logo_butt_opt_snd", "SOUND"},
      {"Intro_logo_butt_opt_mus", "MUSIC"},
      {"Intro_logo_butt_opt_bright", "BRIGHTNESS"},
  };
  for (const auto& [file, label] : options) {
    Canvas row(272, 57);
    row.Gradient(0, 0, 272, 57, {25, 45, 60, 225}, {12, 22, 30, 225});
    row.Frame(0, 0, 272, 57, 2, kPanelEdge);
    const int scale = Canvas::TextWidth(label, 2) <= 88 ? 2 : 1;
    row.Text(10, 29 - 7 * scale / 2, label, scale, kLightCyan);
    for (int x : {104, 234}) row.Frame(x, 14, 24, 26, 2, kLightCyan);
    row.TextCentred(116, 27, "-", 2, kWhite);
    row.TextCentred(246, 27, "+", 2, kWhite);
    row.Frame(130, 18, 102, 21, 1, kGrey);
    Save(s + file + ".png", row);
  }
  Save(s + "Intro_logo_butt_back.png", Button(171, 57, "BACK", false));
  Save(s + "Intro_logo_opt_prog_bar.png", Bar(100, 19, kCyan, kLightCyan));
  Save(s + "ms_cursor_1.png", Cursor(kLightCyan));
  Save(s + "mouse_1.png", Cursor(kWhite));
}

void LoadingPictures() {
  Canvas fon(640, 480, {10, 14, 20});
  fon.Gradient(0, 0, 640, 300, {30, 60, 90}, {70, 80, 90});
  fon.Gradient(0, 300, 640, 180, {40, 36, 30}, {14, 12, 10});
  Random r{7};
  for (int i = 0; i < 9; ++i) {  // a skyline
    int w = 40 + int(r.Unit() * 50), h = 40 + int(r.Unit() * 120), x = i * 72 + int(r.Unit() * 20);
    fon.Rect(x, 300 - h, w, h, {20, 26, 34});
    for (int k = 0; k < 4; ++k)
      fon.Rect(x + 6 + int(r.Unit() * (w - 14)), 300 - h + 8 + int(r.Unit() * (h - 16)), 4, 4,
               {220, 190, 90});
  }
  fon.TextCentred(320, 400, "LOADING", 4, kLightCyan);
  Save("resources/sprites/load_fon_new_game.jpg", fon);

  Canvas base(256, 68);
  base.Rect(0, 0, 256, 68, {14, 24, 32});
  base.Frame(0, 0, 256, 68, 2, kPanelEdge);
  base.TextCentred(128, 18, "LOADING", 2, kLightCyan);
  base.Frame(8, 37, 240, 19, 1, kGrey);
  Save("resources/sprites/load_bar_base.png", base);
  Save("resources/sprites/load_bar_progress.png", Bar(236, 15, kCyan, kLightCyan));
}

void HudPictures() {
  const std::string s = "resources/sprites/";
  for (int i = 1; i <= 4; ++i)
    Save(s + "cross_hair_gun_" + std::to_string(i) + ".png", Crosshair(i));

  Canvas act_base(48, 48);
  act_base.Ring(24, 24, 18, 23, WithAlpha(kCyan, 200));
  act_base.Disc(24, 24, 17, WithAlpha(kBlack, 120));
  Save(s + "int_ico_act_base_1.png", act_base);
  Canvas act(48, 48);
  for (int k = 0; k < 4; ++k) {
    float a = k * 1.5708f;
    act.Line(24 + std::cos(a) * 8, 24 + std::sin(a) * 8, 24 + std::cos(a + 0.6f) * 15,
             24 + std::sin(a + 0.6f) * 15, 3, kLightCyan);
  }
  Save(s + "int_ico_act_1.png", act);
  for (int v = 1; v <= 2; ++v) {
    Canvas arc(48, 48);
    for (int k = 0; k < 3; ++k) {
      float a = k * 2.094f + (v == 2 ? 1.0f : 0.0f);
      arc.Line(24 + std::cos(a) * 12, 24 + std::sin(a) * 12, 24 + std::cos(a + 0.8f) * 12,
               24 + std::sin(a + 0.8f) * 12, 3, v == 1 ? kOrange : kYellow);
    }
    Save(s + "int_ico_act_2_" + std::to_string(v) + ".png", arc);
  }
  Canvas talk(48, 48);
  talk.Polygon({{10, 12}, {38, 12}, {38, 30}, {22, 30}, {14, 38}, {16, 30}, {10, 30}},
               WithAlpha(kLightCyan, 220));
  talk.Text(15, 18, "...", 1, kBlack);
  Save(s + "int_ico_act_3.png", talk);
  Save(s + "int_ico_txt_carry_1.png", Label(96, 20, "CARRY", kLightCyan, 2));
  Save(s + "int_ico_txt_activate_1.png", Label(120, 20, "ACTIVATE", kLightCyan, 2));

  for (int i = 1; i <= 3; ++i)
    Save(s + "stat_noise_" + std::to_string(i) + ".jpg", Noise(160, 120, 100 + i, {200, 200, 200}));
  Save(s + "poison_noise_1.jpg", Noise(160, 120, 200, {60, 200, 90}));

  // Life: the heart at 33, 23 and the bar from 58, 23. Heat: the bar ends at 179, 23, the symbol
  // stands at 214, 23, and the slot icon and its ammunition sit at the top left.
  Canvas life = Panel(230, 48);
  life.Text(58, 10, "LIFE", 1, kLightCyan);
  life.Frame(56, 21, 168, 18, 1, kGrey);
  life.Disc(33, 24, 15, WithAlpha(kRed, 80));
  Save(s + "int_life_base.png", life);
  Canvas heat_base = Panel(230, 48);
  heat_base.Text(100, 10, "HEAT", 1, kLightCyan);
  heat_base.Frame(13, 21, 168, 18, 1, kGrey);
  heat_base.Disc(214, 24, 13, WithAlpha(kOrange, 80));
  Save(s + "int_gun_temp_base.png", heat_base);
  Save(s + "int_life_bar.png", Bar(164, 14, {170, 30, 30}, {90, 220, 90}));
  Save(s + "int_gun_temp_bar.png", Bar(164, 14, kYellow, kRed));
  Canvas heart(40, 40);
  heart.Disc(13, 15, 8, kRed);
  heart.Disc(27, 15, 8, kRed);
  heart.Polygon({{5.5f, 18}, {34.5f, 18}, {20, 34}}, kRed);
  Save(s + "int_life_heart.png", heart);
  Canvas heat(40, 40);
  heat.Rect(17, 6, 6, 22, kOrange);
  heat.Disc(20, 30, 7, kOrange);
  heat.Disc(20, 30, 4, kRed);
  Save(s + "int_gun_temp_sym.png", heat);

  Canvas corner(96, 96);
  corner.Rect(0, 0, 96, 6, WithAlpha(kCyan, 200));
  corner.Rect(0, 6, 6, 90, WithAlpha(kCyan, 200));
  corner.Rect(10, 10, 40, 2, WithAlpha(kLightCyan, 160));
  corner.Rect(10, 12, 2, 38, WithAlpha(kLightCyan, 160));
  Save(s + "int_frame.png", corner);

  Canvas compass(80, 80);
  compass.Disc(40, 40, 38, WithAlpha(kBlack, 150));
  compass.Ring(40, 40, 35, 38, kPanelEdge);
  compass.TextCentred(40, 10, "N", 1, kWhite);
  compass.TextCentred(40, 71, "S", 1, kGrey);
  compass.TextCentred(9, 40, "W", 1, kGrey);
  compass.TextCentred(71, 40, "E", 1, kGrey);
  Save(s + "int_compas_base.png", compass);
  Canvas needle(80, 80);
  needle.Polygon({{40, 14}, {46, 40}, {34, 40}}, kRed);
  needle.Polygon({{40, 66}, {46, 40}, {34, 40}}, kGrey);
  Save(s + "int_compas_arrow.png", needle);

  Canvas lamp(48, 48);
  lamp.Disc(24, 20, 10, WithAlpha(kYellow, 200));
  lamp.Rect(19, 30, 10, 8, kGrey);
  Save(s + "int_light_base.png", lamp);
  Canvas spot(48, 48);
  spot.Polygon({{14, 14}, {30, 10}, {30, 30}, {14, 26}}, kGrey);
  spot.Disc(32, 20, 8, WithAlpha(kYellow, 200));
  Save(s + "int_light_base_2.png", spot);
  Canvas rays(48, 48);
  for (int k = 0; k < 8; ++k) {
    float a = k * 0.785f;
    rays.Line(24 + std::cos(a) * 15, 22 + std::sin(a) * 15, 24 + std::cos(a) * 22,
              22 + std::sin(a) * 22, 2, kYellow);
  }
  Save(s + "int_light_rays.png", rays);

  Canvas artefact(64, 64);
  artefact.Polygon({{32, 6}, {52, 28}, {32, 58}, {12, 28}}, WithAlpha({170, 90, 240}, 220));
  artefact.Polygon({{32, 12}, {44, 28}, {32, 28}}, WithAlpha(kWhite, 120));
  Save(s + "int_artefact_base.png", artefact);
  Canvas arrow(32, 32);
  arrow.Polygon({{16, 2}, {28, 22}, {20, 20}, {20, 30}, {12, 30}, {12, 20}, {4, 22}}, kRed);
  Save(s + "int_targ_arrow.png", arrow);

  Canvas energy = Panel(56, 72);
  energy.Frame(16, 16, 22, 27, 1, kGrey);
  energy.TextCentred(28, 58, "EN", 1, kLightCyan);
  Save(s + "int_energy_base.png", energy);
  Save(s + "int_energy_middle.png", Bar(18, 23, kBlue, kLightCyan));

  // An image without alpha: the dark line behind a screen message (black would be transparent).
  Canvas message(300, 18, {16, 34, 46});
  message.Rect(0, 0, 3, 18, kCyan);
  Save(s + "int_msg_base.png", message);

  Canvas weapons = Panel(440, 64);
  for (int k = 0; k < 4; ++k) weapons.Frame(4 + k * 74, 6, 72, 52, 1, WithAlpha(kGrey, 160));
  Save(s + "weapon_panel.png", weapons);
  for (int k = 1; k <= 4; ++k) {
    Canvas slot(72, 48);
    DrawGun(slot, k, kLightCyan);
    slot.Text(4, 4, std::to_string(k), 1, kWhite);
    Save(s + "wep_pan_ico_" + std::to_string(k) + ".png", slot);
  }
  Canvas grenade(48, 48);
  grenade.Disc(24, 28, 13, {80, 110, 60});
  grenade.Rect(19, 10, 10, 7, kGrey);
  grenade.Line(29, 12, 37, 8, 2, kGrey);
  Save(s + "ico_grenade_1.png", grenade);

  const float k = 24;
  Save(s + "danger_ico_fire.png", Badge(48, kOrange, [&](Canvas& c, float) {
         c.Polygon({{k, 10}, {k + 10, 30}, {k, 38}, {k - 10, 30}}, kOrange);
         c.Polygon({{k, 22}, {k + 5, 32}, {k, 36}, {k - 5, 32}}, kYellow);
       }));
  Save(s + "danger_ico_water.png", Badge(48, kBlue, [&](Canvas& c, float) {
         c.Polygon({{k, 9}, {k + 8, 24}, {k - 8, 24}}, kBlue);
         c.Disc(k, 28, 9, kBlue);
       }));
  Save(s + "danger_ico_electro.png", Badge(48, kYellow, [&](Canvas& c, float) {
         c.Polygon({{k + 4, 8}, {k - 8, 26}, {k, 26}, {k - 4, 40}, {k + 8, 20}, {k, 20}}, kYellow);
       }));
  Save(s + "danger_ico_nuclear.png", Badge(48, kYellow, [&](Canvas& c, float) {
         for (int i = 0; i < 3; ++i) {
           float a = -1.5708f + i * 2.094f;
           c.Polygon({{k, k},
                      {k + std::cos(a - 0.5f) * 16, k + std::sin(a - 0.5f) * 16},
                      {k + std::cos(a + 0.5f) * 16, k + std::sin(a + 0.5f) * 16}},
                     kYellow);
         }
         c.Disc(k, k, 4, kBlack);
         c.Disc(k, k, 2.5f, kYellow);
       }));
  Save(s + "danger_ico_frost.png", Badge(48, kLightCyan, [&](Canvas& c, float) {
         for (int i = 0; i < 3; ++i) {
           float a = i * 1.047f;
           c.Line(k + std::cos(a) * 15, k + std::sin(a) * 15, k - std::cos(a) * 15,
                  k - std::sin(a) * 15, 3, kLightCyan);
         }
       }));
  Save(s + "danger_ico_explosive.png", Badge(48, kRed, [&](Canvas& c, float) {
         std::vector<std::array<float, 2>> star;
         for (int i = 0; i < 16; ++i) {
           float a = i * 0.3927f, r = i % 2 ? 7.0f : 17.0f;
           star.push_back({k + std::cos(a) * r, k + std::sin(a) * r});
         }
         c.Polygon(star, kRed);
       }));

  auto item = [&](const std::string& name, Rgba colour, const std::string& mark) {
    Canvas c = Panel(40, 40, "", colour);
    c.TextCentred(20, 20, mark, 2, colour);
    Save(s + name, c);
  };
  item("int_item_repair_1.png", kOrange, "R");
  item("int_item_shield_1.png", kBlue, "S");
  item("int_item_battery_1.png", kYellow, "B");
  item("int_item_heal_1.png", kGreen, "+");

  Save(s + "gui_droid_stats.png", Panel(300, 200, "DROID STATUS"));
  // Four lines of 85 pixels from 38: icon at 41, name at 172, count at 215.
  Canvas inventory = Panel(300, 390, "DROID INVENTORY");
  for (int line = 0; line < 4; ++line)
    inventory.Frame(38, 36 + line * 85, 70, 70, 1, WithAlpha(kGrey, 160));
  Save(s + "gui_droid_inventory.png", inventory);
  // Nine rows of 35 pixels from 46: icon at 40, value at 200, price at 240; the artefacts at
  // 262, 11.
  Canvas enh = Panel(300, 430, "ENHANCEMENT");
  enh.Text(200, 32, "VAL", 1, kGrey);
  enh.Text(240, 32, "PRICE", 1, kGrey);
  for (int row = 0; row < 9; ++row)
    enh.Rect(38, 46 + row * 35 + 33, 250, 1, WithAlpha(kPanelEdge, 90));
  Save(s + "gui_droid_enchance_frame.png", enh);
  Canvas enh_sel(250, 33);
  enh_sel.Frame(0, 0, 250, 33, 2, kYellow);
  enh_sel.Rect(2, 2, 246, 29, WithAlpha(kYellow, 40));
  Save(s + "gui_droid_enchance_sel_frame.png", enh_sel);

  // Digits are white so that the tint gives their colour; 7 pixels apart on the screen.
  for (int d = 0; d <= 9; ++d) {
    Canvas digit(7, 9);
    digit.Text(1, 1, std::to_string(d), 1, kWhite);
    Save(s + "digit_" + std::to_string(d) + ".png", digit);
  }
}

// Town window parts: a dark well for what the game draws, a labelled tab, a button, the close
// mark, and the caption row of the inventory and trade windows (credits, load / capacity).
void Well(Canvas& c, int x, int y, int w, int h) {
  c.Rect(x, y, w, h, {8, 14, 20, 225});
  c.Frame(x - 1, y - 1, w + 2, h + 2, 1, WithAlpha(kPanelEdge, 140));
}

void Tab(Canvas& c, int x, int y, const std::string& label) {
  c.Rect(x, y, 36, 13, {25, 45, 60, 230});
  c.Frame(x, y, 36, 13, 1, kPanelEdge);
  c.TextCentred(x + 18, y + 7, label, 1, kLightCyan);
}

void ButtonBox(Canvas& c, int x, int y, int w, int h, const std::string& label, Rgba colour) {
  c.Gradient(x, y, w, h, {25, 45, 60, 235}, {12, 22, 30, 235});
  c.Frame(x, y, w, h, 1, colour);
  c.TextCentred(x + w / 2, y + h / 2 + 1, label, 1, colour);
}

void CloseMark(Canvas& c, int x, int y, int size) {
  c.Frame(x, y, size, size, 2, kRed);
  c.Line(x + size * 0.28f, y + size * 0.28f, x + size * 0.72f, y + size * 0.72f, 2.5f, kRed);
  c.Line(x + size * 0.72f, y + size * 0.28f, x + size * 0.28f, y + size * 0.72f, 2.5f, kRed);
}

void CaptionRow(Canvas& c) {
  c.Text(90, 6, "CR", 1, kGrey);
  c.Text(152, 6, "LOAD", 1, kGrey);
  c.Text(212, 6, "/", 1, kGrey);
}

void TownPictures() {
  const std::string t = "resources/sprites/town/";
  // The dialogue window holds the portrait at (23, 23), the info panel at (25, 150) and the
  // page text (300 x 260) at (160, 25); the game draws them over these wells.
  Canvas dialog = Panel(480, 304, "DIALOGUE");
  dialog.Rect(21, 23, 100, 100, {8, 14, 20, 235});
  dialog.Frame(20, 22, 102, 102, 1, kPanelEdge);
  dialog.Rect(23, 148, 124, 134, {8, 14, 20, 200});
  dialog.Frame(22, 147, 126, 136, 1, WithAlpha(kPanelEdge, 140));
  dialog.Rect(155, 22, 310, 268, {8, 14, 20, 225});
  dialog.Frame(154, 21, 312, 270, 1, WithAlpha(kPanelEdge, 140));
  Save(t + "dialog_win.png", dialog);
  // The diary: tabs (24 + 44 i, 24, 36 x 13), the list (21, 40, 124 x 240) and the text
  // (158, 30, 300 x 240). The fourth tab lists nothing and lies over the text's corner: unlabelled.
  Canvas diary = Panel(476, 296);
  diary.Rect(24, 4, 448, 16, WithAlpha(kPanelEdge, 90));
  diary.Text(30, 9, "DIARY", 1, kWhite);
  const char* diary_tabs[] = {"ACTIVE", "DONE", "FAILED"};
  for (int i = 0; i < 3; ++i) Tab(diary, 24 + 44 * i, 24, diary_tabs[i]);
  Well(diary, 21, 40, 124, 240);
  Well(diary, 158, 30, 300, 240);
  Save(t + "dialog_win_diary.png", diary);

  // The inventory: credits, load and capacity digits at (108, 5), (190, 5), (220, 5); five rows
  // (27, 38 + 58 k, 256 x 52); tabs (43 + 44 i, 342, 36 x 13); the close box (0, 0, 20 x 20) is
  // the window's own.
  Canvas inventory = Panel(310, 372);
  CloseMark(inventory, 2, 2, 16);
  CaptionRow(inventory);
  for (int k = 0; k < 5; ++k) Well(inventory, 27, 38 + 58 * k, 256, 52);
  inventory.Text(27, 328, "INVENTORY", 1, WithAlpha(kLightCyan, 160));
  const char* inventory_tabs[] = {"ALL", "GOODS", "RES", "QUEST"};
  for (int i = 0; i < 4; ++i) Tab(inventory, 43 + 44 * i, 342, inventory_tabs[i]);
  Save(t + "dialog_win_inventory.png", inventory);
  // Drawn 42 pixels apart from (46, 24) in the diary and (66, 343) in the inventory: a bar under
  // the right part of the chosen tab.
  Canvas light(36, 18);
  light.Rect(0, 14, 14, 3, kLightCyan);
  light.Rect(0, 13, 14, 1, WithAlpha(kLightCyan, 90));
  Save(t + "dialog_win_inventory_light.png", light);

  // The trade window: two halves of 286 (the hero's half's width places the trader's), rows at
  // (27, 36 + 58 k); captions at (20, 4); the digits as in the inventory.
  Canvas trade = Panel(286, 328);
  CaptionRow(trade);
  for (int k = 0; k < 5; ++k) Well(trade, 27, 36 + 58 * k, 256, 52);
  Save(t + "dialog_win_trade.png", trade);
  Canvas trader = Panel(286, 328);
  trader.Text(150, 9, "TRADER", 1, kWhite);
  for (int k = 0; k < 5; ++k) Well(trader, 27, 36 + 58 * k, 256, 52);
  Save(t + "dialog_win_trade_trader.png", trader);
  // The accept window: the summary row at (20, 20), minus (84, 68), the quantity centred on 159,
  // plus (197, 68), back (148, 108) and confirm (227, 108); the icons are 12 pixels.
  Canvas yesno = Panel(300, 132);
  yesno.Text(8, 8, "DEAL?", 1, kWhite);
  yesno.Text(8, 99, "COST", 1, kGrey);
  yesno.Text(8, 113, "HAVE", 1, kGrey);
  yesno.Text(210, 40, "LOAD", 1, kGrey);
  ButtonBox(yesno, 84, 68, 34, 16, "-", kLightCyan);
  Well(yesno, 122, 66, 72, 20);
  ButtonBox(yesno, 197, 68, 34, 16, "+", kLightCyan);
  ButtonBox(yesno, 148, 108, 60, 16, "BACK", kOrange);
  ButtonBox(yesno, 227, 108, 60, 16, "DEAL", kGreen);
  Save(t + "dialog_win_trade_yesno.png", yesno);
  Save(t + "dialog_win_trade_txt_buy.png", Label(60, 18, "BUY", kGreen, 2));
  Save(t + "dialog_win_trade_txt_sale.png", Label(60, 18, "SELL", kOrange, 2));
  Canvas close(18, 18);
  CloseMark(close, 0, 0, 18);
  Save(t + "dialog_win_trade_close.png", close);
  Canvas coin(12, 12);
  coin.Disc(6, 6, 5.5f, kYellow);
  coin.Disc(6, 6, 2.5f, {160, 120, 0});
  Save(t + "dialog_win_ico_creds.png", coin);
  Canvas box(12, 12);
  box.Rect(1, 3, 10, 8, {160, 120, 70});
  box.Frame(1, 3, 10, 8, 1, {90, 60, 30});
  Save(t + "dialog_win_ico_capacity.png", box);

  // The jeep panel: bars at (85, 35), (85, 57) and (85, 78), 100 x 5; the warning at (42, 94);
  // the close box (227, 108, 60 x 16).
  Canvas jeep = Panel(300, 132);
  jeep.Text(8, 8, "JEEP", 1, kWhite);
  const char* jeep_rows[] = {"CONDITION", "BATTERY", "CARGO"};
  const int jeep_bar_y[] = {35, 57, 78};
  for (int i = 0; i < 3; ++i) {
    jeep.Text(12, jeep_bar_y[i] - 1, jeep_rows[i], 1, kGrey);
    jeep.Rect(84, jeep_bar_y[i] - 1, 102, 7, {6, 10, 14, 240});
    jeep.Frame(83, jeep_bar_y[i] - 2, 104, 9, 1, WithAlpha(kPanelEdge, 140));
  }
  jeep.Text(48, 110, "JEEP NO.", 1, kGrey);
  ButtonBox(jeep, 227, 108, 60, 16, "CLOSE", kLightCyan);
  Save(t + "jeep_info_win.png", jeep);
  Save(t + "jeep_condition.png", Bar(100, 5, {170, 30, 30}, kGreen));
  Save(t + "jeep_energy.png", Bar(100, 5, kBlue, kLightCyan));
  Save(t + "jeep_capacity.png", Bar(100, 5, {160, 120, 70}, {220, 180, 110}));
  Save(t + "jeep_capacity_over.png", Bar(100, 5, kRed, kOrange));
  Save(t + "jeep_txt_warning.png", Label(160, 12, "WARNING!", kRed, 1));
  // The town's window keys, shown by the HUD.
  // The hint stands at 44 % across, left of the grenade icon of the gun panel: at 800 pixels
  // across only 172 pixels lie between them.
  Save(t + "town_inter_jeep_menu.png", Label(160, 12, "F1 JEEP F2 CARGO F3 DIARY", kLightCyan, 1));
  Canvas cross(32, 32);
  cross.Ring(16, 16, 5, 7, kWhite);
  cross.Disc(16, 16, 1.5f, kWhite);
  Save(t + "cross_hair_town_1.png", cross);

  // The background of a 256 x 52 slot row, with the well of its 40 x 40 icon at (6, 6).
  Canvas slot(256, 52, {20, 34, 44});
  slot.Frame(0, 0, 256, 52, 1, kPanelEdge);
  slot.Rect(5, 5, 42, 42, {8, 14, 20});
  slot.Frame(5, 5, 42, 42, 1, WithAlpha(kPanelEdge, 140));
  Save(t + "dialog_win_trade_panel.png", slot);
  // Trade icons are images (no alpha): a tile with the item's letters.
  const std::pair<const char*, Rgba> icons[] = {
      {"ico_res_wood", {130, 90, 50}},       {"ico_res_stone", {130, 130, 130}},
      {"ico_res_metall", {100, 120, 140}},   {"ico_res_oil", {40, 40, 40}},
      {"ico_res_mineral", {90, 160, 150}},   {"ico_res_energy", {220, 200, 60}},
      {"ico_res_drut", {170, 110, 60}},      {"ico_res_people", {200, 150, 120}},
      {"ico_res_credits", {230, 190, 40}},   {"ico_item_gun_1", {80, 90, 100}},
      {"ico_item_pills_1", {230, 230, 240}}, {"ico_item_electr_1", {60, 140, 200}},
      {"ico_item_fruit_1", {240, 180, 40}},  {"ico_item_alcohol_1", {150, 80, 30}},
      {"ico_item_alcohol_2", {140, 20, 50}}, {"ico_item_grain_1", {220, 200, 120}},
      {"ico_item_vtechn_1", {70, 70, 90}},   {"ico_item_lockpicks_1", {150, 150, 160}},
      {"ico_item_medkit_1", {220, 40, 40}},  {"ico_q_item_glue_1", {200, 220, 90}},
  };
  // The demo's own items, whose icons trade_item.dat names.
  const std::pair<const char*, Rgba> own_icons[] = {
      {"ico_item_pump_part", {190, 150, 60}},    {"ico_res_ore", {120, 80, 70}},
      {"ico_res_scrap", {110, 110, 100}},        {"ico_item_battery_1", {90, 200, 90}},
      {"ico_item_repair_kit_1", {230, 120, 40}}, {"ico_item_food_1", {200, 170, 110}},
      {"ico_item_letter_1", {235, 225, 200}},
  };
  std::vector<std::pair<const char*, Rgba>> all(std::begin(icons), std::end(icons));
  all.insert(all.end(), std::begin(own_icons), std::end(own_icons));
  for (const auto& [file, colour] : all) {
    Canvas c(40, 40, {14, 20, 26});
    c.Rect(4, 4, 32, 32, colour);
    c.Frame(4, 4, 32, 32, 1, kWhite);
    std::string name = file;
    std::string mark = name.substr(name.find('_', 4) + 1, 2);
    c.TextCentred(20, 20, mark, 1, kBlack);
    Save(t + file + ".png", c);
  }
}

void RacePictures() {
  const std::string s = "resources/sprites/";
  for (int d = 0; d <= 3; ++d) {
    Canvas c(96, 128);
    c.TextCentred(48, 64, d == 0 ? "GO" : std::to_string(d), d == 0 ? 6 : 12,
                  d == 0 ? kGreen : kYellow);
    Save(s + "race_count_digit_" + std::to_string(d) + ".png", c);
  }
}

void CommanderSkillPictures(const std::string& b);

void BattlePictures() {
  const std::string b = "resources/sprites/cdrd_spr/";
  Canvas title(200, 24, {14, 24, 32});
  title.Frame(0, 0, 200, 24, 1, kPanelEdge);
  Save(b + "btl_cdrd_title_1.png", title);
  // Stretched over the whole screen: clear above the command bar along the bottom 24 of 384 rows.
  Canvas intro(512, 384);
  intro.Gradient(0, 360, 512, 24, {20, 35, 48, 235}, {8, 14, 20, 245});
  intro.Rect(0, 360, 512, 1, kPanelEdge);
  intro.Frame(235, 363, 80, 18, 1, WithAlpha(kPanelEdge, 140));
  Save(b + "btl_intro_panel.png", intro);

  auto droid_icon = [&](const std::string& file, Rgba colour, const std::string& mark) {
    Canvas c = Panel(48, 48, "", colour);
    c.Disc(24, 26, 12, WithAlpha(colour, 200));
    c.TextCentred(24, 26, mark, 1, kBlack);
    Save(b + file, c);
  };
  const std::pair<const char*, const char*> panel_icons[] = {
      {"btl_ico_light_rider.png", "LR"}, {"btl_ico_heavy_rider.png", "HR"},
      {"btl_ico_grenader.png", "GR"},    {"btl_ico_sniper.png", "SN"},
      {"btl_ico_emi.png", "EM"},
  };
  for (const auto& [file, mark] : panel_icons) droid_icon(file, kCyan, mark);
  // Icons named by the combat-droid types.
  const std::pair<const char*, const char*> type_icons[] = {
      {"light_raider", "LR"}, {"heavy_droid", "HD"}, {"grenader", "GR"},
      {"sniper", "SN"},       {"emi", "EM"},         {"komander", "KM"},
  };
  for (const auto& [name, mark] : type_icons)
    droid_icon(std::string("ico_") + name + ".png", kGreen, mark);
  // The type marks of the unit columns sit in a 28-pixel row above its shield bar (row y + 23).
  for (const char* name : {"raider", "heavy", "grenader", "sniper", "emi", "komander"}) {
    Canvas mark = Panel(40, 17, "", kOrange);
    mark.TextCentred(20, 9, std::string(name).substr(0, 2), 1, kOrange);
    Save(b + "type_" + name + ".png", mark);
  }

  // The centre panel stands its height plus 2.3 % of the screen above the bottom edge, and the
  // bar is drawn over it: the panel's clear lower 32 rows lift the drawn box, 118 rows tall,
  // above the bar (row 720 of 768). On it, from its top-left corner: the unit's icon at (16, 10);
  // the figures at x 106 of rows 12, 27, 42 and 59, labelled on their left; action points,
  // critical chance and accuracy at x 45, 87 and 128 of row 89, labelled above; the turn order's
  // arrows at x 144 and names at x 177 from row 29, 14 apart; the control mode at (152, 88).
  Canvas centre(320, 150);
  centre.Rect(0, 0, 320, 118, kPanel);
  centre.Frame(0, 0, 320, 118, 2, kPanelEdge);
  centre.Frame(3, 3, 314, 112, 1, WithAlpha(kPanelEdge, 110));
  centre.Frame(14, 8, 52, 52, 1, WithAlpha(kPanelEdge, 140));
  const std::pair<int, const char*> figures[] = {
      {13, "LIFE"}, {28, "ATK"}, {43, "DEF"}, {60, "SHLD"}};
  for (const auto& [row, label] : figures)
    centre.Text(100 - Canvas::TextWidth(label, 1), row, label, 1, kLightCyan);
  for (const auto& [x, label] : {std::pair{45, "AP"}, {87, "CRIT"}, {128, "ACC"}})
    centre.Text(x, 78, label, 1, kLightCyan);
  centre.Text(177, 16, "TURN", 1, kLightCyan);
  centre.Rect(138, 14, 1, 60, WithAlpha(kPanelEdge, 120));
  Save(b + "btl_center_info_pan.png", centre);
  // The turn order's rows are 14 apart: an arrow of 12 rows leaves a gap to the next.
  Canvas arrow(24, 24);
  arrow.Polygon({{12, 4}, {19, 16}, {5, 16}}, kYellow);
  Save(b + "btl_center_info_arrow.png", arrow);
  // The panel shows mode 2 while the player commands the battle, mode 1 while it plays itself.
  Save(b + "btl_center_info_mode1.png", Label(64, 24, "AUTO", kOrange));
  Save(b + "btl_center_info_mode2.png", Label(64, 24, "MANUAL", kLightCyan));
  // The bar's buttons fill their hit boxes: 28 x 28 for the two slides, 79 x 25 for the others.
  for (const char* which : {"cntr", "side"})
    for (bool sel : {false, true}) {
      Canvas c = Button(28, 28, std::string(which) == "cntr" ? "V" : ">", sel);
      Save(b + "btl_ui_hide_" + which + "_pan_" + (sel ? "sel" : "def") + ".png", c);
    }
  const std::pair<const char*, const char*> buttons[] = {
      {"auto_mv", "AUTO TURN"}, {"skip", "SKIP"},   {"auto_btl", "AUTO"},
      {"option", "OPTIONS"},    {"esc", "RETREAT"},
  };
  for (const auto& [name, label] : buttons)
    for (bool sel : {false, true})
      Save(b + "btl_ui_butt_" + name + "_" + (sel ? "sel" : "def") + ".png",
           Button(79, 25, label, sel));
  // The four switches with their check boxes at x 105 of rows 6, 25, 44 and 63.
  Canvas options = Panel(126, 80);
  const std::pair<int, const char*> switches[] = {
      {6, "MARKERS"}, {25, "TITLES"}, {44, "DAMAGE"}, {63, "TIPS"}};
  for (const auto& [row, label] : switches) {
    options.Text(8, row + 2, label, 1, kLightCyan);
    options.Frame(104, row - 1, 17, 13, 1, kPanelEdge);
  }
  Save(b + "btl_ui_opt_menu.png", options);
  Canvas check(16, 16);
  check.Frame(0, 0, 16, 16, 1, kLightCyan);
  check.Line(3, 8, 7, 12, 2, kGreen);
  check.Line(7, 12, 13, 3, 2, kGreen);
  Save(b + "btl_ui_opt_menu_check.png", check);
  Save(b + "btl_ui_drd_info_pan_l.png", Panel(130, 200, "OWN"));
  Save(b + "btl_ui_drd_info_pan_r.png", Panel(130, 200, "ENEMY", kRed));
  Save(b + "btl_ui_info_pan_pan0.png", Panel(130, 28));
  Save(b + "btl_ui_info_pan_pan1.png", Panel(130, 28, "", kYellow));
  const std::pair<const char*, Rgba> marks[] = {
      {"electro", kYellow},
      {"gear", kGrey},
      {"splash", kOrange},
  };
  for (const auto& [name, colour] : marks) {
    Canvas c(20, 20);
    c.Disc(10, 10, 8, colour);
    c.Ring(10, 10, 8, 9.5f, kWhite);
    Save(b + "btl_ui_info_pan_" + name + ".png", c);
  }
  // The bars of a unit row, cut to the unit's share of 50 pixels.
  Save(b + "btl_ui_info_pan_life1.png", Bar(50, 3, kGreen, kGreen));
  Save(b + "btl_ui_info_pan_life2.png", Bar(50, 3, kRed, kRed));
  Save(b + "btl_ui_info_pan_shield.png", Bar(50, 3, kBlue, kLightCyan));
  Canvas target(32, 32);
  target.Ring(16, 16, 10, 12, kRed);
  target.Line(16, 0, 16, 10, 2, kRed);
  target.Line(16, 22, 16, 32, 2, kRed);
  target.Line(0, 16, 10, 16, 2, kRed);
  target.Line(22, 16, 32, 16, 2, kRed);
  Save(b + "btl_ms_curs_targ.png", target);
  Canvas buf(32, 32);
  buf.Ring(16, 16, 10, 12, kBlue);
  buf.Disc(16, 16, 4, kBlue);
  Save(b + "btl_ms_curs_buf.png", buf);
  Canvas turn(32, 32);
  turn.Ring(16, 16, 9, 11, kYellow);
  turn.Polygon({{24, 4}, {30, 12}, {22, 14}}, kYellow);
  Save(b + "btl_ms_curs_turn.png", turn);
  // Tall enough for the six figure lines; the skill lines hang below it from y + 120.
  Save(b + "btl_cdrd_tip_1.png", Panel(180, 120));
  Save(b + "btl_cdrd_tip_2.png", Panel(180, 120, "", kYellow));
  Canvas tip_mid(16, 16);
  tip_mid.Rect(0, 0, 16, 8, kPanel);
  tip_mid.Rect(0, 7, 16, 2, kPanelEdge);
  Save(b + "btl_cdrd_tip_bot_mid.png", tip_mid);
  Canvas tip_fin(16, 16);
  tip_fin.Polygon({{0, 0}, {16, 0}, {8, 14}}, kPanelEdge);
  Save(b + "btl_cdrd_tip_bot_fin.png", tip_fin);
  // The result window: the headline at (110, 19), the leave box at (300, 7), and a row per droid
  // type for each side with the columns at 135, 194 and 253.
  Canvas result = Panel(400, 300);
  result.Frame(300, 7, 14, 16, 1, kLightCyan);
  result.Line(303, 11, 311, 19, 1, kLightCyan);
  result.Line(311, 11, 303, 19, 1, kLightCyan);
  const char* const types[] = {"RAIDER", "HEAVY", "GRENADER", "SNIPER", "EMI"};
  for (const auto& [block, side] : {std::pair<int, const char*>{37, "OWN"}, {127, "ENEMY"}}) {
    result.Text(20, block + 2, side, 1, kYellow);
    result.Text(135, block + 2, "MAX", 1, kGrey);
    result.Text(194, block + 2, "LOST", 1, kGrey);
    result.Text(253, block + 2, "LEFT", 1, kGrey);
    for (int row = 1; row <= 5; ++row)
      result.Text(30, block + 15 * row + 2, types[row - 1], 1, kLightCyan);
  }
  Save(b + "btl_statistic_win.png", result);
  // The retreat's word stands at the left: the game writes its losses after it, from 90 on.
  Canvas escape(180, 16);
  escape.Text(0, 1, "RETREAT", 2, kYellow);
  Save(b + "btl_statistic_escape.png", escape);
  Save(b + "btl_statistic_defeat.png", Label(180, 16, "DEFEAT", kRed, 2));
  Save(b + "btl_statistic_victory.png", Label(180, 16, "VICTORY", kGreen, 2));
  // The readiness gauge between the bar's left edge and its options button: light, so that the
  // tint of the filled part shows.
  Canvas komander(50, 38, {200, 205, 210, 255});
  komander.Frame(0, 0, 50, 38, 2, kPanelEdge);
  komander.TextCentred(25, 12, "CMDR", 1, kBlack);
  komander.TextCentred(25, 25, "READY", 1, kBlack);
  Save(b + "btl_ico_komander_pan_1.png", komander);

  CommanderSkillPictures(b);
}

// The commander skills of data/kmndsklls.dat ("title=number,code,kind,value,duration,image,-,
// button"): the button of the skill list (a row of 20 pixels, pointed at over 122 x 17) carries the
// skill's title; the icon a buff shows on a unit's title (33 pixels apart) carries it in two short
// words.
void CommanderSkillPictures(const std::string& b) {
  const std::pair<const char*, std::array<const char*, 2>> short_words[] = {
      {"1ss", {"SHLD", "SOLID"}},  {"1se", {"SHLD", "ENRGY"}}, {"1si", {"SHLD", "IMPLS"}},
      {"2dp", {"DEF", "+"}},       {"2ap", {"ATK", "+"}},      {"3ccp", {"CRIT", "CHNC"}},
      {"3cpp", {"CRIT", "POWER"}}, {"4dm", {"DEF", "-"}},      {"4am", {"ATK", "-"}},
      {"5rpr", {"REPR", ""}},      {"5crs", {"CRASH", ""}},
  };
  std::ifstream in(g_root + "/data/kmndsklls.dat");
  if (!in) {
    std::fprintf(stderr, "make_demo_media: cannot read %s/data/kmndsklls.dat\n", g_root.c_str());
    g_ok = false;
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    const size_t equals = line.find('=');
    if (line.empty() || line[0] == ';' || equals == std::string::npos) continue;
    const std::string title = line.substr(0, equals);
    std::vector<std::string> fields;
    std::string field;
    for (std::istringstream rest(line.substr(equals + 1)); std::getline(rest, field, ',');)
      fields.push_back(field);
    if (fields.size() < 8) continue;
    std::array<std::string, 2> words{title.substr(0, 5), ""};
    for (const auto& [code, pair] : short_words)
      if (fields[1] == code) words = {pair[0], pair[1]};
    Canvas icon(32, 32, {14, 24, 32});
    icon.Frame(0, 0, 32, 32, 1, kYellow);
    if (words[1].empty()) {
      icon.TextCentred(16, 16, words[0], 1, kYellow);
    } else {
      icon.TextCentred(16, 10, words[0], 1, kYellow);
      icon.TextCentred(16, 22, words[1], 1, kYellow);
    }
    Save(b + fields[5], icon);
    Canvas button = Button(124, 18, "", false);
    button.Text(6, 5, title, 1, kLightCyan);
    Save(b + fields[7], button);
  }
}

// Pictures that the definition files name in the sprite folder: gun, enhancement, townsperson and
// inventory icons.
void DefinitionIcons() {
  const std::string s = "resources/sprites/";
  const char* const guns[] = {"techo_laser",  "machinegun",     "combat_laser", "rocket_launcher",
                              "sniper_rifle", "grenade_mortar", "emi_emitter"};
  int kind = 1;
  for (const char* gun : guns) {
    Canvas c(64, 32);
    DrawGun(c, kind++, kLightCyan);
    Save(s + "gun_" + gun + ".png", c);
  }
  const char* const enhancements[] = {"add_accuracy",     "add_damage",      "crit_dmg_chance",
                                      "elements_defence", "energy_regen",    "fire_rate",
                                      "gun_defence",      "health_regen",    "max_energy",
                                      "max_health",       "reduce_gun_heat", "shield_time"};
  for (const char* e : enhancements) {
    Canvas c = Panel(48, 48, "", kYellow);
    std::string name = e;
    c.TextCentred(24, 24, name.substr(0, 1) + name.substr(name.find('_') + 1, 1), 2, kYellow);
    Save(s + "enc_" + name + ".png", c);
  }
  const std::pair<const char*, Rgba> people[] = {{"dorn", {150, 110, 80}},
                                                 {"sella", {200, 150, 120}},
                                                 {"ruun", {110, 80, 60}},
                                                 {"vey", {170, 130, 100}}};
  for (const auto& [name, skin] : people) {
    Canvas c(96, 96, {30, 40, 50, 255});
    c.Disc(48, 40, 22, WithAlpha(skin, 255));
    c.Polygon({{18, 96}, {26, 66}, {70, 66}, {78, 96}}, {60, 80, 100});
    c.Frame(0, 0, 96, 96, 2, kPanelEdge);
    Save(s + "npc_" + name + ".png", c);
  }
  const std::pair<const char*, Rgba> items[] = {{"artefact", {170, 90, 240}},
                                                {"battery", kYellow},
                                                {"gate_key", kOrange},
                                                {"grenade_box", {80, 110, 60}},
                                                {"repair_kit", kRed}};
  for (const auto& [name, colour] : items) {
    Canvas c = Panel(40, 40, "", colour);
    c.Disc(20, 20, 11, colour);
    Save(s + name + ".png", c);
  }
}

// The two engine textures of the interface: the frame of the name plates and the shot texture.
void InterfaceTextures() {
  Canvas frame(128, 32);
  frame.Rect(0, 0, 128, 32, {10, 20, 28, 190});
  frame.Frame(0, 0, 128, 32, 2, kPanelEdge);
  Save("resources/interface/title_capt_frame_1.png", frame);
  Canvas bullet(32, 32, kBlack);
  bullet.Disc(16, 16, 14, {120, 80, 20});
  bullet.Disc(16, 16, 9, {250, 200, 80});
  bullet.Disc(16, 16, 4, kWhite);
  Save("resources/interface/bullet_1.jpg", bullet);
}

// --- sounds --------------------------------------------------------------------------------------

constexpr int kRate = 8000;

// A recipe chosen from the sound's file name; the name's letters vary the pitch a little so that
// the sounds of one kind do not all sound alike.
std::vector<float> Synthesise(const std::string& name, bool loop) {
  uint64_t seed = 1469598103934665603ull;
  for (char c : name) seed = (seed ^ uint8_t(c)) * 1099511628211ull;
  Random r{seed};
  const float vary = 0.85f + 0.3f * r.Unit();
  auto has = [&](const char* part) { return name.find(part) != std::string::npos; };

  float seconds = 0.25f, pitch = 440.0f * vary, sweep = 0.0f, noise = 0.0f, decay = 8.0f;
  if (loop) {
    seconds = 1.0f, decay = 0.0f, pitch = 90.0f * vary, noise = 0.2f;
    if (has("rain") || has("wind") || has("fire") || has("splash")) noise = 0.9f, pitch = 0;
  } else if (has("exp") || has("blast") || has("crash") || has("thunder") || has("death")) {
    seconds = 0.45f, noise = 1.0f, pitch = 60 * vary, decay = 6;
  } else if (has("shot") || has("laser") || has("launch") || has("emi")) {
    seconds = 0.2f, pitch = 900 * vary, sweep = -0.8f,
    noise = has("mg") || has("machine") ? 0.6f : 0.1f;
  } else if (has("hit") || has("bump") || has("step") || has("jump") || has("throw") ||
             has("catch") || has("door") || has("gate") || has("rise")) {
    seconds = 0.15f, pitch = 150 * vary, noise = 0.5f, decay = 18;
  } else if (has("beep") || has("click") || has("point") || has("fail")) {
    seconds = has("fail") ? 0.25f : 0.1f, pitch = has("fail") ? 220 : 880 * vary, decay = 10;
  } else if (has("shield") || has("repair") || has("recharge") || has("teleport") || has("ench") ||
             has("change")) {
    seconds = 0.35f, pitch = 330 * vary, sweep = has("off") ? -0.5f : 0.8f, decay = 4;
  }
  const int frames = int(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(frames));
  float phase = 0, low = 0;
  for (int i = 0; i < frames; ++i) {
    float t = float(i) / kRate;
    float f = pitch * (1.0f + sweep * t / seconds);
    phase += 6.2831853f * f / kRate;
    float tone = pitch > 0 ? std::sin(phase) + 0.3f * std::sin(2 * phase) : 0.0f;
    low += 0.15f * ((r.Unit() * 2 - 1) - low);  // softened noise
    float envelope = decay > 0 ? std::exp(-decay * t) : 1.0f;
    float attack = std::min(1.0f, t * 400.0f);
    float release = loop ? 1.0f : std::min(1.0f, (seconds - t) * 100.0f);
    out[size_t(i)] =
        0.45f * attack * release * envelope * ((1 - noise) * tone + noise * 2.5f * low);
  }
  if (loop) {  // fade the seam so that the loop does not click
    for (int i = 0; i < 200 && i < frames; ++i) {
      float w = i / 200.0f;
      out[size_t(i)] = out[size_t(i)] * w + out[size_t(frames - 200 + i)] * (1 - w);
    }
    out.resize(size_t(frames - 200));
  }
  return out;
}

void Sounds() {
  std::ifstream in(g_root + "/data/snd_cfg.dat");
  if (!in) {
    std::fprintf(stderr, "make_demo_media: cannot read %s/data/snd_cfg.dat\n", g_root.c_str());
    g_ok = false;
    return;
  }
  fs::create_directories(g_root + "/resources/sounds");
  std::string line;
  std::vector<std::string> done;
  while (std::getline(in, line)) {
    line.erase(std::remove_if(line.begin(), line.end(),
                              [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
               line.end());
    if (line.rfind("file=", 0) != 0) continue;
    std::string file = line.substr(5);
    if (std::find(done.begin(), done.end(), file) != done.end()) continue;
    done.push_back(file);
    std::string path = g_root + "/resources/sounds/" + file;
    bool ogg = file.size() > 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
    std::vector<float> samples = Synthesise(file, ogg);
    bool ok = false;
    if (ogg) {
      ok = WriteOgg(path, kRate, samples, 0.0f);
    } else {
      std::vector<int16_t> pcm(samples.size());
      for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32000));
      ok = WriteWav(path, kRate, pcm);
    }
    if (!ok) {
      std::fprintf(stderr, "make_demo_media: cannot write %s\n", path.c_str());
      g_ok = false;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_media GAME_FOLDER\n");
    return 2;
  }
  g_root = argv[1];
  MenuPictures();
  LoadingPictures();
  HudPictures();
  TownPictures();
  RacePictures();
  BattlePictures();
  DefinitionIcons();
  InterfaceTextures();
  Sounds();
  return g_ok ? 0 : 1;
}
