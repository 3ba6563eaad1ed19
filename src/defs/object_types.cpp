/*
 * Reads object-type files into the shared object-type map, and also holds readers for the default
 * type and the object-type index. Each "type=name" line seeds the named entry from the default
 * type, then reads its block up to "end_type". Every key is tried on the key table, then on
 * ApplyObjectTypeKey, and a key neither knows is logged. An "anim_mat_layer" or "anim_material"
 * effect also expands into a numbered frame list. The default type must be loaded before any type
 * file, since seeding copies it.
 */
#include "defs/object_types.h"

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"

namespace {

using enum KeyKind;

// The fields a new block takes from the default type, and the reader's own start values.
void SeedObjectType(ObjectType& type) {
  // Seeding runs for every block, also for a name seen before, so a second block of a type
  // restarts these fields from the defaults. Lists such as mat_layer, particles and anim_frames
  // are not cleared and keep growing.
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
  // pre_scale, mat_depth and substance start from the reader's own values, not the default type;
  // the default's mat_depth is never copied.
  type.pre_scale = 1.0f;
  type.mat_depth = -1;
  type.substance = "default";
}

// Comma fields 1 to 3 are read as whole numbers: "10,20,30,5" gives {10, 20, 30}.
std::array<int64_t, 3> IntegerTriple(const std::string& value) {
  return {IntegerField(value, 1), IntegerField(value, 2), IntegerField(value, 3)};
}

// The number of a frame file: the part after the first "_" of the name before its first ".".
int64_t FrameNumber(const std::string& file) {
  // "fire_12.dds" gives "fire_12", then "12", so 12. Only the second "_" field is read, so
  // "a_b_3.dds" reads "b".
  return ValueInteger(TextField(TextField(file, 1, "."), 2, "_"));
}

// kind,first frame file,last frame file,delay,blend of an "anim_mat_layer" or "anim_material"
// effect: the frames prefix + n + suffix for n from the first number to the last.
void ReadFrameList(ObjectType& type, const std::string& type_name, const std::string& value) {
  // A missing or unknown blend word keeps this 1.
  type.anim_blend = 1;
  std::string first_file = Field(value, 2);
  int64_t first = FrameNumber(first_file);
  int64_t last = FrameNumber(Field(value, 3));
  // A first file "fire_01.dds" and a last file "fire_08.dds" give the prefix "fire_", the suffix
  // ".dds" and the frames fire_1.dds to fire_8.dds, so leading zeros are lost. A name shorter than
  // four characters is its own suffix.
  std::string prefix = TextField(first_file, 1, "_") + "_";
  std::string suffix =
      first_file.size() >= 4 ? first_file.substr(first_file.size() - 4) : first_file;
  // added counts the frames apart from n, which may start at any number, even below 0.
  int64_t added = 0;
  // A first number past the last adds no frame.
  for (int64_t n = first; n <= last; ++n) {
    // The cap also bounds a huge range: at kMaxAnimFrames frames the rest is dropped with one log.
    if (added == kMaxAnimFrames) {
      WriteLog("! ! Frame list of object type '" + type_name + "' longer than " +
               std::to_string(kMaxAnimFrames) + " frames, the rest ignored !");
      break;
    }
    type.anim_frames.Append() = prefix + std::to_string(n) + suffix;
    ++added;
    if (n == last) break;  // no step past the int64 range
  }
  // Field 4, the delay, is not read here; it stays only in the stored effect text.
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
  // The whole value is stored for any kind, and sfx and sfx2 both add to the same anim_frames
  // list.
  field = value;
  std::string kind = Field(value, 1);
  if (kind == "anim_mat_layer" || kind == "anim_material") ReadFrameList(type, type_name, value);
}

// Keys whose value sets a single field; they are tried before ApplyObjectTypeKey.
constexpr KeyRow<ObjectType> kObjectTypeKeys[] = {
    {"mesh", &ObjectType::mesh, kText},
    {"material", &ObjectType::material, kText},
    {"alpha_mode", &ObjectType::alpha_mode, kByte},
    {"pick_mask", &ObjectType::pick_mask, kInteger},
    {"pick_distance", &ObjectType::pick_distance, kScaledFloat},  // the default's stays unscaled
    {"action_type", &ObjectType::action_type, kText},
    {"cast_shadow", &ObjectType::cast_shadow, kByte},
    {"phys_receive_impulse", &ObjectType::phys_receive_impulse, kByte},  // of comma field 1
    {"mat_light", &ObjectType::mat_light, kByte},
    {"mat_depth", &ObjectType::mat_depth, kByte},
    {"pre_scale", &ObjectType::pre_scale, kFloat},
    {"inventory_name", &ObjectType::inventory_name, kText},
    {"inventory_weight", &ObjectType::inventory_weight, kFloat},
    {"inventory_ico", &ObjectType::inventory_ico, kText},
    {"hide", &ObjectType::hide, kByte},
    {"mat_scale", &ObjectType::mat_scale, kText},
    {"substance", &ObjectType::substance, kText},
    {"collide_sound_type", &ObjectType::collide_sound_type, kText},
    {"life", &ObjectType::life, kInteger},
    {"destroy_type", &ObjectType::destroy_type, kText},
    {"act_texture", &ObjectType::act_texture, kText},
    {"show_obj_nolimit", &ObjectType::show_obj_nolimit, kByte},
};

// Matching ignores case, and an unknown word keeps the current culling.
int8_t CullingWord(const std::string& word, int8_t current) {
  std::string lower = LowerCase(word);
  if (lower == "none") return -1;
  if (lower == "noculling") return 1;
  if (lower == "clockwise") return 2;
  if (lower == "anticlockwise") return 3;
  return current;
}

// Unlike culling, an unknown mode keeps no earlier value: it falls back to 0.
int8_t LayerMode(const std::string& word) {
  std::string lower = LowerCase(word);
  if (lower == "add") return 1;
  if (lower == "modulate") return 2;
  if (lower == "alphablend") return 3;
  return 0;  // "replace" and any other word
}

// The keys no row holds; false when the key is none of the block's keys.
bool ApplyObjectTypeKey(ObjectType& type, const std::string& type_name, const std::string& key,
                        const std::string& value) {
  if (key == "sfx") {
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
    // "none" adds nothing; every other line appends one layer, so layers build up in file order.
    if (value != "none") {
      MatLayer& layer = type.mat_layer.Append();
      layer.texture = Field(value, 1);
      layer.mode = LayerMode(Field(value, 2));
      layer.option = ToByte(IntegerField(value, 3));
    }
  } else if (key == "phys_type_weight") {
    // Type and weight share one line: "2,50" sets type 2 and weight 50.
    type.phys_type = ToByte(IntegerField(value, 1));
    type.phys_weight = FloatField(value, 2);
  } else if (key == "phys_elast_frict") {
    type.phys_elast = FloatField(value, 1);
    type.phys_frict = FloatField(value, 2);
  } else if (key == "din_light") {
    // The light name in field 1 is followed by its offset, read from field 2 on.
    type.din_light = Field(value, 1);
    FloatFields(value, type.din_light_offset, 2);
  } else if (key == "spot_light") {
    type.spot_light = Field(value, 1);
    FloatFields(value, type.spot_light_offset, 2);
  } else if (key == "particles") {
    // particles and attach keep the raw value, one list entry per line.
    type.particles.Append() = value;
  } else if (key == "attach") {
    type.attach.Append() = value;
  } else if (key == "sfx_billboard") {
    // Each sfx_billboard line appends a billboard with its type and an offset read from field 2
    // on.
    SfxBillboard& billboard = type.sfx_billboard.Append();
    billboard.type = Field(value, 1);
    FloatFields(value, billboard.offset, 2);
  } else {
    // False lets the caller log the key as unknown.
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
    // The name is copied because data_file's key and value change as the block's lines are read.
    const std::string name = data_file.line_value;
    // FindOrAdd keeps one entry per name across blocks and files.
    ObjectType& type = object_types.ObjectTypes.FindOrAdd(name);
    SeedObjectType(type);
    ReadDefinitionBlock(block, [&] {
      const std::string& key = data_file.line_key;
      const std::string& value = data_file.line_value;
      // A key found in the table never reaches ApplyObjectTypeKey; a key in neither is logged with
      // the type name.
      if (!ApplyKeyTable(kObjectTypeKeys, type, key, value) &&
          !ApplyObjectTypeKey(type, name, key, value))
        WriteLog("! Unknown word '" + data_file.line_key + "' in data of object type '" + name +
                 "' !");
    });
  }
  CloseDefinitionFile();
}

// --- the default object type and the object-type index ---

namespace {

// Every number is clamped; whole-number fields are then rounded to the nearest, halves to even.
constexpr KeyRow<DefaultObjectType> kDefaultKeys[] = {
    {"alpha_mode", &DefaultObjectType::alpha_mode, kByte, {0, 3}},
    {"sfx", &DefaultObjectType::sfx, kText},
    {"pickmask", &DefaultObjectType::pickmask, kInteger, {0, 12}},
    {"mat_cull", &DefaultObjectType::mat_cull, kByte, {-1, 1}},
    {"cast_shadow", &DefaultObjectType::cast_shadow, kByte, {0, 1}},
    {"mat_depth", &DefaultObjectType::mat_depth, kByte, {0, 1}},
    {"diffuse_col_r", &DefaultObjectType::diffuse_col_r, kInteger, {0, 255}},
    {"diffuse_col_g", &DefaultObjectType::diffuse_col_g, kInteger, {0, 255}},
    {"diffuse_col_b", &DefaultObjectType::diffuse_col_b, kInteger, {0, 255}},
    {"diffuse_value", &DefaultObjectType::diffuse_value, kFloat, {0, 255}},
    {"specular_col_r", &DefaultObjectType::specular_col_r, kInteger, {0, 255}},
    {"specular_col_g", &DefaultObjectType::specular_col_g, kInteger, {0, 255}},
    {"specular_col_b", &DefaultObjectType::specular_col_b, kInteger, {0, 255}},
    {"specular_value", &DefaultObjectType::specular_value, kFloat, {0, 255}},
    {"ambient_col_r", &DefaultObjectType::ambient_col_r, kInteger, {0, 255}},
    {"ambient_col_g", &DefaultObjectType::ambient_col_g, kInteger, {0, 255}},
    {"ambient_col_b", &DefaultObjectType::ambient_col_b, kInteger, {0, 255}},
    {"emissive_col_r", &DefaultObjectType::emissive_col_r, kInteger, {0, 255}},
    {"emissive_col_g", &DefaultObjectType::emissive_col_g, kInteger, {0, 255}},
    {"emissive_col_b", &DefaultObjectType::emissive_col_b, kInteger, {0, 255}},
    {"pickdist", &DefaultObjectType::pickdist, kFloat, {0, 100}},
    {"physic_type", &DefaultObjectType::physic_type, kByte, {0, 7}},
    {"physic_weight", &DefaultObjectType::physic_weight, kFloat, {0, 10000}},
    {"physic_elast", &DefaultObjectType::physic_elast, kFloat, {0, 1}},
    {"physic_frict", &DefaultObjectType::physic_frict, kFloat, {0, 1}},
    {"act_type", &DefaultObjectType::act_type, kText},
    {"destr_type", &DefaultObjectType::destr_type, kText},
    {"life", &DefaultObjectType::life, kInteger, {0, 10000}},
    {"dinlight_type", &DefaultObjectType::dinlight_type, kText},
    {"dinlight_adx", &DefaultObjectType::dinlight_adx, kFloat, {0, 1000}},
    {"dinlight_ady", &DefaultObjectType::dinlight_ady, kFloat, {0, 1000}},
    {"dinlight_adz", &DefaultObjectType::dinlight_adz, kFloat, {0, 1000}},
    {"hide", &DefaultObjectType::hide, kByte, {0, 1}},
    {"mat_light", &DefaultObjectType::mat_light, kByte, {0, 1}},
    {"physic_receive_imp", &DefaultObjectType::physic_receive_imp, kByte, {0, 1}},
};

// The two keys of the same file that stand beside the default type.
constexpr KeyRow<ObjectTypeIndexState> kErrorStandInKeys[] = {
    {"error_mesh_size", &ObjectTypeIndexState::error_mesh_size, kFloat, {0.1f, 10}},
    {"error_texture", &ObjectTypeIndexState::error_texture, kText},
};

}  // namespace

void LoadDefaultObjectType() {
  if (!OpenDefinitionFile(kDefaultObjectTypeFile)) return;
  const LineRule rule{Whitespace::kTabs};
  while (NextDefinitionLine(rule)) {
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    if (!ApplyKeyTable(kDefaultKeys, object_type_index.default_object_type, key, value))
      ApplyKeyTable(kErrorStandInKeys, object_type_index, key, value);
  }
  CloseDefinitionFile();
}

// Include paths are appended in file order to the three lists; other keys are skipped.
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

// A type named again in a later file is reseeded there, so the earlier block's seeded fields
// return to the defaults before the new keys apply.
void LoadObjectTypeFiles() {
  List<std::string>& files = object_type_index.ObjectTypeFiles;
  for (files.Reset(); std::string* path = files.Next();) LoadObjectTypeFile(*path);
}
