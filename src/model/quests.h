// The quests of the run: the numbers of the active, done and failed quests and the diary, one
// entry per accepted quest.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

// The values of DiaryEntry::status.
inline constexpr int8_t kQuestActive = 0;
inline constexpr int8_t kQuestDone = 1;
inline constexpr int8_t kQuestFailed = 2;

struct DiaryEntry {
  int64_t date;  // seconds since 1970, local time, when the quest was accepted
  std::string quest_key;
  int64_t quest_id;
  int8_t status;  // one of the kQuest values
};

struct QuestListsState {
  List<int64_t> ActiveQuestIds;
  List<int64_t> DoneQuestIds;
  List<int64_t> FailedQuestIds;
  List<DiaryEntry> DiaryEntries;  // in the order of acceptance
};
// Owner: town/quests
inline QuestListsState quest_lists;
