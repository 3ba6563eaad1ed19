/*
 * Decides quest offers and completion from the quest data, the inventory and the event flags, and
 * moves quest numbers between the active, done and failed lists. Conditions are strings, with
 * "none" for an absent one. ForEachListedItem's early stop lets one walker test that every item
 * holds or that none does, or apply a change to each. Completion and ending are separate steps.
 * CompleteQuest changes only items and flags, and EndQuest then updates the diary and the lists.
 */
#include "town/quests.h"

#include "core/data_file.h"
#include "defs/event_flags.h"
#include "defs/quest_texts.h"
#include "model/defs/npc_types.h"
#include "model/defs/quest_data.h"
#include "platform/system.h"
#include "town/inventory.h"

namespace {

// A linear walk that also moves the list's current element.
bool HasId(List<int64_t>& ids, int64_t id) {
  for (ids.Reset(); int64_t* entry = ids.Next();)
    if (*entry == id) return true;
  return false;
}

bool IsNoQuest(const std::string& quest_key) { return quest_key.empty() || quest_key == "none"; }

// A key that names no quest reads as an empty quest: number 0, empty texts, no conditions.
const Quest& QuestOf(const std::string& quest_key) {
  static const Quest empty{};
  if (const Quest* quest = quest_data.QuestData.Find(quest_key)) return *quest;
  return empty;
}

// Calls visit(item, count) for the "item,count" entries of a "|"-separated item list, up to its
// first empty entry; stops early when visit returns false. Returns whether it was not stopped.
template <class Visit>
bool ForEachListedItem(const std::string& list, Visit visit) {
  // "a,2|b,1|" visits a, then b, stops at the empty third field and returns true.
  for (int64_t n = 1;; ++n) {
    const std::string entry = TextField(list, n, "|");
    if (entry.empty()) return true;
    if (!visit(TextField(entry, 1, ","), ParseInteger(TextField(entry, 2, ",")))) return false;
  }
}

// Reading a flag that was never set adds it with 0.
bool EventsHold(const List<EventCondition>& conditions) {
  for (const EventCondition& condition : conditions)
    if (TestEventFlag(condition.name) != condition.value) return false;
  return true;
}

}  // namespace

std::string GetNpcFreeQuest(const std::string& npc_name) {
  const NpcType* person = npc_types.NpcTypes.Find(npc_name);
  if (!person) return "none";
  QuestListsState& lists = quest_lists;
  for (const std::string& key : person->quests) {
    // A quest without its dialogue (logged at the load) is passed over.
    if (!HasQuestDialogue(key)) continue;
    const int64_t id = quest_data.QuestData.Read(key).quest_id;
    // A quest is free only when its number is in none of the three lists.
    if (!HasId(lists.ActiveQuestIds, id) && !HasId(lists.FailedQuestIds, id) &&
        !HasId(lists.DoneQuestIds, id))
      return key;
  }
  return "none";
}

int64_t CanOfferQuest(const std::string& quest_key) {
  if (IsNoQuest(quest_key)) return 0;
  const Quest& quest = QuestOf(quest_key);
  // Any equipment condition other than "none" withholds the quest, the empty string included.
  if (quest.cnd_have_equip != "none") return 0;
  // Withheld while the inventory already holds any listed item in that number.
  if (quest.cnd_have_item != "none" &&
      !ForEachListedItem(quest.cnd_have_item, [](const std::string& item, int64_t count) {
        // Returning false stops the walk at the first item already held in its number, which makes
        // the walker return false.
        return FindInventoryItem(item, count) == -1;
      }))
    return 0;
  // The condition is a quest number kept as text and is parsed before the lookup.
  if (quest.cnd_qst_active != "none" &&
      !HasId(quest_lists.ActiveQuestIds, ParseInteger(quest.cnd_qst_active)))
    return 0;
  if (quest.cnd_qst_done != "none" &&
      !HasId(quest_lists.DoneQuestIds, ParseInteger(quest.cnd_qst_done)))
    return 0;
  return EventsHold(quest.cnd_events) ? 1 : 0;
}

int64_t IsQuestComplete(const std::string& quest_key) {
  if (IsNoQuest(quest_key)) return 0;
  const Quest& quest = QuestOf(quest_key);
  // Every listed item must be held in its number: "ore,3|gem,1" needs a row with at least 3 ore
  // and one with at least 1 gem.
  if (quest.cmplt_have_item != "none" &&
      !ForEachListedItem(quest.cmplt_have_item, [](const std::string& item, int64_t count) {
        return FindInventoryItem(item, count) != -1;
      }))
    return 0;
  return EventsHold(quest.cmplt_events) ? 1 : 0;
}

void AcceptQuest(const std::string& quest_key) {
  // Nothing here looks for an existing entry, so each call adds one diary entry and one copy of
  // the number.
  const int64_t id = quest_data.QuestData.Read(quest_key).quest_id;
  DiaryEntry& entry = quest_lists.DiaryEntries.Append();
  entry.date = time_now();
  entry.quest_key = quest_key;
  entry.quest_id = id;
  entry.status = kQuestActive;
  quest_lists.ActiveQuestIds.Append() = id;
}

void CompleteQuest(const std::string& quest_key) {
  if (IsNoQuest(quest_key)) return;
  const Quest& quest = QuestOf(quest_key);
  // change(sign) builds a visitor that always returns true, so every listed item is applied: -1
  // takes, 1 gives.
  auto change = [](int64_t sign) {
    return [sign](const std::string& item, int64_t count) {
      ChangeInventoryItem(item, sign * count);
      return true;
    };
  };
  // The required items go before the reward is given: "ore,3" passes -3 for ore to
  // ChangeInventoryItem.
  if (quest.cmplt_have_item != "none") ForEachListedItem(quest.cmplt_have_item, change(-1));
  if (quest.reward != "none") ForEachListedItem(quest.reward, change(1));
  // The end event is skipped when it is "0" or empty.
  if (quest.end_event != "0" && !quest.end_event.empty())
    SetEventFlag(quest.end_event, quest.end_event_value);
}

void EndQuest(const std::string& quest_key, int64_t failed) {
  // Any value of failed other than 1 counts as done.
  const int8_t status = failed == 1 ? kQuestFailed : kQuestDone;
  List<DiaryEntry>& diary = quest_lists.DiaryEntries;
  for (diary.Reset(); DiaryEntry* entry = diary.Next();) {
    // Only the first active entry of the key changes; entries already closed stay as they are.
    if (entry->status == kQuestActive && entry->quest_key == quest_key) {
      entry->status = status;
      break;
    }
  }
  const int64_t id = quest_data.QuestData.Read(quest_key).quest_id;
  List<int64_t>& active = quest_lists.ActiveQuestIds;
  // Only one copy of the number leaves the active list.
  for (active.Reset(); int64_t* entry = active.Next();) {
    if (*entry == id) {
      active.DeleteCurrent();
      break;
    }
  }
  (failed == 1 ? quest_lists.FailedQuestIds : quest_lists.DoneQuestIds).Append() = id;
}

// A number already in either list, or repeated in the input, joins once. Done numbers are handled
// first, so a number given as both done and failed ends in the done list only.
void RestoreFinishedQuests(const std::vector<int64_t>& done, const std::vector<int64_t>& failed) {
  QuestListsState& q = quest_lists;
  for (const auto& [ids, list] :
       {std::pair{&done, &q.DoneQuestIds}, std::pair{&failed, &q.FailedQuestIds}})
    for (const int64_t id : *ids)
      if (!HasId(q.DoneQuestIds, id) && !HasId(q.FailedQuestIds, id)) list->Append() = id;
}
