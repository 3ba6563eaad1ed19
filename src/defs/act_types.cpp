#include "defs/act_types.h"

#include "defs/definition_reader.h"
#include "model/defs/object_types.h"

namespace {

constexpr int64_t kActTypeStartLife = 100;

void ApplyActTypeKey(ActType& act, const std::string& key, const std::string& value) {
  struct TextKey {
    const char* key;
    std::string ActType::*field;
  };
  static const TextKey kTexts[] = {
      {"activate_data", &ActType::activate_data},
      {"activate_act", &ActType::activate_act},
      {"activate_sound", &ActType::activate_sound},
      {"activate_effect", &ActType::activate_effect},
      {"turn_onoff_by", &ActType::turn_onoff_by},
      {"turn_on_act", &ActType::turn_on_act},
      {"turn_on_msg", &ActType::turn_on_msg},
      {"turn_off_act", &ActType::turn_off_act},
      {"sound_on", &ActType::sound_on},
      {"sound_off", &ActType::sound_off},
      {"turn_on_fail_snd", &ActType::turn_on_fail_snd},
      {"turn_on_fail_msg", &ActType::turn_on_fail_msg},
      {"work_sound", &ActType::work_sound},
      {"move_sound", &ActType::move_sound},
      {"death_explos", &ActType::death_explos},
      {"death_act", &ActType::death_act},
      {"move_end_sound", &ActType::move_end_sound},
      {"turn_on_if", &ActType::turn_on_if},
  };
  for (const TextKey& text : kTexts) {
    if (key == text.key) {
      act.*text.field = value;
      return;
    }
  }
  if (key == "activate_type") {
    act.activate_type = LowerCase(value);
    if (Field(act.activate_type, 1) == "timer")
      act.timer_frames = IntegerField(act.activate_type, 2);
  } else if (key == "save_state") {
    act.save_state = ValueByte(value);
  } else if (key == "activate_delay") {
    act.activate_delay = ValueInteger(value);
  } else if (key == "turn_on_delay") {
    act.turn_on_delay = ValueInteger(value);
  } else if (key == "destructible") {
    act.destructible = LowerCase(value) == "yes" ? 1 : 0;
  } else if (key == "life") {
    act.life = ValueInteger(value);
  } else if (key == "death_sound") {
    act.death_sound = value;
    PreloadDefinitionSound(value);
  } else if (key == "work_time") {
    act.work_time = ValueInteger(value);
  } else if (key == "quest_event") {
    act.quest_event = Field(value, 1);
    act.quest_event_value = ToByte(IntegerField(value, 2));
  }
}

}  // namespace

void LoadActTypeFile(const std::string& path) {
  if (!OpenDefinitionFile(path)) return;
  // Blanks stay, so a key written with a blank before "=" matches nothing.
  const LineRule rule{Whitespace::kTabs};
  const BlockRule block{rule, EndTest::kEndKey, "end_action_type"};
  while (NextDefinitionLine(rule)) {
    if (data_file.line_key != "action_type") continue;
    ActType& act = act_types.ActTypes.FindOrAdd(data_file.line_value);
    act.life = kActTypeStartLife;
    ReadDefinitionBlock(block,
                        [&] { ApplyActTypeKey(act, data_file.line_key, data_file.line_value); });
  }
  CloseDefinitionFile();
}

void LoadActTypeFiles() {
  List<std::string>& files = object_type_index.ActTypeFiles;
  for (files.Reset(); std::string* path = files.Next();) LoadActTypeFile(*path);
}
