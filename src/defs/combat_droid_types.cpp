#include "defs/combat_droid_types.h"

#include <algorithm>

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"

namespace {

const LineRule kLines{Whitespace::kTabs, true};

NamePoint ValueNamePoint(const std::string& value) {
  return NamePoint{Field(value, 1), FloatField(value, 2), FloatField(value, 3),
                   FloatField(value, 4)};
}

uint8_t ColourChannel(std::string_view text) {
  return static_cast<uint8_t>(std::clamp<int64_t>(ValueInteger(text), 0, 255));
}

DroidLightSpot ValueLightSpot(const std::string& value) {
  DroidLightSpot light{};
  light.light_spot_kind = Field(value, 1) == "spot" ? 3 : 1;
  FloatFields(value, light.position, 2);
  FloatFields(value, light.aim, 5);
  light.red = ColourChannel(Field(value, 8));
  light.green = ColourChannel(Field(value, 9));
  light.blue = ColourChannel(Field(value, 10));
  light.range = FloatField(value, 11);
  light.attenuation = FloatField(value, 12);
  light.inner_angle = IntegerField(value, 13);
  light.outer_angle = IntegerField(value, 14);
  light.shadows_off = ValueByte(Field(value, 15));
  return light;
}

void ReadPartBlock(DroidPartType& part) {
  const BlockRule block{kLines, EndTest::kEndLine, "end_attach"};
  ReadDefinitionBlock(block, [&] {
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    if (key == "shift") {
      FloatFields(value, part.shift);
    } else if (key == "moving") {
      part.moving.FindOrAdd(Field(value, 2)) = Field(value, 1);
      part.moving_mode = IntegerField(value, 3);
    } else if (key == "move_particle") {
      part.move_particle = value;
    }
  });
}

struct DroidBlock {
  CombatDroidType& type;
  const std::string& name;
  int64_t gun_slot = 0;  // the slot the next gun line fills
};

void ApplyDroidKey(DroidBlock& block, const std::string& key, const std::string& value) {
  CombatDroidType& type = block.type;
  if (key == "entity_base") {
    type.entity_base = ValueNamePoint(value);
  } else if (key == "entity_top") {
    type.entity_top = ValueNamePoint(value);
  } else if (key == "active_point") {
    type.active_point = ValueInteger(value);
  } else if (key == "initiative") {
    type.initiative = ValueFloat(value);
  } else if (key == "max_able_resp") {
    type.max_able_resp = ValueInteger(value);
  } else if (key == "defence") {
    type.defence = ValueFloat(value);
  } else if (key == "rep_part") {
    type.rep_part = ValueInteger(value);
  } else if (key == "title_height") {
    type.title_height = ValueFloat(value);
  } else if (key == "view_angle") {
    type.view_angle = ValueFloat(value);
  } else if (key == "shield_obj_type") {
    type.shield_obj_type = value;
  } else if (key == "ammo") {
    type.ammo = value;
  } else if (key == "move_sound") {
    type.move_sound = value;
  } else if (key == "turn_sound") {
    type.turn_sound = value;
  } else if (key == "top_turn_sound") {
    type.top_turn_sound = value;
  } else if (key == "turn_top_speed") {
    type.turn_top_speed = ValueFloat(value);
  } else if (key == "move_speed") {
    type.move_speed = ValueFloat(value);
  } else if (key == "turn_speed") {
    type.turn_speed = ValueFloat(value);
  } else if (key == "gun") {
    if (block.gun_slot >= static_cast<int64_t>(type.gun.size())) {
      WriteLog("! More than 3 gun lines in data of combat droid type '" + block.name + "', gun '" +
               Field(value, 1) + "' ignored !");
      return;
    }
    DroidGunMount& mount = type.gun[static_cast<size_t>(block.gun_slot++)];
    mount = DroidGunMount{Field(value, 1), FloatField(value, 2), FloatField(value, 3),
                          FloatField(value, 4)};
  } else if (key == "shell_point") {
    FloatFields(value, type.shell_point);
  } else if (key == "destr_entity") {
    const float world_scale = world_values.world_scale;
    NamePoint wreck = ValueNamePoint(value);
    wreck.x *= world_scale;
    wreck.y *= world_scale;
    wreck.z *= world_scale;
    type.destr_entity.Append() = std::move(wreck);
  } else if (key == "destr_pieces") {
    AppendFields(type.destr_pieces, value);
  } else if (key == "destr_exp") {
    AppendNameValues(type.destr_exp, value);
  } else if (key == "destr_shadow") {
    AppendNameValues(type.destr_shadow, value);
  } else if (key == "destr_sound") {
    type.destr_sound = value;
  } else if (key == "ico") {
    type.ico = value;
  } else if (key == "name") {
    type.name = value;
  } else if (key == "destr_act") {
    type.destr_act = {Field(value, 1), Field(value, 2)};
    type.destr_act_damage = FloatField(value, 3);
    type.destr_act_radius = FloatField(value, 4);
  } else if (key == "destr_emitter") {
    int64_t count = CountFields(value, ";");
    for (int64_t n = 1; n <= count; ++n) {
      std::string entry = TextField(value, n, ";");
      type.destr_emitter.Append() =
          NamePointText{Field(entry, 1), FloatField(entry, 2), FloatField(entry, 3),
                        FloatField(entry, 4), Field(entry, 5)};
    }
  } else if (key == "destr_temp_light") {
    type.destr_temp_light = value;
  } else if (key == "destr_pieces_group") {
    type.destr_pieces_group = value;
  } else if (key == "ico_type") {
    type.ico_type = value;
  } else if (key == "view_distance") {
    type.view_distance = ValueFloat(value);
  } else if (key == "hear_dist") {
    type.hear_dist = ValueFloat(value);
  } else if (key == "idle_move_shift") {
    type.idle_move_shift = ValueFloat(value);
  } else if (key == "idle_move_speed") {
    type.idle_move_speed = ValueFloat(value);
  } else if (key == "idle_particle") {
    type.idle_particle = ValueNamePoint(value);
  } else if (key == "light_spot") {
    type.light_spot = ValueLightSpot(value);
  } else if (key == "bonus_damage") {
    type.bonus_damage = NameValue{Field(value, 1), FloatField(value, 2)};
  } else if (key == "attach_entity" || key == "attach_gun") {
    DroidPartType& part = type.attach_gun.Append();
    part.object_type = Field(value, 1);
    if (key == "attach_gun") part.mount = "gun";
    ReadPartBlock(part);
  }
}

}  // namespace

void LoadCombatDroidTypes() {
  if (!OpenDefinitionFile(kCombatDroidTypesFile)) return;
  const BlockRule block{kLines, EndTest::kEndLine, "end_com_drd_type"};
  while (NextDefinitionLine(kLines)) {
    if (data_file.line_key != "com_drd_type") continue;
    const std::string name = data_file.line_value;
    DroidBlock droid{combat_droid_types.CombatDroidTypes.FindOrAdd(name), name};
    ReadDefinitionBlock(block,
                        [&] { ApplyDroidKey(droid, data_file.line_key, data_file.line_value); });
  }
  CloseDefinitionFile();
}
