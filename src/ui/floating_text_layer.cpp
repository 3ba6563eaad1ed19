#include "ui/floating_text_layer.h"

#include <algorithm>
#include <cmath>

#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/settings.h"
#include "services/floating_texts.h"
#include "services/hero_placement.h"

namespace {

// The base point divides by the text's z + 1: near -1 it would run to infinity, and a float that
// large has no integer. The divisor keeps at least this size, and the point stays within a band
// around the screen (far outside it draws nothing all the same).
constexpr float kMinDivisor = 0.001f;
constexpr float kFarOff = 100000.0f;

float OnScreenBand(float value) {
  if (std::isnan(value)) return kFarOff;
  return std::clamp(value, -kFarOff, kFarOff);
}

// Rounded to the nearest whole number, halves away from zero.
float RoundAway(float value) { return std::round(OnScreenBand(value)); }

}  // namespace

void FloatingTextScreenPosition(const FloatingText& text, float& x, float& y) {
  const float w = static_cast<float>(settings.screen_width);
  const float h = static_cast<float>(settings.screen_height);
  const float tx = text.position[0], ty = text.position[1], tz = text.position[2];
  float d = tz + 1.0f;
  if (!(std::fabs(d) >= kMinDivisor)) d = std::signbit(d) ? -kMinDivisor : kMinDivisor;
  const float bx = RoundAway(tx / d + w / 2.0f);
  const float by = RoundAway(-ty / d + h / 2.0f);

  const HeroPlacement hero = GetHeroPlacement();
  const int64_t heading = RoundHalfEven(hero.rot_y - 360.0f * std::trunc(hero.rot_y / 360.0f));
  const float bearing = 360.0f - CalcAngleToPoint(RoundHalfEven(hero.z), RoundHalfEven(hero.x),
                                                  RoundHalfEven(tz), RoundHalfEven(tx), 1);
  const float r = std::hypot(tx - hero.x, tz - hero.z) * w / 70.0f;
  float dx = 0, unused = 0;
  CalcPointOnCircle(0, RoundHalfEven(OnScreenBand(r)), RoundHalfEven(bearing), heading, dx, unused);
  x = OnScreenBand(bx + dx);
  y = by;
}

void DrawFloatingTextLayer() { UpdateFloatingTexts(FloatingTextScreenPosition); }
