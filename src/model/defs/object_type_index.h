// The default object type, whose values seed every object type, and the object-type index, which
// names the object-type, object-group and act-type files.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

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
extern ObjectTypeIndexState object_type_index;

inline constexpr const char* kDefaultObjectTypeFile = "data\\object types\\def_obj_types.dat";
inline constexpr const char* kObjectTypeIndexFile = "data\\object_types.cfg";

void LoadDefaultObjectType();
void LoadObjectTypeIndex();
// Every file of ObjectTypeFiles, in list order, through LoadObjectTypeFile.
void LoadObjectTypeFiles();
