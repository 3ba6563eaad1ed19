// Special-effect types: animated water planes, billboard effects, ribbon trails of shots,
// lens-flare sets and sun or moon types. Scene lines, object types and ammunition types name them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct WaterPlaneType {
  std::array<int64_t, 2> subdivide;    // grid columns and rows
  std::array<int64_t, 2> wave_period;  // wave factors along x and z
  float wave_speed;
  float wave_high;
  int8_t alpha;  // 1 "add", 3 "alpha", 0 opaque
  Vec3 rotate;
  int8_t flag;  // 1: rolling waves
};

struct BillboardType {
  std::array<float, 2> size;  // width and height, read as integers
  int64_t alpha_mode;         // 1 "add", 3 "alpha"
  std::string sfx_kind;       // "alpha", "rnd_change_mat" or none
  float sfx_p1, sfx_p2, sfx_p3, sfx_p4;
  std::string material;
  int64_t mat_emissive;  // packed colour
  std::string din_light;
  std::string move;
  int64_t work_time;  // -1: no limit
};

struct RibbonType {
  std::string material;
  int64_t chains;
  int64_t elements;
  int64_t length;
  int64_t color;       // packed with alpha
  int64_t fade_color;  // packed with alpha
  float width;
  float fadewidth;
};

struct LensFlareType {
  std::string mat_hallo;  // texture, blending word, alpha
  std::string mat_circle;
  std::string mat_burst;
  int64_t size_burst;
  int64_t size_hallo;
};

struct SunType {
  std::string object;
  std::array<float, 5> orbit;  // centre x, centre z, radius x, radius z, height
  std::string lens_flare;
  float angle_add;
  Vec3 obj_rotate;
  std::string light_kind;  // "direct", "spot" or "point"
  std::array<int64_t, 3> light_color;
  Vec3 look_at;  // read as integers
  int8_t shadows_off;
};

struct SpecialEffectTypesState {
  Map<WaterPlaneType> WaterPlaneTypes;
  Map<BillboardType> BillboardTypes;
  Map<RibbonType> RibbonTypes;
  Map<LensFlareType> LensFlareTypes;
  Map<SunType> SunTypes;
};
// Owner: defs/special_effect_types
inline SpecialEffectTypesState special_effect_types;
