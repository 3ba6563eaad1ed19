/*
 * Casts a ray from a battle unit toward its target and reports whether the target is the first
 * thing met, or nothing is.
 */
#include "battle/line_of_fire.h"

#include "battle/battle_units.h"
#include "core/random_geometry.h"
#include "platform/engine.h"

namespace {

// The ray starts this far toward the target, outside the shooter's own body.
constexpr float kClearOwnBody = 14.0f;

}  // namespace

int64_t CheckLineOfFire(const std::string& unit) {
  KeepCurrentBattleUnit keep;
  const BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u || u->target == 0) return 0;
  // Heights are half the body heights alone, not added to the entities' Y.
  float fx = EntityX(u->base_entity), fy = u->height / 2.0f, fz = EntityZ(u->base_entity);
  const BattleUnit& t = battle_units.BattleUnits.Read(std::to_string(u->target));
  const float gx = EntityX(t.base_entity), gy = t.height / 2.0f, gz = EntityZ(t.base_entity);
  MoveToward3D(fx, fy, fz, gx, gy, gz, kClearOwnBody);
  const int64_t hit = RayCollide(fx, fy, fz, gx, gy, gz);
  // -1 counts as a clear line.
  return hit == -1 || hit == t.base_entity || hit == t.top_entity ? 1 : 0;
}
