/*
 * Turns effect scene lines into live effects. Each Add function first checks the comma-separated
 * value's fields and measures with CheckSceneLine and CheckSceneMeasures, and returns with nothing
 * made when a check fails. Otherwise it hands the fields to the particle, billboard, water or fog
 * code. Effect areas are the one kind kept here, in effect_areas.EffectAreas, which
 * ClearEffectAreas empties at teardown. Billboard planes and fog groups each take a material
 * number and a billboard group number from the number pools.
 */
#include "scene/effect_keywords.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/effect_areas.h"
#include "platform/engine.h"
#include "scene/billboard_effects.h"
#include "scene/fog_groups.h"
#include "scene/particles.h"
#include "scene/scene_line_check.h"
#include "scene/water_planes.h"
#include "services/resource_cache.h"

namespace {

// More fog groups than one line can sensibly want; a larger count is cut.
constexpr int64_t kMaxFogGroupsPerLine = 1000;

// An empty name field becomes "any": with n 5, "fire,1,2,3," gives "any" and "fire,1,2,3,torch"
// gives "torch".
std::string NameOrAny(const std::string& value, int64_t n) {
  const std::string name = Field(value, n);
  return name.empty() ? "any" : name;
}

// Maps a billboard plane's seventh field to a blending mode number; an empty or misspelt word gets
// the same mode as "add".
int64_t BlendMode(const std::string& word) {
  if (word == "alpha") return 3;
  if (word == "color") return 4;
  return 1;  // "add" and any other word
}

}  // namespace

void AddSceneParticleEmitter(const std::string& value) {
  if (!CheckSceneLine(value, ",", 4, {2, 3, 4}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {2, 3, 4}))
    return;
  SpawnParticleEffect(NameOrAny(value, 5), Field(value, 1), FloatField(value, 2),
                      FloatField(value, 3), FloatField(value, 4), -1, 1);
}

void AddSceneParticleSource(const std::string& value) {
  if (!CheckSceneLine(value, ",", 5, {2, 3, 4, 5}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {2, 3, 4}))
    return;
  // The sound name is lowercased first, so "Wind" and "wind" fetch the same sound. An empty field
  // or "none" loads nothing, but the lowercased text is still handed on as the source's sound.
  const std::string sound = LowerCase(Field(value, 6));
  if (!sound.empty() && sound != "none") FetchSound(sound, 0);
  RegisterParticleSource(NameOrAny(value, 7), Field(value, 1), FloatField(value, 2),
                         FloatField(value, 3), FloatField(value, 4), IntegerField(value, 5), sound,
                         1);
}

void AddSceneEffectArea(const std::string& value) {
  if (!CheckSceneLine(value, ",", 9, {1, 2, 3, 4, 5, 6, 7, 8}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {1, 2, 3, 4, 5, 6}))
    return;
  // Every script in the ";" list is checked before the area is appended, so one unknown script
  // drops the whole line and no half-filled area is left in the list; "smoke;spark" gives count 2.
  const std::string list = Field(value, 9);
  const int64_t count = CountFields(list, ";");
  for (int64_t i = 1; i <= count; ++i)
    if (!IsParticleScript(TextField(list, i, ";"))) return;
  EffectArea& area = effect_areas.EffectAreas.Append();
  area.position = {FloatField(value, 1), FloatField(value, 2), FloatField(value, 3)};
  area.spread_x = RoundHalfEven(FloatField(value, 4));
  area.spread_y = FloatField(value, 5);
  area.spread_z = FloatField(value, 6);
  area.countdown = 0;
  area.interval = IntegerField(value, 7);
  area.particle_frames = IntegerField(value, 8);
  // The scripts are read a second time in the same order, so the area's particle list matches the
  // list that was checked.
  for (int64_t i = 1; i <= count; ++i) area.particles.Append() = TextField(list, i, ";");
}

void AddSceneBillboardPlane(const std::string& value) {
  if (!CheckSceneLine(value, ",", 6, {2, 3, 4, 5, 6}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kWorldPlace, {2, 3}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {4, 5, 6}))
    return;
  // Only the position fields 4 to 6 are scaled by the world scale; width and height pass through
  // as written.
  const float ws = world_values.world_scale;
  const int64_t group = TakeBillboardGroupNumber();
  const int64_t material = TakeMaterialNumber();
  // The fetch comes first because the material is built from number_pools.texture_number, which is
  // read right after it.
  FetchTexture(Field(value, 1), 0);
  CreateMaterial(material, TextureID(number_pools.texture_number));
  MaterialBlendingMode(material, BlendMode(Field(value, 7)));
  // Every billboard plane gets white at alpha 180, whatever its texture.
  SetMaterialColor(material, 0, PackColour(255, 255, 255, 180));
  CreateBillboardGroup2(group, MaterialID(material), FloatField(value, 2), FloatField(value, 3),
                        FloatField(value, 4) * ws, FloatField(value, 5) * ws,
                        FloatField(value, 6) * ws);
  AddBillboard(group, 0.0f, 0.0f, 0.0f);
}

void AddSceneSfxBillboard(const std::string& value) {
  if (!CheckSceneLine(value, ",", 5, {3, 4, 5}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {3, 4, 5}))
    return;
  CreateSfxBillboard(Field(value, 1), Field(value, 2), FloatField(value, 3), FloatField(value, 4),
                     FloatField(value, 5), 0);
}

void AddSceneWaterPlane(const std::string& value) {
  if (!CheckSceneLine(value, ",", 7, {2, 3, 4, 6, 7, 8, 9, 10}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {2, 3, 4}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kWorldPlace, {7}))
    return;
  CreateWaterPlane(Field(value, 1), FloatField(value, 2), FloatField(value, 3),
                   FloatField(value, 4), Field(value, 5), IntegerField(value, 6),
                   FloatField(value, 7), IntegerField(value, 8), FloatField(value, 9),
                   FloatField(value, 10));
}

void AddSceneFogGroup(const std::string& value) {
  if (!CheckSceneLine(value, ",", 4, {2, 3, 4}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {2, 3, 4}))
    return;
  CreateFogGroup(Field(value, 1), FloatField(value, 2), FloatField(value, 3), FloatField(value, 4));
}

void AddSceneFogGroupArea(const std::string& value) {
  if (!CheckSceneLine(value, ",", 8, {2, 3, 4, 5, 6, 7, 8}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {3, 4, 5, 6, 7, 8}))
    return;
  int64_t count = IntegerField(value, 2);
  // A count of 0 asks for no groups; only a negative one is a mistake.
  if (count < 0) WriteLog("! Scene line skipped : fog_group_area=" + value + " (count below 0) !");
  // Traced: -2 logs and returns here, 0 returns silently, and 1500 passes on and is cut to 1000
  // below.
  if (count < 1) return;
  if (count > kMaxFogGroupsPerLine) {
    WriteLog("! fog_group_area : count cut to " + std::to_string(kMaxFogGroupsPerLine) + " !");
    count = kMaxFogGroupsPerLine;
  }
  const std::string type = Field(value, 1);
  const float x = FloatField(value, 3), y = FloatField(value, 4), z = FloatField(value, 5);
  // The spreads are whole numbers.
  const float sx = static_cast<float>(IntegerField(value, 6));
  const float sy = static_cast<float>(IntegerField(value, 7));
  const float sz = static_cast<float>(IntegerField(value, 8));
  // Each group lands at x, y, z shifted on every axis by RollSignedFloat of that axis's spread,
  // drawn anew for each group.
  for (int64_t i = 0; i < count; ++i) {
    const float gx = x + RollSignedFloat(sx);
    const float gy = y + RollSignedFloat(sy);
    const float gz = z + RollSignedFloat(sz);
    // Every pass uses the same type, so a failure on the first group means all would fail;
    // returning avoids count identical log lines.
    if (CreateFogGroup(type, gx, gy, gz).empty()) return;  // an unknown type, logged once
  }
}

// Only the area records go; particles the areas have already spawned are not touched here.
void ClearEffectAreas() { effect_areas.EffectAreas.Clear(); }
