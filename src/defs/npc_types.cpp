#include "defs/npc_types.h"

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"
#include "model/defs/quest_data.h"
#include "services/resource_cache.h"

namespace {

// A quest the quest data does not hold is never offered: logged with the townsperson.
void AppendQuests(const std::string& name, NpcType& npc, const std::string& value) {
  AppendFields(npc.quests, value);
  const int64_t count = CountFields(value, ",");
  for (int64_t n = 1; n <= count; ++n) {
    const std::string quest = Field(value, n);
    if (quest.empty() || quest == "none" || quest_data.QuestData.Find(quest)) continue;
    WriteLog("! Townsperson " + name + " offers a quest that is not configured : " + quest + " !");
  }
}

void ApplyNpcDataKey(const std::string& name, NpcType& npc, const std::string& key,
                     const std::string& value) {
  const float world_scale = world_values.world_scale;
  if (key == "model") {
    npc.model = value;
  } else if (key == "script_def") {
    npc.script_def = value;
  } else if (key == "display_name") {
    npc.display_name = value;
  } else if (key == "race") {
    npc.race = value;
  } else if (key == "type") {
    npc.type = value;
  } else if (key == "group") {
    npc.group = value;
  } else if (key == "model_scale") {
    npc.model_scale = ValueFloat(value) / world_scale;
  } else if (key == "move_speed") {
    npc.move_speed = ValueFloat(value);
  } else if (key == "rotate_speed") {
    npc.rotate_speed = ValueFloat(value);
  } else if (key == "smart_terrain") {
    npc.smart_terrain = ValueByte(value);
  } else if (key == "ico") {
    npc.ico = FetchSprite(value, kSpritePlainLoad);
  } else if (key == "path") {
    int64_t count = CountFields(value, ";");
    for (int64_t n = 1; n <= count; ++n) {
      std::string point = TextField(value, n, ";");
      npc.path.Append() =
          NpcPathPoint{FloatField(point, 1) * world_scale, FloatField(point, 2) * world_scale,
                       FloatField(point, 3) * world_scale};
    }
  } else if (key == "quests") {
    AppendQuests(name, npc, value);
  }
}

void ApplyNpcScriptKey(NpcScript& script, const std::string& key, const std::string& value) {
  if (key == "type") {
    script.type = value;
  } else if (key == "anim_pause_act") {
    script.anim_pause_act = value;
  } else if (key == "path_move_type") {
    script.path_move_type = value;
  } else if (key == "key_point_act_if") {
    script.key_point_act_if = value;
  } else if (key == "main_anim") {
    script.main_anim = Field(value, 1);
    script.main_anim_speed = FloatField(value, 2);
  } else if (key == "key_point_act_list") {
    AppendFields(script.key_point_act_list, value, ";");
  }
}

}  // namespace

void LoadNpcTypes() {
  if (!OpenDefinitionFile(kNpcTypesFile)) return;
  const LineRule outer{Whitespace::kTabs, false};
  // Script lines lose their blanks too, so blanks around "=" and "," do not matter there.
  const BlockRule data_block{LineRule{Whitespace::kTabs, true}, EndTest::kEndKey, "end_npc_data"};
  const BlockRule script_block{LineRule{Whitespace::kBlanksAndTabs, true}, EndTest::kEndKey,
                               "end_npc_script"};
  while (NextDefinitionLine(outer)) {
    if (data_file.line_key == "npc_data") {
      const std::string name = data_file.line_value;
      NpcType& npc = npc_types.NpcTypes.FindOrAdd(name);
      ReadDefinitionBlock(data_block, [&] {
        ApplyNpcDataKey(name, npc, data_file.line_key, data_file.line_value);
      });
    } else if (data_file.line_key == "npc_script") {
      NpcScript& script = npc_types.NpcScripts.FindOrAdd(data_file.line_value);
      ReadDefinitionBlock(script_block, [&] {
        ApplyNpcScriptKey(script, data_file.line_key, data_file.line_value);
      });
    }
  }
  CloseDefinitionFile();
}
