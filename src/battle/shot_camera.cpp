#include "battle/shot_camera.h"

#include <algorithm>
#include <string>

#include "battle/battle_units.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/battle_shots.h"
#include "model/engine_config.h"
#include "platform/engine.h"

namespace {

// The sight line starts this far from the target's centre, clear of its own body.
constexpr float kClearOfTarget = 14.0f;
// A camera brought forward stays this far in front of what blocked its view.
constexpr float kInFrontOfCover = 8.0f;

bool IsUnitBody(const BattleUnit& u, int64_t entity) {
  return entity > 0 && (entity == u.base_entity || entity == u.top_entity);
}

// The player must see the shot: when something other than the two droids stands between the
// target and the camera (the field's border wall, a tower), the camera comes forward to just in
// front of it, on the line toward the target.
void ComeInFrontOfCover(ShotCameraState& c, const BattleUnit& from, const BattleUnit& to) {
  const float tx = EntityX(to.base_entity), ty = EntityY(to.base_entity) + to.height / 2.0f,
              tz = EntityZ(to.base_entity);
  const float ex = c.x, ey = c.y + c.add_height, ez = c.z;
  const float reach = Distance3D(tx, ty, tz, ex, ey, ez);
  if (reach <= kClearOfTarget) return;
  float sx = tx, sy = ty, sz = tz;
  MoveToward3D(sx, sy, sz, ex, ey, ez, kClearOfTarget);
  const int64_t hit = RayCollide(sx, sy, sz, ex, ey, ez);
  if (hit == -1 || IsUnitBody(from, hit) || IsUnitBody(to, hit)) return;
  float x = PickX(), y = PickY(), z = PickZ();
  const float cover = Distance3D(tx, ty, tz, x, y, z);
  MoveToward3D(x, y, z, tx, ty, tz, std::min(kInFrontOfCover, cover / 2.0f));
  c.x = x;
  c.y = y - c.add_height;
  c.z = z;
}

}  // namespace

void StartShotCamera(int64_t shooter, int64_t target, int64_t shot) {
  KeepCurrentBattleUnit keep;
  ShotCameraState& c = battle_shots.shot_camera_state;
  c.active = 1;
  c.shot = std::to_string(shot);
  const Map<BattleUnit>& units = battle_units.BattleUnits;
  const BattleUnit& from = units.Read(std::to_string(shooter));
  const BattleUnit& to = units.Read(std::to_string(target));
  const float tx = EntityX(to.base_entity), ty = EntityY(to.base_entity),
              tz = EntityZ(to.base_entity);
  float x = EntityX(from.base_entity), y = EntityY(from.base_entity), z = EntityZ(from.base_entity);
  const float d = Distance3D(x, y, z, tx, ty, tz);
  MoveToward3D(x, y, z, tx, ty, tz, d / 2.0f);
  c.x = x;
  c.y = y;
  c.z = z - d;
  c.end_frames = engine_config.cdrd_camshot_end_delay;
  c.add_height = static_cast<float>(engine_config.cdrd_camshot_add_y);
  if (to.base_entity > 0 && IsEntity(to.base_entity)) ComeInFrontOfCover(c, from, to);
  CreateCamera(number_pools.clip_camera_number, 0.0f, 0.0f, 100.0f, 100.0f);
}
