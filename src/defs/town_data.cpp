#include "defs/town_data.h"

#include <string>

#include "core/log.h"
#include "defs/npc_types.h"
#include "defs/quest_data.h"
#include "defs/quest_texts.h"
#include "defs/random_phrases.h"
#include "defs/relations.h"
#include "defs/trade_items.h"
#include "model/defs/object_types.h"
#include "model/event_flags.h"

void LoadTownData() {
  LoadNpcTypes();
  LoadQuestTexts();
  LoadQuestData();
  LoadTradeItems();
  LoadRandomPhrases();
  LoadRelations();
  BuildTradeNameLists();
  event_flags.EventFlags.FindOrAdd("0") = 0;
  WriteLog("Game data loaded", 1);
  WriteLog("Object types count=" + std::to_string(object_types.ObjectTypes.Size()));
}
