#include "platform/engine/particle_values.h"

#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/engine/internal.h"

namespace kengine {

namespace {

// The number at the front of a word as the engine reads it (strtod in the "C" locale), and the
// characters it takes; false when the word does not begin with one.
bool LeadingNumber(const std::string& word, double& value, size_t& used) {
  static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
  char* end = nullptr;
  value = ::strtod_l(word.c_str(), &end, c_locale);
  used = static_cast<size_t>(end - word.c_str());
  return used > 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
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
  static constexpr const char* kInnerSizes[] = {"inner_width", "inner_height", "inner_depth"};
  // Values that are names or choices: a name may begin like a number ("nanite_smoke").
  static constexpr const char* kNames[] = {
      "material",     "renderer", "billboard_type", "billboard_origin",  "billboard_rotation_type",
      "emit_emitter", "name",     "image",          "force_application", "emitter",
      "affector"};
  auto among = [&key](const auto& keys) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
  };
  // The engine knows one renderer; another name leaves the system without one.
  if (key == "renderer" && word != "billboard") return "its renderer " + word + " is unknown";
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
    // The hollow emitters take their inner sizes as parts of the outer ones.
    if (among(kInnerSizes) && !(value > 0 && value < 1))
      return "its " + key + " " + piece + " is not above 0 and below 1";
    if (key == "iteration_interval" && value > 0 && value < kMinIterationInterval)
      return "its " + key + " " + piece + " is shorter than 0.001 seconds";
  }
  return "";
}

std::string ParticleTypeFault(const std::string& kind, const std::string& type) {
  static constexpr const char* kEmitters[] = {"Point",    "Box",  "Ellipsoid",
                                              "Cylinder", "Ring", "HollowEllipsoid"};
  static constexpr const char* kAffectors[] = {
      "LinearForce", "ColourFader", "ColourFader2",        "ColourImage",   "ColourInterpolator",
      "Scaler",      "Rotator",     "DirectionRandomiser", "DeflectorPlane"};
  auto known = [&type](const auto& types) {
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
  };
  if (kind == "emitter" && !known(kEmitters)) {
    return type.empty() ? "it has an emitter without a type"
                        : "its emitter " + type + " is unknown";
  }
  if (kind == "affector" && !known(kAffectors)) {
    return type.empty() ? "it has an affector without a type"
                        : "its affector " + type + " is unknown";
  }
  return "";
}

std::string ParticleImageFault(const std::string& name) {
  std::string bytes;
  if (!ReadResource(name, bytes)) return "its image " + name + " is missing";
  // The engine picks the codec by the name's extension.
  static constexpr const char* kExtensions[] = {"png", "jpg", "jpeg", "dds", "bmp", "tga"};
  const size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : Lower(name.substr(dot + 1));
  if (std::find(std::begin(kExtensions), std::end(kExtensions), extension) == std::end(kExtensions))
    return "its image " + name + " is no picture the engine reads";
  int width = 0, height = 0;
  std::string fault;
  if (!PictureReadable(name, bytes, width, height, fault))
    return "its image " + name + ": " + fault;
  return "";
}

std::string ParticleSystemFault(const ScriptStatement& system) {
  // Every statement below the system, its blocks' too (kept to a bounded depth by the reader).
  std::vector<const ScriptStatement*> pending{&system};
  while (!pending.empty()) {
    const ScriptStatement* s = pending.back();
    pending.pop_back();
    if (s != &system && !s->words.empty()) {
      const auto& w = s->words;
      std::string fault = ParticleTypeFault(w[0], w.size() > 1 ? w[1] : "");
      for (size_t i = 1; fault.empty() && i < w.size(); ++i) fault = ParticleValueFault(w[0], w[i]);
      if (fault.empty() && w[0] == "image" && w.size() > 1) fault = ParticleImageFault(w[1]);
      if (!fault.empty()) return fault;
    }
    // In reverse, so the statements are judged in their order.
    for (auto it = s->children.rbegin(); it != s->children.rend(); ++it) pending.push_back(&*it);
  }
  return "";
}

}  // namespace kengine
