/*
 * Reads the action-type definition files into act_types.ActTypes. Each "action_type" line names an
 * entry, sets its life to 100, and reads its block up to end_action_type. Keys in kActTypeKeys go
 * through ApplyKeyTable, and the rest go to ApplyActTypeKey. The first word of turn_on_act and
 * turn_off_act is checked against kSwitchWords, and an unknown word is logged.
 */
#include "defs/act_types.h"

#include <string_view>

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/defs/object_types.h"

namespace {

using enum KeyKind;

// Set each time an action_type line is read, before its block, so a "life" key in the block wins.
constexpr int64_t kActTypeStartLife = 100;

// Each row is a key, the ActType member it fills, and how the value is read.
constexpr KeyRow<ActType> kActTypeKeys[] = {
    {"activate_data", &ActType::activate_data, kText},
    {"save_state", &ActType::save_state, kByte},
    {"activate_act", &ActType::activate_act, kText},
    {"activate_sound", &ActType::activate_sound, kText},
    {"activate_effect", &ActType::activate_effect, kText},
    {"activate_delay", &ActType::activate_delay, kInteger},
    {"turn_onoff_by", &ActType::turn_onoff_by, kText},
    {"turn_on_act", &ActType::turn_on_act, kText},
    {"turn_on_delay", &ActType::turn_on_delay, kInteger},
    {"turn_on_msg", &ActType::turn_on_msg, kText},
    {"turn_off_act", &ActType::turn_off_act, kText},
    {"sound_on", &ActType::sound_on, kText},
    {"sound_off", &ActType::sound_off, kText},
    {"turn_on_fail_snd", &ActType::turn_on_fail_snd, kText},
    {"turn_on_fail_msg", &ActType::turn_on_fail_msg, kText},
    {"destructible", &ActType::destructible, kYesFlag},
    {"life", &ActType::life, kInteger},
    {"work_sound", &ActType::work_sound, kText},
    {"move_sound", &ActType::move_sound, kText},
    {"death_explos", &ActType::death_explos, kText},
    {"death_act", &ActType::death_act, kText},
    {"work_time", &ActType::work_time, kInteger},
    {"move_end_sound", &ActType::move_end_sound, kText},
    {"turn_on_if", &ActType::turn_on_if, kText},
};

// The words a switch may run: the commands of the hero's activation ("move" and "hide" stand for
// "move_obj" and "hide_obj"), the state actions of an object, and the race checkpoint the scene
// builder registers. Anything else would show ACTIVATE and do nothing.
constexpr std::string_view kSwitchWords =
    "none move hide move_obj hide_obj move_and_set_states set_link_objects_state change_texture"
    " hide_particle teleport_to_scene teleport_to_point teleport_in_room teleport_out_room"
    " switch_objects exchange_objects replace_objects_set_state_1 add_to_inventory_gun"
    " add_to_inventory_ammo add_to_inventory_gren add_to_inventory add_to_jeep_inventory"
    " take_from_container energy_recharge life_repair activate_enchant_menu auto_save"
    " start_dialog change_self_sfx set_self_sfx sfx_billboard_on_off hide_and_disable"
    " disable_particle add_particle onoff_dinlight race_point_count";

void CheckSwitchWord(const std::string& act_name, const std::string& key,
                     const std::string& value) {
  // Only the first field is checked, and an empty value passes.
  const std::string word = Field(value, 1);
  if (word.empty() || IsWordOf(word, kSwitchWords)) return;
  WriteLog("! Unknown word '" + word + "' in " + key + " of act type '" + act_name + "' !");
}

// The keys no row holds.
void ApplyActTypeKey(ActType& act, const std::string& key, const std::string& value) {
  // The value is lowered first, so "Timer 50" becomes "timer 50" and sets timer_frames to 50.
  // Other types leave timer_frames as it was.
  if (key == "activate_type") {
    act.activate_type = LowerCase(value);
    if (Field(act.activate_type, 1) == "timer")
      act.timer_frames = IntegerField(act.activate_type, 2);
  } else if (key == "death_sound") {
    act.death_sound = value;
    // The sound is preloaded while the definition is read.
    PreloadDefinitionSound(value);
  } else if (key == "quest_event") {
    // The event name is field 1, and field 2 is its value, passed through ToByte.
    act.quest_event = Field(value, 1);
    act.quest_event_value = ToByte(IntegerField(value, 2));
  }
}

}  // namespace

void LoadActTypeFile(const std::string& path) {
  // A file that will not open is skipped.
  if (!OpenDefinitionFile(path)) return;
  // Blanks stay, so a key written with a blank before "=" matches nothing.
  const LineRule rule{Whitespace::kTabs};
  const BlockRule block{rule, EndTest::kEndKey, "end_action_type"};
  while (NextDefinitionLine(rule)) {
    // Lines outside a block that are not action_type lines are ignored.
    if (data_file.line_key != "action_type") continue;
    const std::string name = data_file.line_value;
    ActType& act = act_types.ActTypes.FindOrAdd(name);
    act.life = kActTypeStartLife;
    ReadDefinitionBlock(block, [&] {
      const std::string& key = data_file.line_key;
      // The word check runs only when the table took the key, since turn_on_act and turn_off_act
      // are table rows.
      if (!ApplyKeyTable(kActTypeKeys, act, key, data_file.line_value))
        ApplyActTypeKey(act, key, data_file.line_value);
      else if (key == "turn_on_act" || key == "turn_off_act")
        CheckSwitchWord(name, key, data_file.line_value);
    });
  }
  CloseDefinitionFile();
}

void LoadActTypeFiles() {
  List<std::string>& files = object_type_index.ActTypeFiles;
  // Reset starts the list, and Next returns null at its end.
  for (files.Reset(); std::string* path = files.Next();) LoadActTypeFile(*path);
}
