// Activation commands that switch: the target's movement programs, the target itself with a
// sound where it stands, and the objects linked to it.
#pragma once

#include "model/active_objects.h"
#include "model/defs/act_types.h"

// Starts the target's movement when it rests, stops it when it runs; the linked objects are
// switched on unless the follow-up switches them itself.
void MoveActivatedObject(ActiveObject& target, const ActType& act);
// As MoveActivatedObject, then every linked object on, then ToggleAndPassToLinks.
void MoveAndSwitchLinks(ActiveObject& target, const ActType& act);
// Toggles the target and passes its new state to its links and to their links.
void ToggleAndPassToLinks(ActiveObject& target, const ActType& act);
// Toggles the target and toggles each linked object.
void ToggleAndSwitchLinks(ActiveObject& target, const ActType& act);
// Toggles the target through its act type's action (texture change, particles).
void ToggleByAction(ActiveObject& target);
