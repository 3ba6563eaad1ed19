#include "defs/object_types.h"

#include <type_traits>
#include <variant>

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"

namespace {

// The fields a new block takes from the default type, and the reader's own start values.
void SeedObjectType(ObjectType& type) {
  const DefaultObjectType& d = object_type_index.default_object_type;
  type.alpha_mode = d.alpha_mode;
  type.sfx = d.sfx;
  type.pick_mask = d.pickmask;
  type.pick_distance = d.pickdist;  // without the world scale
  type.action_type = d.act_type;
  type.cast_shadow = d.cast_shadow;
  type.phys_type = d.physic_type;
  type.phys_weight = d.physic_weight;
  type.phys_frict = d.physic_frict;
  type.phys_elast = d.physic_elast;
  type.din_light = d.dinlight_type;
  type.din_light_offset = {d.dinlight_adx, d.dinlight_ady, d.dinlight_adz};
  type.mat_specular = {d.specular_col_r, d.specular_col_g, d.specular_col_b};
  type.mat_shininess = d.specular_value;
  type.mat_diffuse = {d.diffuse_col_r, d.diffuse_col_g, d.diffuse_col_b};
  type.mat_diffuse_alpha = d.diffuse_value;
  type.mat_ambient = {d.ambient_col_r, d.ambient_col_g, d.ambient_col_b};
  type.mat_emissive = {d.emissive_col_r, d.emissive_col_g, d.emissive_col_b};
  type.mat_light = d.mat_light;
  type.mat_culling = d.mat_cull;
  type.hide = d.hide;
  type.life = d.life;
  type.destroy_type = d.destr_type;
  type.pre_scale = 1.0f;
  type.mat_depth = -1;
  type.substance = "default";
}

std::array<int64_t, 3> IntegerTriple(const std::string& value) {
  return {IntegerField(value, 1), IntegerField(value, 2), IntegerField(value, 3)};
}

// The number of a frame file: the part after the first "_" of the name before its first ".".
int64_t FrameNumber(const std::string& file) {
  return ValueInteger(TextField(TextField(file, 1, "."), 2, "_"));
}

// kind,first frame file,last frame file,delay,blend of an "anim_mat_layer" or "anim_material"
// effect: the frames prefix + n + suffix for n from the first number to the last.
void ReadFrameList(ObjectType& type, const std::string& type_name, const std::string& value) {
  type.anim_blend = 1;
  std::string first_file = Field(value, 2);
  int64_t first = FrameNumber(first_file);
  int64_t last = FrameNumber(Field(value, 3));
  std::string prefix = TextField(first_file, 1, "_") + "_";
  std::string suffix =
      first_file.size() >= 4 ? first_file.substr(first_file.size() - 4) : first_file;
  int64_t added = 0;
  for (int64_t n = first; n <= last; ++n) {
    if (added == kMaxAnimFrames) {
      WriteLog("! ! Frame list of object type '" + type_name + "' longer than " +
               std::to_string(kMaxAnimFrames) + " frames, the rest ignored !");
      break;
    }
    type.anim_frames.Append() = prefix + std::to_string(n) + suffix;
    ++added;
    if (n == last) break;  // no step past the int64 range
  }
  std::string blend = Field(value, 5);
  if (blend == "add" || blend == "modulate")
    type.anim_blend = 1;
  else if (blend == "alphablend")
    type.anim_blend = 3;
  else if (blend == "none")
    type.anim_blend = -1;
}

void ReadMaterialEffect(ObjectType& type, std::string& field, const std::string& type_name,
                        const std::string& value) {
  field = value;
  std::string kind = Field(value, 1);
  if (kind == "anim_mat_layer" || kind == "anim_material") ReadFrameList(type, type_name, value);
}

int8_t CullingWord(const std::string& word, int8_t current) {
  std::string lower = LowerCase(word);
  if (lower == "none") return -1;
  if (lower == "noculling") return 1;
  if (lower == "clockwise") return 2;
  if (lower == "anticlockwise") return 3;
  return current;
}

int8_t LayerMode(const std::string& word) {
  std::string lower = LowerCase(word);
  if (lower == "add") return 1;
  if (lower == "modulate") return 2;
  if (lower == "alphablend") return 3;
  return 0;  // "replace" and any other word
}

// False when the key is none of the block's keys.
bool ApplyObjectTypeKey(ObjectType& type, const std::string& type_name, const std::string& key,
                        const std::string& value) {
  struct TextKey {
    const char* key;
    std::string ObjectType::*field;
  };
  static const TextKey kTexts[] = {
      {"mesh", &ObjectType::mesh},
      {"material", &ObjectType::material},
      {"act_texture", &ObjectType::act_texture},
      {"mat_scale", &ObjectType::mat_scale},
      {"action_type", &ObjectType::action_type},
      {"inventory_name", &ObjectType::inventory_name},
      {"inventory_ico", &ObjectType::inventory_ico},
      {"substance", &ObjectType::substance},
      {"collide_sound_type", &ObjectType::collide_sound_type},
      {"destroy_type", &ObjectType::destroy_type},
  };
  struct ByteKey {
    const char* key;
    int8_t ObjectType::*field;
  };
  static const ByteKey kBytes[] = {
      {"alpha_mode", &ObjectType::alpha_mode},
      {"mat_depth", &ObjectType::mat_depth},
      {"mat_light", &ObjectType::mat_light},
      {"cast_shadow", &ObjectType::cast_shadow},
      {"hide", &ObjectType::hide},
      {"show_obj_nolimit", &ObjectType::show_obj_nolimit},
  };
  for (const TextKey& text : kTexts) {
    if (key == text.key) {
      type.*text.field = value;
      return true;
    }
  }
  for (const ByteKey& byte : kBytes) {
    if (key == byte.key) {
      type.*byte.field = ValueByte(value);
      return true;
    }
  }

  if (key == "pick_mask") {
    type.pick_mask = ValueInteger(value);
  } else if (key == "pick_distance") {
    type.pick_distance = ValueFloat(value) * world_values.world_scale;
  } else if (key == "sfx") {
    ReadMaterialEffect(type, type.sfx, type_name, value);
  } else if (key == "sfx2") {
    ReadMaterialEffect(type, type.sfx2, type_name, value);
  } else if (key == "mat_specular") {
    type.mat_specular = IntegerTriple(value);
    type.mat_shininess = FloatField(value, 4);
  } else if (key == "mat_diffuse") {
    type.mat_diffuse = IntegerTriple(value);
    // An alpha of 0 keeps the default one.
    if (int64_t alpha = IntegerField(value, 4); alpha != 0)
      type.mat_diffuse_alpha = static_cast<float>(alpha);
  } else if (key == "mat_ambient") {
    type.mat_ambient = IntegerTriple(value);
  } else if (key == "mat_emissive") {
    type.mat_emissive = IntegerTriple(value);
  } else if (key == "mat_culling") {
    type.mat_culling = CullingWord(value, type.mat_culling);
  } else if (key == "mat_layer") {
    if (value != "none") {
      MatLayer& layer = type.mat_layer.Append();
      layer.texture = Field(value, 1);
      layer.mode = LayerMode(Field(value, 2));
      layer.option = ToByte(IntegerField(value, 3));
    }
  } else if (key == "phys_type_weight") {
    type.phys_type = ToByte(IntegerField(value, 1));
    type.phys_weight = FloatField(value, 2);
  } else if (key == "phys_elast_frict") {
    type.phys_elast = FloatField(value, 1);
    type.phys_frict = FloatField(value, 2);
  } else if (key == "phys_receive_impulse") {
    type.phys_receive_impulse = ToByte(IntegerField(value, 1));
  } else if (key == "din_light") {
    type.din_light = Field(value, 1);
    FloatFields(value, type.din_light_offset, 2);
  } else if (key == "spot_light") {
    type.spot_light = Field(value, 1);
    FloatFields(value, type.spot_light_offset, 2);
  } else if (key == "pre_scale") {
    type.pre_scale = ValueFloat(value);
  } else if (key == "inventory_weight") {
    type.inventory_weight = ValueFloat(value);
  } else if (key == "particles") {
    type.particles.Append() = value;
  } else if (key == "attach") {
    type.attach.Append() = value;
  } else if (key == "life") {
    type.life = ValueInteger(value);
  } else if (key == "sfx_billboard") {
    SfxBillboard& billboard = type.sfx_billboard.Append();
    billboard.type = Field(value, 1);
    FloatFields(value, billboard.offset, 2);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void LoadObjectTypeFile(const std::string& path) {
  if (!OpenDefinitionFile(path)) return;
  const LineRule outer{Whitespace::kBlanksAndTabs};
  // Inside a block lines are taken as read: a key with a blank in it is unknown.
  const BlockRule block{LineRule{Whitespace::kKeep, true}, EndTest::kEndKey, "end_type"};
  while (NextDefinitionLine(outer)) {
    if (data_file.line_key != "type") continue;
    const std::string name = data_file.line_value;
    ObjectType& type = object_types.ObjectTypes.FindOrAdd(name);
    SeedObjectType(type);
    ReadDefinitionBlock(block, [&] {
      if (!ApplyObjectTypeKey(type, name, data_file.line_key, data_file.line_value))
        WriteLog("! Unknown word '" + data_file.line_key + "' in data of object type '" + name +
                 "' !");
    });
  }
  CloseDefinitionFile();
}

// --- the default object type and the object-type index ---

namespace {

// One key of the default-type file: the field it sets and its range. Every number is clamped;
// whole-number fields are then rounded to the nearest, halves to even.
struct DefaultKey {
  const char* key;
  std::variant<int8_t*, int64_t*, float*, std::string*> field;
  float min = 0;
  float max = 0;
};

void ApplyDefaultKey(const std::string& key, const std::string& value) {
  DefaultObjectType& d = object_type_index.default_object_type;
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
    if (key == "include_types")
      object_type_index.ObjectTypeFiles.Append() = data_file.line_value;
    else if (key == "include_groop_types")
      object_type_index.GroupTypeFiles.Append() = data_file.line_value;
    else if (key == "include_act_obj_types")
      object_type_index.ActTypeFiles.Append() = data_file.line_value;
  }
  CloseDefinitionFile();
}

void LoadObjectTypeFiles() {
  List<std::string>& files = object_type_index.ObjectTypeFiles;
  for (files.Reset(); std::string* path = files.Next();) LoadObjectTypeFile(*path);
}
