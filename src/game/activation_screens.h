// Activation commands that open a screen or talk: the enhancement station, the save terminal and
// a townsperson's dialogue.
#pragma once

#include "model/active_objects.h"
#include "model/defs/act_types.h"

// Switches the station on and opens the enhancement screen, holding the hero at the station's
// point.
void OpenEnhancementStation(ActiveObject& target, const ActType& act);
// Saves the game and says whether it worked.
void SaveAtTerminal(const ActType& act);
// Addresses the townsperson whose entity the target is, holding the hero where it stands; an
// object that is nobody does nothing.
void TalkToTownsperson(const ActiveObject& target);
