// Object types: what a placeable thing of the world is (mesh, material and its effects, picking,
// physics, act type, lights, particles, sub-objects, billboards, sounds, life, destruction and
// inventory data), with the default object type every new type starts from and the object-type
// index that names the definition files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct MatLayer {
  std::string texture;
  int8_t mode;  // 0 replace, 1 add, 2 modulate, 3 alpha blend
  int8_t option;
};

struct SfxBillboard {
  std::string type;  // BillboardType name
  Vec3 offset;       // file units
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
  Vec3 din_light_offset;  // file units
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
  Vec3 spot_light_offset;  // world units, not scaled
  std::string act_texture;
  int8_t show_obj_nolimit;
  List<SfxBillboard> sfx_billboard;
};

struct ObjectTypesState {
  Map<ObjectType> ObjectTypes;
};
// Owner: defs/object_types
inline ObjectTypesState object_types;

// The default object type, whose values seed every object type, and the object-type index, which
// names the object-type, object-group and act-type files.
struct DefaultObjectType {
  int8_t physic_type;
  float physic_weight;
  float physic_frict;
  float physic_elast;
  int8_t physic_receive_imp;  // read and kept; no object type takes it
  int64_t specular_col_r, specular_col_g, specular_col_b;
  float specular_value;
  int64_t diffuse_col_r, diffuse_col_g, diffuse_col_b;
  float diffuse_value;
  int64_t ambient_col_r, ambient_col_g, ambient_col_b;
  int64_t emissive_col_r, emissive_col_g, emissive_col_b;
  int8_t mat_cull;
  int8_t mat_light;
  int8_t mat_depth;  // read and kept; no object type takes it
  int64_t life;
  std::string destr_type;
  int8_t cast_shadow;
  int8_t hide;
  float pickdist;
  std::string dinlight_type;
  float dinlight_adx, dinlight_ady, dinlight_adz;
  int8_t alpha_mode;
  std::string sfx;
  int64_t pickmask;
  std::string act_type;
};

struct ObjectTypeIndexState {
  DefaultObjectType default_object_type{};
  float error_mesh_size = 0.0f;  // edge of the cube standing in for a mesh that cannot be loaded
  std::string error_texture;     // texture used in place of one that cannot be loaded
  List<std::string> ObjectTypeFiles;
  List<std::string> GroupTypeFiles;
  List<std::string> ActTypeFiles;
};
// Owner: defs/object_types
inline ObjectTypeIndexState object_type_index;
