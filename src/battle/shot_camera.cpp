#include "battle/shot_camera.h"

#include <string>

#include "battle/battle_units.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/battle_shots.h"
#include "model/engine_config.h"
#include "platform/engine.h"

void StartShotCamera(int64_t shooter, int64_t target, int64_t shot) {
  KeepCurrentBattleUnit keep;
  ShotCameraState& c = battle_shots.shot_camera_state;
  c.active = 1;
  c.shot = std::to_string(shot);
  const Map<BattleUnit>& units = battle_units.BattleUnits;
  const int64_t from = units.Read(std::to_string(shooter)).base_entity;
  const int64_t to = units.Read(std::to_string(target)).base_entity;
  const float tx = EntityX(to), ty = EntityY(to), tz = EntityZ(to);
  float x = EntityX(from), y = EntityY(from), z = EntityZ(from);
  const float d = Distance3D(x, y, z, tx, ty, tz);
  MoveToward3D(x, y, z, tx, ty, tz, d / 2.0f);
  c.x = x;
  c.y = y;
  c.z = z - d;
  c.end_frames = engine_config.cdrd_camshot_end_delay;
  c.add_height = static_cast<float>(engine_config.cdrd_camshot_add_y);
  CreateCamera(number_pools.clip_camera_number, 0.0f, 0.0f, 100.0f, 100.0f);
}
