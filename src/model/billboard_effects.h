// Billboard effects: camera-facing quads of a billboard type (glows, flames, signs, stars), each an
// engine billboard group with one billboard, its material or frame materials and an optional light.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct BillboardGroup {
  int8_t shown;  // hidden effects are not animated
  std::string billboard_type;
  int64_t group;
  Vec3 position;            // world units
  int64_t material_index;   // the first material made; the update fades or flips it
  std::string sfx_kind;     // "alpha", "rnd_change_mat" or no animation
  List<int64_t> materials;  // frame materials of a "list" material
  int64_t owner;            // the scene object's entity, or 0
  int64_t work_countdown;   // -1: unlimited
  std::string move_kind;    // "day_orbit" or another word
  std::array<float, 4> orbit;
  float alpha;  // "alpha": current alpha; "rnd_change_mat": frames to the next frame change
  float alpha_step;
  int64_t light;  // 0 when none
};

struct BillboardEffectsState {
  Map<BillboardGroup> BillboardGroups;  // key: the effect name
};
// Owner: scene/billboard_effects, world/billboard_effects
inline BillboardEffectsState billboard_effects;
