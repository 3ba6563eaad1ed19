/*
 * Acts once on an accepted dialogue, choosing the jeep service or the quest step by the dialogue's
 * kind and key.
 */
#include "town/dialogue_outcome.h"

#include <string>

#include "model/dialogue.h"
#include "town/generated_dialogues.h"
#include "town/jeep_service.h"
#include "town/quests.h"

void ApplyDialogueOutcome() {
  DialogueState& d = dialogue;
  if (d.dialog_result == "exit_yes") {
    const std::string& kind = d.dialog_kind;
    if (kind == "repair") {
      RepairJeep();
    } else if (kind == "recharge") {
      RechargeJeep();
    } else if (kind == "quest_start") {
      AcceptQuest(d.dialog_file_key);
    } else if (kind == "quest_start_end") {
      AcceptQuest(d.dialog_file_key);
      CompleteQuest(d.dialog_file_key);
      EndQuest(d.dialog_file_key, 0);
    } else if (kind == "complete_ask") {
      OpenQuestCompletionOkDialog();
    } else if (kind == "complete_ok") {
      CompleteQuest(d.dialog_quest);
      EndQuest(d.dialog_quest, 0);
    }
  }
  // Cleared whatever happened, so a result acts only once; a kind with no branch, such as
  // nothing_to_say, just drops it.
  d.dialog_result.clear();
}
