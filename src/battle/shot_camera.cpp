#include "battle/shot_camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_units.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/battle_shots.h"
#include "model/engine_config.h"
#include "model/settings.h"
#include "model/shots.h"
#include "platform/engine.h"

namespace {

// The camera's vertical field of view (the engine's default for a new camera), degrees.
constexpr float kFieldOfView = 45.0f;
constexpr float kDegree = 0.0174533f;

// The other places tried when the first shows no shot, nearest first: beside the line of fire,
// turned from straight across it toward the shooter's or the target's end, the reach times the
// bodies' distance from the midpoint, raised by the raise times that distance.
constexpr float kReaches[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
constexpr float kRaises[] = {0.0f, 0.25f, 0.5f, 1.0f};
constexpr float kTurns[] = {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 75.0f, -75.0f};

// What a shot view must show of a unit: its centre, at half its height over its body.
struct Seen {
  Vec3 centre;
  int64_t base, top;
};

Seen SeenOf(const BattleUnit& u) {
  return {
      {EntityX(u.base_entity), EntityY(u.base_entity) + u.height / 2.0f, EntityZ(u.base_entity)},
      u.base_entity,
      u.top_entity};
}

// Whether the point lies inside the frame of a camera at the eye that looks at the look point.
bool InFrame(const Vec3& eye, const Vec3& look, const Vec3& point) {
  const Vec3 forward = Normalised(Difference(look, eye));
  const Vec3 right = Normalised(Cross(forward, {0.0f, 1.0f, 0.0f}));
  const Vec3 up = Cross(right, forward);
  const Vec3 v = Difference(point, eye);
  const float depth = Dot(v, forward);
  if (!(depth > 0.0f)) return false;
  const float tan_y = std::tan(kFieldOfView / 2.0f * kDegree);
  const float aspect = settings.screen_height > 0 ? static_cast<float>(settings.screen_width) /
                                                        static_cast<float>(settings.screen_height)
                                                  : 1.0f;
  return std::fabs(Dot(v, right)) <= depth * tan_y * aspect &&
         std::fabs(Dot(v, up)) <= depth * tan_y;
}

// Nothing stands between the unit and the eye: not the other unit, a wall, a tower, nor anything
// the eye would be inside of.
bool InSight(const Seen& u, const Vec3& eye) {
  return RayCollideExcept(u.centre[0], u.centre[1], u.centre[2], eye[0], eye[1], eye[2], u.base,
                          u.top) == -1;
}

// Where the shot's way ends: the first thing other than the shooter that its flight from the
// muzzle toward its aim meets within its range, else the end of that range. Without the shot,
// the target's centre.
Vec3 WayEnd(const Seen& from, const Seen& to, const std::string& key) {
  const Shot* shot = shots.Shots.Find(key);
  if (!shot) return to.centre;
  Vec3 end = shot->start;
  MoveToward3D(end[0], end[1], end[2], shot->aim[0], shot->aim[1], shot->aim[2],
               std::min(shot->range, Distance(shot->start, shot->aim)));
  if (RayCollideExcept(shot->start[0], shot->start[1], shot->start[2], end[0], end[1], end[2],
                       from.base, from.top) == -1)
    return end;
  return {PickX(), PickY(), PickZ()};
}

// What the camera must show from its eye: both bodies with nothing between them and it, in its
// frame wherever it looks along the shot's way.
struct View {
  Seen from, to;
  Vec3 end;
};

// Both bodies lie in the frame while the camera looks at the point.
bool BothInFrame(const Vec3& eye, const Vec3& look, const View& v) {
  return InFrame(eye, look, v.from.centre) && InFrame(eye, look, v.to.centre);
}

bool BothInSight(const Vec3& eye, const View& v) {
  return InSight(v.from, eye) && InSight(v.to, eye);
}

// The camera follows the shot from the muzzle to where its way ends and holds on that point for
// a while: a camera at the eye shows the shot when both bodies stay in its frame while it looks
// at the shooter, the target and that end.
bool ShowsTheShot(const Vec3& eye, const View& v) {
  return BothInFrame(eye, v.from.centre, v) && BothInFrame(eye, v.to.centre, v) &&
         BothInFrame(eye, v.end, v) && BothInSight(eye, v);
}

// Where no place shows the whole shot: both bodies in the frame while the camera looks at the
// middle between them.
bool ShowsTheMiddle(const Vec3& eye, const View& v) {
  const Vec3 middle{(v.from.centre[0] + v.to.centre[0]) / 2.0f,
                    (v.from.centre[1] + v.to.centre[1]) / 2.0f,
                    (v.from.centre[2] + v.to.centre[2]) / 2.0f};
  return BothInFrame(eye, middle, v) && BothInSight(eye, v);
}

// The camera's place (its eye lies the added height above it) beside the line of fire, on the
// side the first place lies on before the other: turned by the angle, at the reach times the
// bodies' distance from the midpoint, raised by the raise times that distance.
Vec3 PlaceBeside(const Vec3& middle, const Vec3& side, float turn, float reach, float raise,
                 float d) {
  const float c = std::cos(turn * kDegree), s = std::sin(turn * kDegree);
  return {middle[0] + (side[0] * c - side[2] * s) * reach * d, middle[1] + raise * d,
          middle[2] + (side[0] * s + side[2] * c) * reach * d};
}

// The first place stays when it shows the shot. Otherwise the camera stands at the first of the
// other places that does, else at the first that shows the middle between the bodies; with none,
// the first place stays.
void PlaceToShowTheShot(ShotCameraState& c, const BattleUnit& shooter, const BattleUnit& target,
                        const Vec3& middle, float d) {
  const Seen from = SeenOf(shooter), to = SeenOf(target);
  const View view{from, to, WayEnd(from, to, c.shot)};
  auto eye_at = [&c](const Vec3& p) { return Vec3{p[0], p[1] + c.add_height, p[2]}; };
  if (ShowsTheShot(eye_at({c.x, c.y, c.z}), view)) return;
  // Across the line of fire, the first place's side first.
  const Vec3 along =
      Normalised({to.centre[0] - from.centre[0], 0.0f, to.centre[2] - from.centre[2]});
  Vec3 side{along[2], 0.0f, -along[0]};
  if (Dot(side, {c.x - middle[0], 0.0f, c.z - middle[2]}) < 0.0f) side = {-side[0], 0.0f, -side[2]};
  const Vec3 sides[] = {side, {-side[0], 0.0f, -side[2]}};
  for (auto shows : {ShowsTheShot, ShowsTheMiddle})
    for (float reach : kReaches)
      for (float raise : kRaises)
        for (float turn : kTurns)
          for (const Vec3& s : sides) {
            const Vec3 p = PlaceBeside(middle, s, turn, reach, raise, d);
            if (!shows(eye_at(p), view)) continue;
            c.x = p[0];
            c.y = p[1];
            c.z = p[2];
            return;
          }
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
  if (IsEntity(from.base_entity) && IsEntity(to.base_entity) && d > 0.0f)
    PlaceToShowTheShot(c, from, to, {x, y, z}, d);
  CreateCamera(number_pools.clip_camera_number, 0.0f, 0.0f, 100.0f, 100.0f);
}
