/*
 * Builds the dialogues the game writes itself and opens them in the dialogue window. Each opener
 * clears BuiltDialogs, fills one page with a reply and numbered answers, sets dialog_kind, renders
 * it through BuildDialogPage and makes the dialog the current window; the completion page is taken
 * from the quest's own texts instead. The kind and the answers' exit_yes or exit_no targets decide
 * what ApplyDialogueOutcome does after a yes.
 */
#include "town/generated_dialogues.h"

#include <cstdint>

#include "model/data_model.h"
#include "model/defs/random_phrases.h"
#include "model/dialogue.h"
#include "model/town_windows.h"
#include "platform/system.h"
#include "town/dialogue_window.h"
#include "town/jeep_service.h"
#include "town/quests.h"

namespace {

// Empties BuiltDialogs and makes the dialogue of the name and its one page current.
DialogPage& BeginBuiltDialog(const std::string& name, const std::string& kind) {
  DialogueState& d = dialogue;
  d.BuiltDialogs.Clear();
  d.dialog_kind = kind;
  DialogPage& page = d.BuiltDialogs.FindOrAdd(name).pages.FindOrAdd("prg.1");
  page.hero_reply.clear();
  return page;
}

void AddAnswer(DialogPage& page, int8_t number, const std::string& text,
               const std::string& target) {
  DialogAnswer& answer = page.answers.Append();
  answer.number = number;
  answer.text = text;
  answer.target = target;
}

void ShowBuiltDialog() {
  BuildDialogPage(dialogue.BuiltDialogs);
  town_windows.current_window = kTownWindowDialog;
}

void OpenJeepDialog(const std::string& kind, const char* reply, const char* no, const char* yes,
                    bool can_do) {
  // Repair and recharge share the dialogue name and file key; only dialog_kind tells the outcome
  // which service to pay.
  DialogPage& page = BeginBuiltDialog("jeep_repair", kind);
  page.npc_reply = reply;
  AddAnswer(page, 1, no, "exit_no");
  // Without can_do only the no answer exists, so the service cannot be accepted.
  if (can_do) AddAnswer(page, 2, yes, "exit_yes");
  dialogue.dialog_file_key = "jeep_repair";
  dialogue.dialog_page = "prg.1";
  ShowBuiltDialog();
}

}  // namespace

void OpenNothingToSayDialog() {
  DialogPage& page = BeginBuiltDialog("nothing_to_say", "nothing_to_say");
  // The kind matches no outcome branch: the only answer just closes the window.
  page.npc_reply = dialogue.nothing_to_say_text;
  AddAnswer(page, 1, "It Is Clear. Goodbye.", "exit_no");
  ShowBuiltDialog();
}

void OpenQuestCompletionAskDialog() {
  DialogPage& page = BeginBuiltDialog("complete_ask", "complete_ask");
  page.npc_reply = ChooseQuestCompletionPhrase("qst_cmpl_ask");
  // A yes here carries the kind complete_ask, so the outcome opens the completion page rather than
  // ending the quest.
  if (IsQuestComplete(dialogue.dialog_quest) == 1)
    AddAnswer(page, 1, ChooseQuestCompletionPhrase("qst_cmpl_answ_yes"), "exit_yes");
  // The no answer keeps its number 2 when there is no yes answer.
  AddAnswer(page, 2, ChooseQuestCompletionPhrase("qst_cmpl_answ_no"), "exit_no");
  ShowBuiltDialog();
}

void OpenQuestCompletionOkDialog() {
  DialogueState& d = dialogue;
  d.BuiltDialogs.Clear();
  d.dialog_kind = "complete_ok";
  Map<Dialog>& texts = quest_texts.QuestTexts;
  // The quest's complete field names the page to show; prg targets on it are not followed, as the
  // kind does not start with quest.
  d.dialog_page = texts.Read(d.dialog_quest).complete;
  SelectDialogPage(texts, d.dialog_quest, d.dialog_page);
  BuildDialogPage(texts);
  town_windows.current_window = kTownWindowDialog;
}

void OpenJeepRepairDialog() {
  TownValues& town = town_values;
  town.jeep_repair_cost = JeepRepairCost();
  // Example: 50 credits against a cost of 60 leaves only the no answer, and so does a jeep
  // condition of 100.
  OpenJeepDialog("repair",
                 "Do you want to repair the jeep? This is me in a flash: I have a hammer and "
                 "scotch tape...",
                 "No, thanks, and so I can hobble home.", "Yes. Perhaps should fix it.",
                 town.credits >= town.jeep_repair_cost && town.jeep_condition < 100);
}

void OpenJeepRechargeDialog() {
  TownValues& town = town_values;
  town.jeep_recharge_cost = JeepRechargeCost();
  OpenJeepDialog("recharge", "Do you want to charge the battery jeep?",
                 "No. If anything, I hands to push.",
                 "Yes. Charge, otherwise I would not drive to the house.",
                 town.credits >= town.jeep_recharge_cost && town.jeep_battery < 100);
}

std::string ChooseQuestCompletionPhrase(const std::string& list_key) {
  QuestCompletionPhrases& phrases = random_phrases.quest_completion_phrases;
  List<std::string>* list = nullptr;
  if (list_key == "qst_cmpl_ask")
    list = &phrases.qst_cmpl_ask;
  else if (list_key == "qst_cmpl_answ_yes")
    list = &phrases.qst_cmpl_answ_yes;
  else if (list_key == "qst_cmpl_answ_no")
    list = &phrases.qst_cmpl_answ_no;
  if (!list || list->Empty()) return "";
  // Each call draws anew from rand_upto and walks the list to that index; an unknown key or an
  // empty list gives an empty phrase.
  const int64_t index = rand_upto(list->Size() - 1);
  int64_t i = 0;
  for (list->Reset(); std::string* phrase = list->Next(); ++i)
    if (i == index) return *phrase;
  return "";
}
