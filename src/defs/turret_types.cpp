/*
 * Reads turret types. Each "turret_type" line opens a record, and each line of its block is tried
 * first against the row table. A key that ApplyKeyTable does not take goes to ApplyTurretTypeKey,
 * which fills the destruction lists and the lights. A light key fills the most recent light_type
 * entry, so one turret can hold several lights, each followed by its own keys.
 */
#include "defs/turret_types.h"

#include "defs/definition_reader.h"

namespace {

using enum KeyKind;

constexpr KeyRow<TurretType> kTurretTypeKeys[] = {
    {"int_name", &TurretType::int_name, kText},
    {"title", &TurretType::title, kText},
    {"title_height", &TurretType::title_height, kFloat},
    {"base_obj_type", &TurretType::base_obj_type, kText},
    {"top_obj_type", &TurretType::top_obj_type, kText},
    {"top_obj_coord", &TurretType::top_obj_coord, kFloats},
    {"scale", &TurretType::scale, kFloat},
    {"view_dist", &TurretType::view_dist, kFloat},
    {"maxlife", &TurretType::maxlife, kInteger},
    {"defence", &TurretType::defence, kInteger},  // a whole number, kept as a float
    {"orientation", &TurretType::orientation, kText},
    {"gun_type", &TurretType::gun_type, kText},
    {"gun_coord", &TurretType::gun_coord, kFloats},
    {"ammo", &TurretType::ammo, kText},
    {"destr_sound", &TurretType::destr_sound, kText},
    {"destr_temp_light", &TurretType::destr_temp_light, kText},
    {"fire_pos", &TurretType::fire_pos, kFloats},
    {"fire_pos_mv_sound", &TurretType::fire_pos_mv_sound, kText},
    {"respawn_delay", &TurretType::respawn_delay, kInteger},
    {"animation", &TurretType::animation, kText},
};

// The keys of the latest light of the record.
constexpr KeyRow<TurretLight> kTurretLightKeys[] = {
    {"light_coord", &TurretLight::light_coord, kFloats},
    {"light_color", &TurretLight::light_color, kColour},
    {"light_dist_atten", &TurretLight::light_dist_atten, kFloats},
    {"light_dis_shadow", &TurretLight::light_dis_shadow, kByte},
};

// The comparison is made on the lower-case text, so "None" and "NONE" also count as none here.
bool IsEmptyOrNone(const std::string& value) { return value.empty() || LowerCase(value) == "none"; }

void AppendNames(List<std::string>& list, const std::string& value) {
  // An empty or "none" value appends nothing. Any other value appends each of its fields.
  if (!IsEmptyOrNone(value)) AppendFields(list, value);
}

// The keys no row of the type holds.
void ApplyTurretTypeKey(TurretType& type, const std::string& key, const std::string& value) {
  if (key == "destr_exp") {
    // Each name/value pair of the value is appended. Repeated destr_exp lines add to the list.
    if (!IsEmptyOrNone(value))
      for (const NameValue& v : NameValues(value)) type.destr_exp.Append() = v;
  } else if (key == "destr_emit") {
    AppendNames(type.destr_emit, value);
  } else if (key == "destr_base") {
    AppendNames(type.destr_base, value);
  } else if (key == "destr_top") {
    AppendNames(type.destr_top, value);
  } else if (key == "destr_top2") {
    AppendNames(type.destr_top2, value);
  } else if (key == "destr_pieces") {
    AppendNames(type.destr_pieces, value);
  } else if (key == "light_type") {
    // Exactly "none": NONE in capitals names a light kind of its own.
    if (!value.empty() && value != "none") type.light_type.Append().light_type = value;
  } else if (TurretLight* light = type.light_type.Last()) {
    // Before the first light the light keys have none to fill.
    ApplyKeyTable(kTurretLightKeys, *light, key, value);
  }
}

}  // namespace

void LoadTurretTypes() {
  if (!OpenDefinitionFile(kTurretTypesFile)) return;
  const LineRule lines{Whitespace::kTabs, true};
  const BlockRule block{lines, EndTest::kEndLine, "end_turret_type"};
  while (NextDefinitionLine(lines)) {
    // Outside a block, only "turret_type" lines are read. All others are skipped.
    if (data_file.line_key != "turret_type") continue;
    TurretType& type = turret_types.TurretTypes.FindOrAdd(data_file.line_value);
    ReadDefinitionBlock(block, [&] {
      const std::string& key = data_file.line_key;
      // Row keys take precedence. ApplyTurretTypeKey sees only the keys no row holds.
      if (!ApplyKeyTable(kTurretTypeKeys, type, key, data_file.line_value))
        ApplyTurretTypeKey(type, key, data_file.line_value);
    });
  }
  CloseDefinitionFile();
}
