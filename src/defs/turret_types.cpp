#include "defs/turret_types.h"

#include "defs/definition_reader.h"

namespace {

bool IsEmptyOrNone(const std::string& value) { return value.empty() || LowerCase(value) == "none"; }

void AppendNames(List<std::string>& list, const std::string& value) {
  if (!IsEmptyOrNone(value)) AppendFields(list, value);
}

void ApplyLightKey(TurretType& type, const std::string& key, const std::string& value) {
  // The light lines fill the latest light of the record; before the first they have none to fill.
  TurretLight* light = type.light_type.Last();
  if (!light) return;
  if (key == "light_coord") {
    FloatFields(value, light->light_coord);
  } else if (key == "light_color") {
    light->light_color = ValueColour(value);
  } else if (key == "light_dist_atten") {
    FloatFields(value, light->light_dist_atten);
  } else if (key == "light_dis_shadow") {
    light->light_dis_shadow = ValueByte(value);
  }
}

void ApplyTurretTypeKey(TurretType& type, const std::string& key, const std::string& value) {
  if (key == "int_name") {
    type.int_name = value;
  } else if (key == "title") {
    type.title = value;
  } else if (key == "title_height") {
    type.title_height = ValueFloat(value);
  } else if (key == "base_obj_type") {
    type.base_obj_type = value;
  } else if (key == "top_obj_type") {
    type.top_obj_type = value;
  } else if (key == "top_obj_coord") {
    FloatFields(value, type.top_obj_coord);
  } else if (key == "scale") {
    type.scale = ValueFloat(value);
  } else if (key == "view_dist") {
    type.view_dist = ValueFloat(value);
  } else if (key == "maxlife") {
    type.maxlife = ValueInteger(value);
  } else if (key == "defence") {
    type.defence = static_cast<float>(ValueInteger(value));
  } else if (key == "orientation") {
    type.orientation = value;
  } else if (key == "gun_type") {
    type.gun_type = value;
  } else if (key == "gun_coord") {
    FloatFields(value, type.gun_coord);
  } else if (key == "ammo") {
    type.ammo = value;
  } else if (key == "destr_sound") {
    type.destr_sound = value;
  } else if (key == "destr_exp") {
    if (!IsEmptyOrNone(value)) AppendNameValues(type.destr_exp, value);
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
  } else if (key == "destr_temp_light") {
    type.destr_temp_light = value;
  } else if (key == "light_type") {
    // Exactly "none": NONE in capitals names a light kind of its own.
    if (!value.empty() && value != "none") type.light_type.Append().light_type = value;
  } else if (key == "light_coord" || key == "light_color" || key == "light_dist_atten" ||
             key == "light_dis_shadow") {
    ApplyLightKey(type, key, value);
  } else if (key == "fire_pos") {
    FloatFields(value, type.fire_pos);
  } else if (key == "fire_pos_mv_sound") {
    type.fire_pos_mv_sound = value;
  } else if (key == "respawn_delay") {
    type.respawn_delay = ValueInteger(value);
  } else if (key == "animation") {
    type.animation = value;
  }
}

}  // namespace

void LoadTurretTypes() {
  if (!OpenDefinitionFile(kTurretTypesFile)) return;
  const LineRule lines{Whitespace::kTabs, true};
  const BlockRule block{lines, EndTest::kEndLine, "end_turret_type"};
  while (NextDefinitionLine(lines)) {
    if (data_file.line_key != "turret_type") continue;
    TurretType& type = turret_types.TurretTypes.FindOrAdd(data_file.line_value);
    ReadDefinitionBlock(
        block, [&] { ApplyTurretTypeKey(type, data_file.line_key, data_file.line_value); });
  }
  CloseDefinitionFile();
}
