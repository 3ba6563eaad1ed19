// Dialogues put together at run time, one page each: nothing to say, the question whether a quest
// is done, the jeep repair and the jeep recharge; and the completion page of a quest's own
// dialogue. Each sets dialog_kind, so that the dialogue outcome knows what "yes" means, renders
// the page and opens the window "dialog".
#pragma once

#include <string>

void OpenNothingToSayDialog();
// Asks about dialog_quest; the yes answer is there only while the quest is complete.
void OpenQuestCompletionAskDialog();
// The completion page of dialog_quest's own dialogue.
void OpenQuestCompletionOkDialog();
// The yes answer is there only while the credits cover the cost and there is something to do.
void OpenJeepRepairDialog();
void OpenJeepRechargeDialog();
// A phrase of the list "qst_cmpl_ask", "qst_cmpl_answ_yes" or "qst_cmpl_answ_no", each with the
// same chance; "" for another key or an empty list.
std::string ChooseQuestCompletionPhrase(const std::string& list_key);
