/*
 * Builds billboard effects from their configured billboard types. CreateSfxBillboard frees any
 * earlier effect of the same name, then makes the type's material: a texture, a script material,
 * or a numbered run of frame materials. It then makes one engine billboard group holding a single
 * billboard, plus an optional flicker light, and keeps in the named record what the frame's
 * effects read later: first material, scaled position, fade and orbit values.
 * SwitchObjectBillboards walks every record to show or hide one owner's effects.
 * ClearBillboardEffects only forgets the records and frees no engine object.
 */
#include "scene/billboard_effects.h"

#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/special_effect_types.h"
#include "platform/engine.h"
#include "scene/object_entities.h"
#include "scene/type_lights.h"
#include "services/resource_cache.h"
#include "world/keep_current.h"

namespace {

// More frames than any animation needs; a larger range in the data is cut.
constexpr int64_t kMaxFrames = 1000;

// The frame materials of "list,<first frame file>,<last number>": the file name without folder
// and extension is prefix_number, and every number from it to the last is one frame.
void MakeFrameMaterials(BillboardGroup& record, const BillboardType& type,
                        const std::string& value) {
  // Example "list,fx/fire_3.png,7": the folder goes, suffix is ".png", stem "fire_3", prefix
  // "fire_", first 3, so frames fire_3.png to fire_7.png make five materials.
  std::string file = Field(value, 2);
  const size_t slash = file.find_last_of("\\/");
  if (slash != std::string::npos) file = file.substr(slash + 1);
  const size_t dot = file.find('.');
  // A file without a dot keeps its whole name as stem and gets "." as suffix.
  const std::string suffix = dot == std::string::npos ? "." : file.substr(dot);
  const std::string stem = file.substr(0, dot);
  const size_t underscore = stem.find('_');
  const std::string prefix = stem.substr(0, underscore) + "_";
  // Without an underscore the prefix is the whole stem plus "_" and numbering starts at 0, so
  // "spark.png" asks for spark_0.png onward.
  const int64_t first =
      underscore == std::string::npos ? 0 : ParseInteger(stem.substr(underscore + 1));
  int64_t last = IntegerField(value, 3);
  // First 3 and last 2000 gives 1997, so last becomes 1002 and exactly 1000 frames are made; a
  // last below first makes none.
  if (last - first >= kMaxFrames) {
    WriteLog("! Billboard type " + record.billboard_type + " : frames cut to " +
             std::to_string(kMaxFrames) + " !");
    last = first + kMaxFrames - 1;
  }
  for (int64_t n = first; n <= last; ++n) {
    // The fetch comes first because the material is built on number_pools.texture_number as it
    // stands after it.
    const int64_t material = TakeMaterialNumber();
    FetchTexture(prefix + std::to_string(n) + suffix, 0);
    CreateMaterial(material, TextureID(number_pools.texture_number));
    MaterialBlendingMode(material, type.alpha_mode);
    SetMaterialColor(material, 3, type.mat_emissive);
    record.materials.Append() = material;
  }
}

// The effect's material or frame materials; the number of the first one.
int64_t MakeMaterials(BillboardGroup& record, const BillboardType& type) {
  // The word is lowercased, so "List" and "TEXTURE" match too.
  const std::string word = LowerCase(Field(type.material, 1));
  if (word == "list") {
    MakeFrameMaterials(record, type, type.material);
    // An empty frame list falls through to the error material below.
    if (!record.materials.Empty()) return *record.materials.First();
  } else if (word == "texture") {
    const int64_t material = TakeMaterialNumber();
    FetchTexture(Field(type.material, 2), 0);
    CreateMaterial(material, TextureID(number_pools.texture_number));
    MaterialBlendingMode(material, type.alpha_mode);
    SetMaterialColor(material, 3, type.mat_emissive);
    return material;
  } else if (word == "get_material") {
    const int64_t material = TakeMaterialNumber();
    const std::string name = Field(type.material, 2);
    // On a zero result the taken number is still used, now for the error material.
    if (GetScriptMaterial(material, name) == 0) {
      WriteLog("! ! Can't get material : " + name + " !");
      MakeErrorMaterial(material);
    }
    return material;
  }
  // No material word, or a list without frames: the group shows the error texture rather than
  // nothing at all.
  WriteLog("! Billboard type " + record.billboard_type + " : no material in \"" + type.material +
           "\" !");
  const int64_t material = TakeMaterialNumber();
  MakeErrorMaterial(material);
  return material;
}

}  // namespace

void CreateSfxBillboard(const std::string& name, const std::string& billboard_type, float x,
                        float y, float z, int64_t owner) {
  // An unknown type returns before the record is touched, so an existing effect of that name stays
  // as it was.
  const BillboardType* known = special_effect_types.BillboardTypes.Find(billboard_type);
  if (!known) {
    WriteLog("! ! Billboard type not configured : " + billboard_type + " !");
    return;
  }
  const BillboardType& type = *known;
  const float ws = world_values.world_scale;
  BillboardGroup& record = billboard_effects.BillboardGroups.FindOrAdd(name);
  // A name made again replaces the effect: the old group and light would stand on unanimated.
  if (record.group > 0 && IsBillboardGroup(record.group)) FreeBillboardGroup(record.group);
  if (record.light > 0 && IsLight(record.light)) FreeLight(record.light);
  // Resetting drops the old type's alpha, orbit and materials, which the new type may not set.
  record = BillboardGroup{};
  record.billboard_type = billboard_type;
  record.work_countdown = type.work_time;
  record.shown = 1;

  // Materials come before the group because the group is created with its first material.
  const int64_t first = MakeMaterials(record, type);
  const int64_t group = TakeBillboardGroupNumber();
  // Position is multiplied by world_scale; the size is passed unscaled.
  CreateBillboardGroup2(group, MaterialID(first), type.size[0], type.size[1], x * ws, y * ws,
                        z * ws);
  AddBillboard(group, 0.0f, 0.0f, 0.0f);

  // This holds the first material's number, not a position in the materials list.
  record.material_index = first;
  record.position = {x * ws, y * ws, z * ws};
  record.group = group;
  record.sfx_kind = type.sfx_kind;
  record.move_kind = Field(type.move, 1);
  record.owner = owner;
  // Only "alpha" and "rnd_change_mat" set alpha; other kinds leave it and alpha_step at 0.
  if (type.sfx_kind == "alpha") {
    record.alpha = type.sfx_p1;
    record.alpha_step = type.sfx_p3;
  } else if (type.sfx_kind == "rnd_change_mat") {
    record.alpha = type.sfx_p1;
  }
  if (record.move_kind == "day_orbit")
    record.orbit = {FloatField(type.move, 2), FloatField(type.move, 3), FloatField(type.move, 4),
                    FloatField(type.move, 5)};
  const std::string light_type = Field(type.din_light, 1);
  // The light uses data units: with world_scale 2, x 10 and offset 1, the billboard stands at 20
  // but the light at 11.
  if (!light_type.empty() && light_type != "none")
    record.light =
        CreateFlickerLight(light_type, x + FloatField(type.din_light, 2),
                           y + FloatField(type.din_light, 3), z + FloatField(type.din_light, 4));
}

void SwitchObjectBillboards(int64_t owner, int64_t shown) {
  Map<BillboardGroup>& groups = billboard_effects.BillboardGroups;
  KeepCurrent<BillboardGroup> keep(groups);
  for (groups.Reset(); BillboardGroup* group = groups.Next();) {
    if (group->owner != owner) continue;
    // Every matching record is switched, not just the first.
    group->shown = static_cast<int8_t>(shown);
    group->work_countdown =
        special_effect_types.BillboardTypes.Read(group->billboard_type).work_time;
  }
}

void ClearBillboardEffects() { billboard_effects.BillboardGroups.Clear(); }
