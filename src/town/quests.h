// Quests: which quest a townsperson offers, whether its start and completion conditions hold,
// and its way from free to active (accepted) to done or failed, with its diary entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/quests.h"

// The first quest key of the townsperson's quests whose number is in none of the active, done and
// failed lists (the list's current element stays on it); "none" when there is none.
std::string GetNpcFreeQuest(const std::string& npc_name);
// 1 when every start condition of the quest holds; 0 for "" and "none".
int64_t CanOfferQuest(const std::string& quest_key);
// 1 when every completion condition of the quest holds; 0 for "" and "none".
int64_t IsQuestComplete(const std::string& quest_key);
// Accepts the quest: a diary entry dated now with status active, and its number in the active
// list.
void AcceptQuest(const std::string& quest_key);
// Takes the required items, gives the reward and sets the end event; the lists and the diary stay.
void CompleteQuest(const std::string& quest_key);
// Closes the quest's open diary entry and moves its number from the active list to the done
// (failed 0) or failed (failed 1) list.
void EndQuest(const std::string& quest_key, int64_t failed);
// The quests a saved game says are over (done or failed) join their lists, once each, so that
// they are not offered again.
void RestoreFinishedQuests(const std::vector<int64_t>& done, const std::vector<int64_t>& failed);
