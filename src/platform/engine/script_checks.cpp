#include "platform/engine/script_checks.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>

#include "platform/engine/particle_values.h"

namespace kengine {

namespace {

locale_t CLocale() {
  static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
  return c_locale;
}

// The word read whole as a number, as the engine reads one; false when more follows it.
bool WholeNumber(const std::string& word, double& value) {
  char* end = nullptr;
  value = ::strtod_l(word.c_str(), &end, CLocale());
  return !word.empty() && end == word.c_str() + word.size();
}

// Calls check on every statement below top, in their order, until it gives a fault.
template <class Check>
std::string FirstFault(const ScriptStatement& top, Check&& check) {
  std::vector<const ScriptStatement*> pending;
  for (auto it = top.children.rbegin(); it != top.children.rend(); ++it) pending.push_back(&*it);
  while (!pending.empty()) {
    const ScriptStatement* s = pending.back();
    pending.pop_back();
    if (!s->words.empty()) {
      std::string fault = check(s->words);
      if (!fault.empty()) return fault;
    }
    for (auto it = s->children.rbegin(); it != s->children.rend(); ++it) pending.push_back(&*it);
  }
  return "";
}

// "anim_texture base count duration" makes count frames named after base; "anim_texture frame
// frame ... duration" names each. The engine takes the short form when the second word is a
// number, and reads the count as an unsigned whole number from its front (a sign wraps it).
std::string AnimationFault(const std::vector<std::string>& w) {
  if (w[0] != "anim_texture" || w.size() < 4) return "";
  double number = 0;
  if (WholeNumber(w[2], number)) {
    const unsigned long count = std::strtoul(w[2].c_str(), nullptr, 0) & 0xFFFFFFFFul;
    if (count >= 1 && count <= static_cast<unsigned long>(kMaxAnimationFrames)) return "";
    return "its anim_texture " + w[1] + " has " + w[2] + " frames, not 1 to " +
           std::to_string(kMaxAnimationFrames);
  }
  const size_t frames = w.size() - 2;
  if (frames <= static_cast<size_t>(kMaxAnimationFrames)) return "";
  return "its anim_texture names " + std::to_string(frames) + " frames, more than " +
         std::to_string(kMaxAnimationFrames);
}

// "texture name width height format...": a side is "target_width" (the screen's), a part of it
// ("target_width_scaled 0.5") or pixels; the height likewise.
std::string CompositorTextureFault(const std::vector<std::string>& w) {
  if (w[0] != "texture" || w.size() < 4) return "";
  size_t at = 2;
  for (const char* side : {"width", "height"}) {
    if (at >= w.size()) return "";
    const std::string target = std::string("target_") + side;
    double value = 0;
    if (w[at] == target) {
      ++at;
    } else if (w[at] == target + "_scaled") {
      const std::string factor = at + 1 < w.size() ? w[at + 1] : "";
      if (!WholeNumber(factor, value) || !(value > 0 && value <= kMaxCompositorScale))
        return "its texture " + w[1] + " is " + factor + " times the screen's " + side +
               ", not above 0 and up to " + std::to_string(static_cast<int>(kMaxCompositorScale));
      at += 2;
    } else if (WholeNumber(w[at], value)) {
      if (!(value >= 0 && value <= kMaxCompositorSide))
        return "its texture " + w[1] + " is " + w[at] + " pixels " +
               (side[0] == 'w' ? "wide" : "high") + ", more than " +
               std::to_string(kMaxCompositorSide);
      ++at;
    } else {
      return "";
    }
  }
  return "";
}

std::string EntryFault(const ScriptEntry& entry) {
  const std::vector<std::string>& w = entry.statement.words;
  if (w.empty()) return "";
  if (w[0] == "particle_system") return ParticleSystemFault(entry.statement);
  if (w[0] == "material") return FirstFault(entry.statement, AnimationFault);
  if (w[0] == "compositor") return FirstFault(entry.statement, CompositorTextureFault);
  return "";
}

}  // namespace

void CheckScriptEntries(std::vector<ScriptEntry>& entries) {
  for (ScriptEntry& e : entries)
    if (e.fault.empty()) e.fault = EntryFault(e);
}

std::string RefusalLine(const ScriptEntry& entry, const std::string& file) {
  return EntryTitle(entry) + " refused: " + entry.fault + " (" + file + " line " +
         std::to_string(entry.statement.line) + ")";
}

}  // namespace kengine
