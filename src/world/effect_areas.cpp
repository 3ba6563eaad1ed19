/*
 * Runs effect areas once per frame. Each area's countdown drops by one. Below zero the area picks
 * a new interval and spawns a random particle script from its list at a random offset around its
 * position.
 */
#include "world/effect_areas.h"

#include "core/random_geometry.h"
#include "platform/system.h"
#include "scene/particles.h"

namespace {

void Burst(EffectArea& area) {
  // The countdown is reset before the empty check, so an area without particles still waits.
  // Interval 10 gives 10 to 15 frames; interval 7 gives 7 to 10.
  area.countdown = area.interval + rand_upto(area.interval / 2);
  if (area.particles.Empty()) return;
  // A draw from 0 to size - 1 picks the entry found that many steps into the list.
  int64_t n = rand_upto(area.particles.Size() - 1);
  const std::string* script = nullptr;
  for (area.particles.Reset(); const std::string* name = area.particles.Next();)
    if (n-- == 0) {
      script = name;
      break;
    }
  const float x = area.position[0] + RollSignedFloat(static_cast<float>(area.spread_x));
  const float y = area.position[1] + RollSignedFloat(area.spread_y);
  const float z = area.position[2] + RollSignedFloat(area.spread_z);
  SpawnParticleEffect("any", *script, x, y, z, area.particle_frames, 1);
}

}  // namespace

void UpdateEffectAreas() {
  List<EffectArea>& areas = effect_areas.EffectAreas;
  for (areas.Reset(); EffectArea* area = areas.Next();)
    if (--area->countdown < 0) Burst(*area);
}
