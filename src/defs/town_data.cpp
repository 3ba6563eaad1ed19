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
  // The trade catalogue before the quests, the quests before the townspeople: each is checked
  // against what it names.
  LoadQuestTexts();
  LoadTradeItems();
  LoadQuestData();
  LoadNpcTypes();
  LoadRandomPhrases();
  LoadRelations();
  BuildTradeNameLists();
  SetEventFlag("0", 0);
  WriteLog("Game data loaded", 1);
  WriteLog("Object types count=" + std::to_string(object_types.ObjectTypes.Size()));
}
