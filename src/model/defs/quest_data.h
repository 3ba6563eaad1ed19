// Quests: the start conditions under which a townsperson offers a quest, what completes it, the
// reward, the diary text and the event flag it sets, keyed by quest id.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct EventCondition {
  std::string name;  // an event flag
  int8_t value;      // the value it must hold
};

// Item lists are texts of "|"-separated entries "item,count"; "none" stands for no items.
struct Quest {
  std::string npc_start;
  std::string type;
  std::string time_to_end;
  std::string cnd_have_equip;  // anything but "none" keeps the quest from being offered
  std::string cnd_have_item;   // item list the inventory must not hold
  std::string cnd_qst_active;  // quest number that must be active, or "none"
  std::string cnd_qst_done;    // quest number that must be done, or "none"
  int64_t quest_id;
  std::string cnd_town_lvl;
  int64_t cnd_relation;
  List<EventCondition> cnd_events;
  std::string start_new_loca;
  std::string start_spawn;
  std::string cmplt_have_item;  // item list needed and taken on completion
  std::string cmplt_have_info;
  std::string cmplt_kill_npc;
  List<EventCondition> cmplt_events;
  std::string end_spawn;
  std::string end_new_loca;
  std::string reward;     // item list
  std::string info;       // the diary text
  std::string end_event;  // flag set on completion; empty or "0": none
  int8_t end_event_value;
};

struct QuestDataState {
  Map<Quest> QuestData;  // key: quest id
};
// Owner: defs/quest_data
inline QuestDataState quest_data;
