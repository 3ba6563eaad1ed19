// The reader of the random phrases, data\town\rnd_phrases.dat.
#pragma once

#include "model/defs/random_phrases.h"

inline constexpr const char* kRandomPhrasesFile = "data\\town\\rnd_phrases.dat";

void LoadRandomPhrases();
