/*
 * Each frame every fog group may add one billboard, moves its alpha by alpha_speed up to its
 * type's max_transparent and back down, and moves along its heading and vertically. Once its alpha
 * is exactly zero, Respawn resets it to start_alpha at a new place and heading. The type is read
 * for each group from its fog_type key.
 */
#include "world/fog_groups.h"

#include <cmath>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/defs/fog_group_types.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/fog_groups.h"

namespace {

constexpr float kDegToRad = 0.01745f;

// At most one billboard a frame, at a random place around the group's centre.
void Grow(FogGroup& fog, const FogGroupType& type) {
  if (fog.billboards.Size() >= type.max_elements) return;
  // The countdown runs only while the cloud is short of max_elements; at zero or below it is
  // redrawn and one billboard is added.
  if (--fog.spawn_countdown > 0) return;
  fog.spawn_countdown = rand_upto(type.add_element_delay);
  const float x = RollSignedFloat(8.0f);
  const float y = RollSignedFloat(4.0f);
  const float z = RollSignedFloat(8.0f);
  fog.billboards.Append() = AddBillboard(fog.group, x, y, z);
}

void Fade(FogGroup& fog, const FogGroupType& type) {
  fog.alpha += fog.alpha_speed * static_cast<float>(fog.alpha_direction);
  if (fog.alpha >= static_cast<float>(type.max_transparent))
    fog.alpha_direction = static_cast<int8_t>(-fog.alpha_direction);
  // Clamping to exactly 0 is what lets UpdateFogGroups see the zero that triggers Respawn; the
  // direction stays -1 until Respawn sets it back to 1.
  if (fog.alpha < 0.0f) fog.alpha = 0.0f;
  SetMaterialColor(fog.material, 0, PackClampedColour(250, 250, 250, RoundHalfEven(fog.alpha)));
}

void Drift(FogGroup& fog, const FogGroupType& type) {
  MoveByAngle(fog.position[0], fog.position[2], fog.heading, type.move_speed_xz);
  // y_drift is in degrees: 90 gives about the full move_speed_y upward, -90 the same downward, and
  // 0 none.
  fog.position[1] += std::sin(fog.y_drift * kDegToRad) * type.move_speed_y;
  MoveBillboardGroup2(fog.group, fog.position[0], fog.position[1], fog.position[2], kSpaceWorld);
}

// Faded out: the group starts again near where it was made, on a new heading.
void Respawn(FogGroup& fog, const FogGroupType& type) {
  fog.alpha = static_cast<float>(type.start_alpha);
  fog.alpha_direction = 1;
  fog.heading = static_cast<float>(rand_upto(360));
  fog.position = {fog.origin[0] + RollSignedFloat(5.0f), fog.origin[1] + RollSignedFloat(0.2f),
                  fog.origin[2] + RollSignedFloat(5.0f)};
  fog.y_drift = DrawFogYDrift(fog.y_move_flag, fog.y_drift);
}

}  // namespace

void UpdateFogGroups() {
  Map<FogGroup>& groups = fog_groups.FogGroups;
  for (groups.Reset(); FogGroup* fog = groups.Next();) {
    const FogGroupType& type = fog_group_types.FogGroupTypes.Read(fog->fog_type);
    Grow(*fog, type);
    Fade(*fog, type);
    Drift(*fog, type);
    if (fog->alpha == 0.0f) Respawn(*fog, type);
  }
}
