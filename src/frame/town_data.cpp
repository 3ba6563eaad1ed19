/*
 * Loads the town definitions in a fixed order, builds the trade name lists, sets event flag "0"
 * and logs a summary with the object type count.
 */
#include "frame/town_data.h"

#include <string>

#include "core/log.h"
#include "frame/event_flags.h"
#include "frame/npc_types.h"
#include "frame/quest_data.h"
#include "frame/quest_texts.h"
#include "frame/random_phrases.h"
#include "frame/relations.h"
#include "frame/trade_items.h"
#include "scene/object_types.h"

void LoadTownData() {
  LoadNpcTypes();
  LoadQuestTexts();
  LoadQuestData();
  LoadTradeItems();
  LoadRandomPhrases();
  LoadRelations();
  BuildTradeNameLists();
  // FindOrAdd creates flag "0" when it is missing, and the assignment sets it to 0 either way.
  event_flags.EventFlags.FindOrAdd("0") = 0;
  WriteLog("Game data loaded", 1);
  WriteLog("Object types count=" + std::to_string(object_types.ObjectTypes.Size()));
}
