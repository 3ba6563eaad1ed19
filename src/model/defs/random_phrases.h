// The random phrases of the quest-completion dialogue: the question whether the hero has done the
// task and the hero's two answers; one phrase of a list is picked at random.
#pragma once

#include <string>

#include "core/containers.h"

struct QuestCompletionPhrases {
  List<std::string> qst_cmpl_ask;
  List<std::string> qst_cmpl_answ_no;
  List<std::string> qst_cmpl_answ_yes;
};

struct RandomPhrasesState {
  QuestCompletionPhrases quest_completion_phrases;
};
// Owner: defs/random_phrases
inline RandomPhrasesState random_phrases;
