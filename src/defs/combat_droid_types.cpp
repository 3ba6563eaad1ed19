/*
 * Reads the combat-droid types file into combat_droid_types. Each com_drd_type=name line opens a
 * block up to end_com_drd_type; a key is first looked up in the row table and otherwise handed to
 * ApplyDroidKey, which parses the multi-field values. attach_entity and attach_gun read a nested
 * block up to end_attach before the droid block resumes. A name repeated in the file reopens the
 * same type through FindOrAdd, so later lines overwrite its fields or append to its lists.
 */
#include "defs/combat_droid_types.h"

#include <algorithm>

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"

namespace {

using enum KeyKind;

// Tabs are removed and keys lower-cased, for the outer lines, the droid blocks and the attach
// blocks alike.
const LineRule kLines{Whitespace::kTabs, true};

constexpr KeyRow<CombatDroidType> kDroidKeys[] = {
    {"active_point", &CombatDroidType::active_point, kInteger},
    {"initiative", &CombatDroidType::initiative, kFloat},
    {"max_able_resp", &CombatDroidType::max_able_resp, kInteger},
    {"defence", &CombatDroidType::defence, kFloat},
    {"rep_part", &CombatDroidType::rep_part, kInteger},
    {"title_height", &CombatDroidType::title_height, kFloat},
    {"view_angle", &CombatDroidType::view_angle, kFloat},
    {"shield_obj_type", &CombatDroidType::shield_obj_type, kText},
    {"ammo", &CombatDroidType::ammo, kText},
    {"move_sound", &CombatDroidType::move_sound, kText},
    {"turn_sound", &CombatDroidType::turn_sound, kText},
    {"top_turn_sound", &CombatDroidType::top_turn_sound, kText},
    {"turn_top_speed", &CombatDroidType::turn_top_speed, kFloat},
    {"move_speed", &CombatDroidType::move_speed, kFloat},
    {"turn_speed", &CombatDroidType::turn_speed, kFloat},
    {"shell_point", &CombatDroidType::shell_point, kFloats},
    {"destr_sound", &CombatDroidType::destr_sound, kText},
    {"ico", &CombatDroidType::ico, kText},
    {"name", &CombatDroidType::name, kText},
    {"destr_temp_light", &CombatDroidType::destr_temp_light, kText},
    {"destr_pieces_group", &CombatDroidType::destr_pieces_group, kText},
    {"ico_type", &CombatDroidType::ico_type, kText},
    {"view_distance", &CombatDroidType::view_distance, kFloat},
    {"hear_dist", &CombatDroidType::hear_dist, kFloat},
    {"idle_move_shift", &CombatDroidType::idle_move_shift, kFloat},
    {"idle_move_speed", &CombatDroidType::idle_move_speed, kFloat},
};

// Field 1 as the name and fields 2 to 4 as floats; unlike destr_entity, the numbers are not scaled
// by the world scale here.
NamePoint ValueNamePoint(const std::string& value) {
  return NamePoint{Field(value, 1), FloatField(value, 2), FloatField(value, 3),
                   FloatField(value, 4)};
}

// Out-of-range channels are clamped instead of wrapped as ToByte would wrap them: 300 gives 255
// and -5 gives 0.
uint8_t ColourChannel(std::string_view text) {
  return static_cast<uint8_t>(std::clamp<int64_t>(ValueInteger(text), 0, 255));
}

// The word "spot" in field 1 gives kind 3 and any other word 1; the position is read from field 2
// on, the aim from field 5 on, the colour from fields 8 to 10 and the rest from fields 11 to 15.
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

constexpr KeyRow<DroidPartType> kPartKeys[] = {
    {"shift", &DroidPartType::shift, kFloats},
    {"move_particle", &DroidPartType::move_particle, kText},
};

void ReadPartBlock(DroidPartType& part) {
  const BlockRule block{kLines, EndTest::kEndLine, "end_attach"};
  ReadDefinitionBlock(block, [&] {
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    // A moving=a,b,mode line maps field 2 (b) to field 1 (a); each moving line overwrites
    // moving_mode, so the last line's field 3 wins.
    if (!ApplyKeyTable(kPartKeys, part, key, value) && key == "moving") {
      part.moving.FindOrAdd(Field(value, 2)) = Field(value, 1);
      part.moving_mode = IntegerField(value, 3);
    }
  });
}

// gun_slot starts at 0 for each block, so a type repeated in the file fills its gun slots again
// from slot 0.
struct DroidBlock {
  CombatDroidType& type;
  const std::string& name;
  int64_t gun_slot = 0;  // the slot the next gun line fills
};

// The keys no row holds.
void ApplyDroidKey(DroidBlock& block, const std::string& key, const std::string& value) {
  CombatDroidType& type = block.type;
  if (key == "entity_base") {
    type.entity_base = ValueNamePoint(value);
  } else if (key == "entity_top") {
    type.entity_top = ValueNamePoint(value);
  } else if (key == "gun") {
    // Gun lines fill the slots in order; once every slot of type.gun is used, a further gun line
    // is logged and left out, and the filled slots are kept.
    if (block.gun_slot >= static_cast<int64_t>(type.gun.size())) {
      WriteLog("! More than 3 gun lines in data of combat droid type '" + block.name + "', gun '" +
               Field(value, 1) + "' ignored !");
      return;
    }
    // Post-increment: the line fills the current slot and moves the counter on, so the second gun
    // line fills slot 1.
    DroidGunMount& mount = type.gun[static_cast<size_t>(block.gun_slot++)];
    mount = DroidGunMount{Field(value, 1), FloatField(value, 2), FloatField(value, 3),
                          FloatField(value, 4)};
  } else if (key == "destr_entity") {
    // Every destr_entity line appends one wreck, its offset multiplied by the world scale.
    const float world_scale = world_values.world_scale;
    NamePoint wreck = ValueNamePoint(value);
    wreck.x *= world_scale;
    wreck.y *= world_scale;
    wreck.z *= world_scale;
    type.destr_entity.Append() = std::move(wreck);
  } else if (key == "destr_pieces") {
    AppendFields(type.destr_pieces, value);
  } else if (key == "destr_exp") {
    // Each ';'-entry is appended, so several destr_exp lines add up instead of replacing each
    // other.
    for (const NameValue& v : NameValues(value)) type.destr_exp.Append() = v;
  } else if (key == "destr_shadow") {
    for (const NameValue& v : NameValues(value)) type.destr_shadow.Append() = v;
  } else if (key == "destr_act") {
    type.destr_act = {Field(value, 1), Field(value, 2)};
    type.destr_act_damage = FloatField(value, 3);
    type.destr_act_radius = FloatField(value, 4);
  } else if (key == "destr_emitter") {
    // Entries split at ';', each at ','; e.g. "a,1,2,3,b;c,4,5,6,d" appends two emitters, a and c.
    int64_t count = CountFields(value, ";");
    for (int64_t n = 1; n <= count; ++n) {
      std::string entry = TextField(value, n, ";");
      type.destr_emitter.Append() =
          NamePointText{Field(entry, 1), FloatField(entry, 2), FloatField(entry, 3),
                        FloatField(entry, 4), Field(entry, 5)};
    }
  } else if (key == "idle_particle") {
    type.idle_particle = ValueNamePoint(value);
  } else if (key == "light_spot") {
    type.light_spot = ValueLightSpot(value);
  } else if (key == "bonus_damage") {
    type.bonus_damage = NameValue{Field(value, 1), FloatField(value, 2)};
  } else if (key == "attach_entity" || key == "attach_gun") {
    // Both keys append to attach_gun, and only attach_gun sets mount to "gun". The nested block is
    // read at once, so every line up to end_attach belongs to this part and not to the droid.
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
    // A line outside a block that is not com_drd_type is skipped without a log line.
    if (data_file.line_key != "com_drd_type") continue;
    const std::string name = data_file.line_value;
    DroidBlock droid{combat_droid_types.CombatDroidTypes.FindOrAdd(name), name};
    ReadDefinitionBlock(block, [&] {
      const std::string& key = data_file.line_key;
      if (!ApplyKeyTable(kDroidKeys, droid.type, key, data_file.line_value))
        ApplyDroidKey(droid, key, data_file.line_value);
    });
  }
  CloseDefinitionFile();
}
