// Object types: what a placeable thing of the world is (mesh, material and its effects, picking,
// physics, act type, lights, particles, sub-objects, billboards, sounds, life, destruction and
// inventory data). Read once at start from the object-type files; every new type starts from the
// default object type.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"

struct MatLayer {
  std::string texture;
  int8_t mode;  // 0 replace, 1 add, 2 modulate, 3 alpha blend
  int8_t option;
};

struct SfxBillboard {
  std::string type;             // BillboardType name
  std::array<float, 3> offset;  // file units
};

struct ObjectType {
  std::string mesh;      // file name, or a generated shape ("create...")
  std::string material;  // "none", a texture file, or "get_material,<script material>"
  int8_t alpha_mode;
  std::string sfx;   // first material effect
  std::string sfx2;  // second material effect
  int64_t pick_mask;
  float pick_distance;  // world units when set by the type's own key
  std::string action_type;
  int8_t cast_shadow;
  int8_t phys_type;
  float phys_weight;
  float phys_frict;
  float phys_elast;
  int8_t phys_receive_impulse;
  std::string din_light;
  std::array<float, 3> din_light_offset;  // file units
  std::array<int64_t, 3> mat_specular;
  float mat_shininess;
  std::array<int64_t, 3> mat_diffuse;
  float mat_diffuse_alpha;  // 255 opaque
  std::array<int64_t, 3> mat_ambient;
  std::array<int64_t, 3> mat_emissive;
  int8_t mat_light;    // 1 = unlit
  int8_t mat_culling;  // -1 engine's own, 1 none, 2 clockwise, 3 anticlockwise
  int8_t mat_depth;    // -1 engine's own
  float pre_scale;
  List<MatLayer> mat_layer;
  std::string inventory_name;
  float inventory_weight;
  std::string inventory_ico;
  int64_t icon_sprite;  // sprite of inventory_ico, filled when an object of the type is made
  int8_t hide;
  List<std::string> anim_frames;  // frame textures of an animated material effect
  int64_t anim_blend;             // 1 add or modulate, 3 alpha blend, -1 none
  std::string mat_scale;          // "u,v"; empty = unscaled
  List<std::string> particles;    // "script,dx,dy,dz"
  List<std::string> attach;       // "type,dx,dy,dz,rx,ry,rz,sx,sy,sz"
  std::string substance;
  std::string collide_sound_type;
  int64_t life;
  std::string destroy_type;
  std::string spot_light;
  std::array<float, 3> spot_light_offset;  // world units, not scaled
  std::string act_texture;
  int64_t act_material;  // filled by the most recently placed object of the type
  int8_t show_obj_nolimit;
  List<SfxBillboard> sfx_billboard;
};

struct ObjectTypesState {
  Map<ObjectType> ObjectTypes;
};
extern ObjectTypesState object_types;

// At most this many frames are listed for one animated material effect.
inline constexpr int64_t kMaxAnimFrames = 1000;

// Reads one object-type file: "type=name" ... "end_type" blocks.
void LoadObjectTypeFile(const std::string& path);
