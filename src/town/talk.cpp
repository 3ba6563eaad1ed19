#include "town/talk.h"

#include <string>

#include "core/log.h"
#include "defs/quest_texts.h"
#include "model/defs/npc_types.h"
#include "model/defs/quest_data.h"
#include "model/defs/relations.h"
#include "model/dialogue.h"
#include "model/game_start.h"
#include "model/quests.h"
#include "model/town_windows.h"
#include "model/townspeople.h"
#include "model/trade.h"
#include "town/dialogue_window.h"
#include "town/generated_dialogues.h"
#include "town/quests.h"
#include "town/trade_window.h"

namespace {

void ShowPerson(const std::string& name, const NpcType& person) {
  dialogue.npc_role_value = person.ico;
  DrawNpcInfoPanel(name, person.race, "colonist", "neutral");
}

// The relation of the trader's group to the player picks the price factors. Any other value
// trades as neutral: the factors of an earlier trade, or none at all (0, every price 0), would be
// taken as the deal otherwise.
void OpenTrade(const std::string& name, const NpcType& person) {
  TradeState& t = trade_partner;
  t.trader_name = name;
  const int8_t relation =
      relations.Relations.Read(person.group).relations.Read(game_start.player_group);
  const TradeFactors& factors = relations.trade_factors;
  const TradeFactor* factor = &factors.trade_neutral;
  if (relation == 1) factor = &factors.trade_good;
  if (relation == -1) factor = &factors.trade_bad;
  if (relation != 1 && relation != 0 && relation != -1)
    WriteLog("! Trade : relation " + std::to_string(relation) + " of " + person.group +
             " is none of -1, 0, 1; trading as neutral !");
  t.trade_sell_factor = factor->sell_factor;
  t.trade_buy_factor = factor->buy_factor;
  BuildTradeLists();
  town_windows.current_window = kTownWindowTrading;
}

bool IsActive(int64_t id) {
  List<int64_t>& active = quest_lists.ActiveQuestIds;
  for (active.Reset(); int64_t* entry = active.Next();)
    if (*entry == id) return true;
  return false;
}

// An active quest of the person is handed in; otherwise the person's next free quest is offered
// when its conditions hold.
void TalkToQuestGiver(const std::string& name, const NpcType& person) {
  DialogueState& d = dialogue;
  ShowPerson(name, person);
  d.dialog_quest.clear();
  for (const std::string& key : person.quests) {
    if (IsActive(quest_data.QuestData.Read(key).quest_id)) {
      d.dialog_quest = key;
      break;
    }
  }
  if (!d.dialog_quest.empty()) {
    OpenQuestCompletionAskDialog();
    return;
  }
  d.offered_quest = GetNpcFreeQuest(name);
  if (d.offered_quest != "none" && CanOfferQuest(d.offered_quest) == 1) {
    d.dialog_file_key = d.offered_quest;
    d.dialog_page = kQuestOpeningPage;
    SelectDialogPage(quest_texts.QuestTexts, d.dialog_file_key, d.dialog_page);
    BuildDialogPage(quest_texts.QuestTexts);
    town_windows.current_window = kTownWindowDialog;
    d.dialog_kind = IsQuestComplete(d.offered_quest) == 1 ? "quest_start_end" : "quest_start";
    return;
  }
  d.nothing_to_say_text = "I don't have a task for you.";
  OpenNothingToSayDialog();
}

}  // namespace

int64_t StartDialog(int64_t entity) {
  DialogueState& d = dialogue;
  d.talking_npc.clear();
  if (entity == 0) return 0;
  // The townsperson of the scene whose entity it is; a townsperson is keyed by its type's name.
  const NpcType* person = nullptr;
  Map<Npc>& people = townspeople.Npcs;
  for (people.Reset(); const Npc* npc = people.Next();) {
    if (npc->entity != entity) continue;
    person = npc_types.NpcTypes.Find(people.CurrentKey());
    if (person) d.talking_npc = people.CurrentKey();
    break;
  }
  if (!person) return 0;
  const std::string name = d.talking_npc;
  if (person->type == "mechanic") {
    ShowPerson(name, *person);
    OpenJeepRepairDialog();
  } else if (person->type == "electrician") {
    ShowPerson(name, *person);
    OpenJeepRechargeDialog();
  } else if (person->type == "trader_resourse") {
    OpenTrade(name, *person);
  } else if (person->type == "quest_giver") {
    TalkToQuestGiver(name, *person);
  }
  d.talking_npc.clear();
  return 1;
}
