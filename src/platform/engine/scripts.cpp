// Material, particle and compositor scripts, read far enough to know the names they define and,
// for materials, the first pass's basic settings and textures; particle systems whose values the
// engine cannot run are refused.
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/engine/internal.h"
#include "platform/engine/particle_values.h"

namespace kengine {

namespace {

struct Statement {
  std::vector<std::string> words;
  std::vector<Statement> children;
};

std::string StripComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool quoted = false;
  // A UTF-8 byte-order mark is no part of the first word.
  for (size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') quoted = !quoted;
    if (c == '\n') quoted = false;
    if (!quoted && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      if (i < text.size()) out += '\n';
      continue;
    }
    if (!quoted && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t close = text.find("*/", i + 2);
      for (size_t j = i; j < std::min(close, text.size()); ++j)
        if (text[j] == '\n') out += '\n';  // keep the line structure
      i = close == std::string::npos ? text.size() : close + 1;
      continue;
    }
    out += c;
  }
  return out;
}

// Statements are lines of words; "{" opens the block of the statement before it.
std::vector<Statement> ParseBlocks(const std::string& text) {
  std::vector<Statement> top;
  std::vector<std::vector<Statement>*> stack{&top};
  std::vector<std::string> words;
  auto flush = [&] {
    if (!words.empty()) stack.back()->push_back({std::move(words), {}});
    words.clear();
  };
  std::string clean = StripComments(text);
  size_t i = 0;
  while (i < clean.size()) {
    char c = clean[i];
    if (c == '\n') {
      flush();
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '{') {
      flush();
      std::vector<Statement>& list = *stack.back();
      if (list.empty()) list.push_back({});
      stack.push_back(&list.back().children);
      ++i;
    } else if (c == '}') {
      flush();
      if (stack.size() > 1) stack.pop_back();
      ++i;
    } else if (c == '"') {
      size_t close = clean.find_first_of("\"\n", i + 1);
      if (close == std::string::npos) close = clean.size();
      words.push_back(clean.substr(i + 1, close - i - 1));
      i = close < clean.size() && clean[close] == '"' ? close + 1 : close;
    } else {
      size_t end = i;
      while (end < clean.size() && !std::isspace(static_cast<unsigned char>(clean[end])) &&
             clean[end] != '{' && clean[end] != '}')
        ++end;
      words.push_back(clean.substr(i, end - i));
      i = end;
    }
  }
  flush();
  return top;
}

float Number(const std::vector<std::string>& w, size_t i, float fallback) {
  if (i >= w.size()) return fallback;
  char* end = nullptr;
  float v = std::strtof(w[i].c_str(), &end);
  return end && *end == '\0' ? v : fallback;
}

int64_t Colour(const std::vector<std::string>& w) {
  auto byte = [](float f) {
    return static_cast<int64_t>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255));
  };
  return byte(Number(w, 1, 0)) | byte(Number(w, 2, 0)) << 8 | byte(Number(w, 3, 0)) << 16 |
         byte(Number(w, 4, 1)) << 24;
}

bool On(const std::vector<std::string>& w) { return w.size() > 1 && w[1] == "on"; }

void ReadPass(const Statement& pass, MaterialData& m) {
  for (const Statement& s : pass.children) {
    const auto& w = s.words;
    if (w.empty()) continue;
    const std::string& key = w[0];
    if (key == "lighting") {
      m.lighting = On(w);
    } else if (key == "depth_write") {
      m.depth_write = On(w);
    } else if (key == "scene_blend" && w.size() > 1) {
      m.blending = w[1] == "add" ? 1 : w[1] == "alpha_blend" ? 3 : w[1] == "colour_blend" ? 4 : 0;
    } else if (key == "cull_hardware" && w.size() > 1) {
      m.culling = w[1] == "none" ? 1 : w[1] == "anticlockwise" ? 3 : 2;
    } else if (key == "diffuse" && w.size() >= 4) {
      m.diffuse = Colour(w);
    } else if (key == "ambient" && w.size() >= 4) {
      m.ambient = Colour(w);
    } else if (key == "emissive" && w.size() >= 4) {
      m.emissive = Colour(w);
    } else if (key == "specular" && w.size() >= 5) {
      // "specular r g b shininess" or "specular r g b a shininess"
      m.shininess = Number(w, w.size() - 1, 0);
      std::vector<std::string> rgb(w.begin(), w.end() - 1);
      m.specular = Colour(rgb);
    } else if (key == "texture_unit") {
      MaterialLayer layer;
      for (const Statement& t : s.children)
        if (t.words.size() > 1 && t.words[0] == "texture") layer.texture_name = t.words[1];
      m.layers.push_back(layer);
    }
  }
}

const Statement* FirstChild(const Statement& s, const std::string& key) {
  for (const Statement& c : s.children)
    if (!c.words.empty() && c.words[0] == key) return &c;
  return nullptr;
}

// Why the statements of a particle system (its emitters and affectors included) cannot run, or "".
std::string ParticleFault(const std::vector<Statement>& statements) {
  for (const Statement& s : statements) {
    const auto& w = s.words;
    for (size_t i = 1; i < w.size(); ++i) {
      std::string fault = ParticleValueFault(w[0], w[i]);
      if (!fault.empty()) return fault;
    }
    std::string fault = ParticleFault(s.children);
    if (!fault.empty()) return fault;
  }
  return "";
}

// The number at the front of a word as the engine reads it (strtod in the "C" locale), and the
// characters it takes; false when the word does not begin with one.
bool LeadingNumber(const std::string& word, double& value, size_t& used) {
  static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
  char* end = nullptr;
  value = ::strtod_l(word.c_str(), &end, c_locale);
  used = static_cast<size_t>(end - word.c_str());
  return used > 0;
}

}  // namespace

std::string ParticleValueFault(const std::string& key, const std::string& word) {
  // Values of a particle system the engine sizes, times or counts by: none may be negative.
  static constexpr const char* kNotNegative[] = {"quota",
                                                 "emit_emitter_quota",
                                                 "particle_width",
                                                 "particle_height",
                                                 "particle_depth",
                                                 "emission_rate",
                                                 "time_to_live",
                                                 "time_to_live_min",
                                                 "time_to_live_max",
                                                 "velocity",
                                                 "velocity_min",
                                                 "velocity_max",
                                                 "duration",
                                                 "duration_min",
                                                 "duration_max",
                                                 "repeat_delay",
                                                 "repeat_delay_min",
                                                 "repeat_delay_max",
                                                 "width",
                                                 "height",
                                                 "depth",
                                                 "inner_width",
                                                 "inner_height",
                                                 "inner_depth",
                                                 "iteration_interval",
                                                 "nonvisible_update_timeout",
                                                 "angle"};
  // Values that are names or choices: a name may begin like a number ("nanite_smoke").
  static constexpr const char* kNames[] = {
      "material",     "renderer", "billboard_type", "billboard_origin",  "billboard_rotation_type",
      "emit_emitter", "name",     "image",          "force_application", "emitter",
      "affector"};
  auto among = [&key](const auto& keys) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
  };
  if (among(kNames)) return "";
  const bool quota = key == "quota" || key == "emit_emitter_quota";
  // A word may hold several numbers (a quoted vector): the engine reads each.
  size_t at = 0;
  while (at < word.size()) {
    const size_t end_of_piece = std::min(word.find_first_of(" \t\r\n", at), word.size());
    const std::string piece = word.substr(at, end_of_piece - at);
    at = end_of_piece + 1;
    if (piece.empty()) continue;
    if (quota) {
      // Counts are read as whole numbers, in more than one base: only plain decimals are taken.
      const bool decimal = piece.find_first_not_of("0123456789") == std::string::npos;
      if (!decimal) return "its " + key + " " + piece + " is no whole number";
      if (piece.size() > 5 || std::stol(piece) > kMaxParticleQuota)
        return "its " + key + " " + piece + " is above " + std::to_string(kMaxParticleQuota);
      continue;
    }
    double value = 0;
    size_t used = 0;
    if (!LeadingNumber(piece, value, used)) continue;  // a choice ("point", "true")
    // The engine would read the front of it as a number and drop the rest.
    if (used != piece.size()) return "its " + key + " " + piece + " is not a number";
    if (!std::isfinite(value)) return "its " + key + " is " + piece;
    if (value < 0 && among(kNotNegative)) return "its " + key + " is negative (" + piece + ")";
    if (std::fabs(value) > kMaxParticleValue)
      return "its " + key + " " + piece + " is beyond " +
             std::to_string(static_cast<int64_t>(kMaxParticleValue));
  }
  return "";
}

void ParseMaterialScript(const std::string& text, std::map<std::string, MaterialData>& out) {
  for (const Statement& s : ParseBlocks(text)) {
    if (s.words.size() < 2 || s.words[0] != "material") continue;
    MaterialData m;
    if (s.words.size() >= 4 && s.words[2] == ":" && out.count(s.words[3])) m = out[s.words[3]];
    m.script = s.words[1];
    if (const Statement* technique = FirstChild(s, "technique"))
      if (const Statement* pass = FirstChild(*technique, "pass")) {
        if (FirstChild(*pass, "texture_unit")) m.layers.clear();
        ReadPass(*pass, m);
      }
    out[s.words[1]] = m;
  }
}

void ParseScriptNames(const std::string& text, const std::string& keyword,
                      std::set<std::string>& out) {
  for (const Statement& s : ParseBlocks(text))
    if (s.words.size() >= 2 && s.words[0] == keyword) out.insert(s.words[1]);
}

void ParseParticleScript(const std::string& text, std::set<std::string>& out) {
  for (const Statement& s : ParseBlocks(text)) {
    if (s.words.size() < 2 || s.words[0] != "particle_system") continue;
    const std::string fault = ParticleFault(s.children);
    if (fault.empty())
      out.insert(s.words[1]);
    else
      EngineLog("particle system " + s.words[1] + " refused: " + fault);
  }
}

}  // namespace kengine
