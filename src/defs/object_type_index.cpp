#include "model/defs/object_type_index.h"

#include <type_traits>
#include <variant>

#include "defs/definition_reader.h"
#include "model/defs/object_types.h"

ObjectTypeIndexState object_type_index;

namespace {

// One key of the default-type file: the field it sets and its range. Every number is clamped;
// whole-number fields are then rounded to the nearest, halves to even.
struct DefaultKey {
  const char* key;
  // The pointed-to field's type picks text, float or whole-number reading.
  std::variant<int8_t*, int64_t*, float*, std::string*> field;
  // The bounds default to 0 and are used only by numeric fields; text rows leave them out.
  float min = 0;
  float max = 0;
};

void ApplyDefaultKey(const std::string& key, const std::string& value) {
  DefaultObjectType& d = object_type_index.default_object_type;
  // The table is built on each call from addresses into the shared state, so every row writes
  // there directly.
  const DefaultKey keys[] = {
      {"alpha_mode", &d.alpha_mode, 0, 3},
      {"sfx", &d.sfx},
      {"pickmask", &d.pickmask, 0, 12},
      {"mat_cull", &d.mat_cull, -1, 1},
      {"cast_shadow", &d.cast_shadow, 0, 1},
      {"mat_depth", &d.mat_depth, 0, 1},
      {"diffuse_col_r", &d.diffuse_col_r, 0, 255},
      {"diffuse_col_g", &d.diffuse_col_g, 0, 255},
      {"diffuse_col_b", &d.diffuse_col_b, 0, 255},
      {"diffuse_value", &d.diffuse_value, 0, 255},
      {"specular_col_r", &d.specular_col_r, 0, 255},
      {"specular_col_g", &d.specular_col_g, 0, 255},
      {"specular_col_b", &d.specular_col_b, 0, 255},
      {"specular_value", &d.specular_value, 0, 255},
      {"ambient_col_r", &d.ambient_col_r, 0, 255},
      {"ambient_col_g", &d.ambient_col_g, 0, 255},
      {"ambient_col_b", &d.ambient_col_b, 0, 255},
      {"emissive_col_r", &d.emissive_col_r, 0, 255},
      {"emissive_col_g", &d.emissive_col_g, 0, 255},
      {"emissive_col_b", &d.emissive_col_b, 0, 255},
      {"pickdist", &d.pickdist, 0, 100},
      {"physic_type", &d.physic_type, 0, 7},
      {"physic_weight", &d.physic_weight, 0, 10000},
      {"physic_elast", &d.physic_elast, 0, 1},
      {"physic_frict", &d.physic_frict, 0, 1},
      {"act_type", &d.act_type},
      {"destr_type", &d.destr_type},
      {"life", &d.life, 0, 10000},
      {"dinlight_type", &d.dinlight_type},
      {"dinlight_adx", &d.dinlight_adx, 0, 1000},
      {"dinlight_ady", &d.dinlight_ady, 0, 1000},
      {"dinlight_adz", &d.dinlight_adz, 0, 1000},
      {"hide", &d.hide, 0, 1},
      {"mat_light", &d.mat_light, 0, 1},
      {"physic_receive_imp", &d.physic_receive_imp, 0, 1},
      {"error_mesh_size", &object_type_index.error_mesh_size, 0.1f, 10},
      {"error_texture", &object_type_index.error_texture},
  };
  // The first row whose key matches is applied; a key in no row changes nothing and is not logged.
  for (const DefaultKey& k : keys) {
    if (key != k.key) continue;
    std::visit(
        [&](auto* field) {
          using Field = std::remove_pointer_t<decltype(field)>;
          if constexpr (std::is_same_v<Field, std::string>) {
            *field = value;
          } else if constexpr (std::is_same_v<Field, float>) {
            *field = ParseFloatClamped(value, k.min, k.max);
          } else {
            // The range fits the field, so the rounded value does too.
            *field = static_cast<Field>(ValueClampedInteger(value, k.min, k.max));
          }
        },
        k.field);
    return;
  }
}

}  // namespace

void LoadDefaultObjectType() {
  if (!OpenDefinitionFile(kDefaultObjectTypeFile)) return;
  const LineRule rule{Whitespace::kTabs};
  while (NextDefinitionLine(rule)) ApplyDefaultKey(data_file.line_key, data_file.line_value);
  CloseDefinitionFile();
}

void LoadObjectTypeIndex() {
  if (!OpenDefinitionFile(kObjectTypeIndexFile)) return;
  // Paths may hold "=": the value runs to the end of the line.
  const LineRule rule{Whitespace::kTabs, false, false, true};
  while (NextDefinitionLine(rule)) {
    const std::string& key = data_file.line_key;
    // Each include key appends its path in file order; the group key is matched as spelled, and
    // other keys are skipped.
    if (key == "include_types")
      Append(object_type_index.ObjectTypeFiles) = data_file.line_value;
    else if (key == "include_groop_types")
      Append(object_type_index.GroupTypeFiles) = data_file.line_value;
    else if (key == "include_act_obj_types")
      Append(object_type_index.ActTypeFiles) = data_file.line_value;
  }
  CloseDefinitionFile();
}

void LoadObjectTypeFiles() {
  List<std::string>& files = object_type_index.ObjectTypeFiles;
  // Type files are read in list order into one shared type map.
  for (files.Reset(); std::string* path = files.Next();) LoadObjectTypeFile(*path);
}
