/*
 * Reads townsperson types and their scripts into two shared maps. An "npc_data=name" block fills a
 * type through the key table, with ApplyNpcDataKey handling the scale, portrait, path and quest
 * keys. An "npc_script=name" block fills a script through its own table and ApplyNpcScriptKey. The
 * quest data and world_scale are read during loading, so both must be set beforehand.
 */
#include "defs/npc_types.h"

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"
#include "model/defs/quest_data.h"
#include "services/resource_cache.h"

namespace {

// A quest the quest data does not hold is never offered: logged with the townsperson.
void AppendQuests(const std::string& name, NpcType& npc, const std::string& value) {
  // Every field is kept, unknown quests and "none" included; the loop below only logs.
  AppendFields(npc.quests, value);
  const int64_t count = CountFields(value, ",");
  for (int64_t n = 1; n <= count; ++n) {
    const std::string quest = Field(value, n);
    // Empty and "none" fields name no quest and pass without a log.
    if (quest.empty() || quest == "none" || quest_data.QuestData.Find(quest)) continue;
    WriteLog("! Townsperson " + name + " offers a quest that is not configured : " + quest + " !");
  }
}

using enum KeyKind;

constexpr KeyRow<NpcType> kNpcDataKeys[] = {
    {"model", &NpcType::model, kText},
    {"script_def", &NpcType::script_def, kText},
    {"display_name", &NpcType::display_name, kText},
    {"race", &NpcType::race, kText},
    {"type", &NpcType::type, kText},
    {"group", &NpcType::group, kText},
    {"move_speed", &NpcType::move_speed, kFloat},
    {"rotate_speed", &NpcType::rotate_speed, kFloat},
    {"smart_terrain", &NpcType::smart_terrain, kByte},
};

// The townsperson keys no row holds.
void ApplyNpcDataKey(const std::string& name, NpcType& npc, const std::string& key,
                     const std::string& value) {
  const float world_scale = world_values.world_scale;
  if (key == "model_scale") {
    // The scale is divided by world_scale while path points are multiplied by it: model_scale 2
    // with world_scale 4 stores 0.5.
    npc.model_scale = ValueFloat(value) / world_scale;
  } else if (key == "ico") {
    npc.ico = FetchSprite(value, kSpritePlainLoad);
  } else if (key == "path") {
    // Points are ";"-separated "x,y,z" triples appended to the path: "1,2,3;4,5,6" at scale 2 adds
    // (2,4,6) and (8,10,12).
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

constexpr KeyRow<NpcScript> kNpcScriptKeys[] = {
    {"type", &NpcScript::type, kText},
    {"anim_pause_act", &NpcScript::anim_pause_act, kText},
    {"path_move_type", &NpcScript::path_move_type, kText},
    {"key_point_act_if", &NpcScript::key_point_act_if, kText},
};

// The script keys no row holds.
void ApplyNpcScriptKey(NpcScript& script, const std::string& key, const std::string& value) {
  if (key == "main_anim") {
    script.main_anim = Field(value, 1);
    script.main_anim_speed = FloatField(value, 2);
  } else if (key == "key_point_act_list") {
    // The act list is appended to, so a repeated key or a second block of the same script extends
    // it.
    AppendFields(script.key_point_act_list, value, ";");
  }
}

}  // namespace

void LoadNpcTypes() {
  if (!OpenDefinitionFile(kNpcTypesFile)) return;
  // Outer lines lose only tabs, so blanks inside a name stay part of it.
  const LineRule outer{Whitespace::kTabs, false};
  // Script lines lose their blanks too, so blanks around "=" and "," do not matter there.
  const BlockRule data_block{LineRule{Whitespace::kTabs, true}, EndTest::kEndKey, "end_npc_data"};
  const BlockRule script_block{LineRule{Whitespace::kBlanksAndTabs, true}, EndTest::kEndKey,
                               "end_npc_script"};
  while (NextDefinitionLine(outer)) {
    if (data_file.line_key == "npc_data") {
      const std::string name = data_file.line_value;
      // This must be taken before FindOrAdd, which would make every name look known.
      const bool known = npc_types.NpcTypes.Find(name) != nullptr;
      NpcType& npc = npc_types.NpcTypes.FindOrAdd(name);
      bool portrait = known;  // a second block of the person continues the first
      ReadKeyedBlock(data_block, kNpcDataKeys, npc,
                     [&](NpcType& person, const std::string& key, const std::string& value) {
                       // Any ico key counts as a portrait, whatever its value.
                       portrait = portrait || key == "ico";
                       ApplyNpcDataKey(name, person, key, value);
                     });
      // Sprite 0 is a picture of its own: without a portrait the dialogue draws none.
      if (!portrait) {
        npc.ico = -1;
        WriteLog("! Townsperson " + name + " has no portrait (ico) : the dialogue shows none !");
      }
    } else if (data_file.line_key == "npc_script") {
      // A repeated script name continues the same entry.
      ReadKeyedBlock(script_block, kNpcScriptKeys,
                     npc_types.NpcScripts.FindOrAdd(data_file.line_value), ApplyNpcScriptKey);
    }
  }
  CloseDefinitionFile();
}
