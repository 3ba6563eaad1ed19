// Material, particle and compositor scripts, read far enough to know the names they define and,
// for materials, the first pass's basic settings and textures. An entry the engine refuses
// (script_checks.h) is logged and left out; the others of its script are read.
#include <cmath>
#include <cstdlib>

#include "platform/engine/internal.h"
#include "platform/engine/script_checks.h"
#include "platform/engine/script_reader.h"

namespace kengine {

namespace {

// Gives the fallback when the index is past the last word or when strtof stops before the word's
// end, so "0.5" reads as 0.5 but "0.5x" gives the fallback.
float Number(const std::vector<std::string>& w, size_t i, float fallback) {
  if (i >= w.size()) return fallback;
  char* end = nullptr;
  float v = std::strtof(w[i].c_str(), &end);
  return end && *end == '\0' ? v : fallback;
}

// Packs words 1 to 4 into one value, red in the low byte and alpha in the high one; each is
// clamped to [0, 1], times 255 and rounded, and a missing alpha counts as 1. "diffuse 1 0.5 0"
// gives 255 | 128 << 8 | 0 << 16 | 255 << 24.
int64_t Colour(const std::vector<std::string>& w) {
  auto byte = [](float f) {
    return static_cast<int64_t>(std::lround(std::fmin(std::fmax(f, 0.0f), 1.0f) * 255));
  };
  return byte(Number(w, 1, 0)) | byte(Number(w, 2, 0)) << 8 | byte(Number(w, 3, 0)) << 16 |
         byte(Number(w, 4, 1)) << 24;
}

// Only the exact word "on" turns a setting on; a missing word or any other word turns it off.
bool On(const std::vector<std::string>& w) { return w.size() > 1 && w[1] == "on"; }

// A later statement with the same key overwrites an earlier one, except texture_unit, which adds
// one layer for each block.
void ReadPass(const ScriptStatement& pass, MaterialData& m) {
  for (const ScriptStatement& s : pass.children) {
    const auto& w = s.words;
    if (w.empty()) continue;
    const std::string& key = w[0];
    if (key == "lighting") {
      m.lighting = On(w);
    } else if (key == "depth_write") {
      m.depth_write = On(w);
    } else if (key == "scene_blend" && w.size() > 1) {
      // add is 1, alpha_blend 3, colour_blend 4, and any other word 0.
      m.blending = w[1] == "add" ? 1 : w[1] == "alpha_blend" ? 3 : w[1] == "colour_blend" ? 4 : 0;
    } else if (key == "cull_hardware" && w.size() > 1) {
      // none is 1, anticlockwise 3, and any other word 2.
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
      // The last word is the shininess, so it is dropped before the colour is read: "specular 1 1
      // 1 20" reads as "specular 1 1 1" with alpha 1, and with six words the fourth number becomes
      // alpha.
      std::vector<std::string> rgb(w.begin(), w.end() - 1);
      m.specular = Colour(rgb);
    } else if (key == "texture_unit") {
      // A layer whose block has no texture statement keeps the default name, and the last texture
      // statement wins.
      MaterialLayer layer;
      for (const ScriptStatement& t : s.children)
        if (t.words.size() > 1 && t.words[0] == "texture") layer.texture_name = t.words[1];
      m.layers.push_back(layer);
    }
  }
}

// Only the first match counts, so a second technique or pass is never read.
const ScriptStatement* FirstChild(const ScriptStatement& s, const std::string& key) {
  for (const ScriptStatement& c : s.children)
    if (!c.words.empty() && c.words[0] == key) return &c;
  return nullptr;
}

void ReadMaterial(const ScriptStatement& s, std::map<std::string, MaterialData>& out) {
  MaterialData m;
  // A parent is copied only when the ":" stands as a word of its own and the parent was read
  // earlier into the same map.
  if (s.words.size() >= 4 && s.words[2] == ":" && out.count(s.words[3])) m = out[s.words[3]];
  m.script = s.words[1];
  if (const ScriptStatement* technique = FirstChild(s, "technique"))
    if (const ScriptStatement* pass = FirstChild(*technique, "pass")) {
      // Texture units in the pass replace the inherited layers rather than adding to them.
      if (FirstChild(*pass, "texture_unit")) m.layers.clear();
      ReadPass(*pass, m);
    }
  // A later material with the same name replaces the earlier one.
  out[s.words[1]] = m;
}

}  // namespace

void ReadScript(const std::string& text, const std::string& file, EngineModel& model) {
  std::vector<ScriptEntry> entries = ReadScriptEntries(text);
  // This runs before the loop, which skips every entry whose fault is set, so faults from both the
  // reader and this call take effect.
  CheckScriptEntries(entries);
  for (const ScriptEntry& e : entries) {
    if (!e.fault.empty()) {
      EngineLog(RefusalLine(e, file));
      continue;
    }
    const std::vector<std::string>& w = e.statement.words;
    // An entry of fewer than two words names nothing, such as a lone block or "}".
    if (w.size() < 2) continue;
    if (w[0] == "material") ReadMaterial(e.statement, model.script_materials);
    if (w[0] == "particle_system") model.particle_scripts.insert(w[1]);
    if (w[0] == "compositor") model.compositor_scripts.insert(w[1]);
  }
}

}  // namespace kengine
