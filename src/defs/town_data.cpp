#include "defs/town_data.h"

#include <string>

#include "core/log.h"
#include "defs/event_flags.h"
#include "defs/npc_types.h"
#include "defs/quest_data.h"
#include "defs/quest_texts.h"
#include "defs/random_phrases.h"
#include "defs/relations.h"
#include "defs/trade_items.h"
#include "model/defs/object_types.h"

void LoadTownData() {
  LoadNpcTypes();
  LoadQuestTexts();
  // The trade catalogue first: the quests' rewards are checked against it.
  LoadTradeItems();
  LoadQuestData();
  LoadRandomPhrases();
  LoadRelations();
  BuildTradeNameLists();
  SetEventFlag("0", 0);
  WriteLog("Game data loaded", 1);
  WriteLog("Object types count=" + std::to_string(object_types.ObjectTypes.Size()));
}
