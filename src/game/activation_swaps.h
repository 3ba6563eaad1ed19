// Activation commands that replace or move objects: a new object of another type in the target's
// place, another object moved into the target's place, or two objects swapping places.
#pragma once

#include "model/active_objects.h"
#include "model/defs/act_types.h"

// Destroys the target and builds an object of the type field 2 of turn_on_act names where it
// stood; a type with an act type becomes an active object. An unknown type changes nothing.
void SwitchObjectType(ActiveObject& target, const ActType& act);
// Destroys the target and moves the object field 2 of turn_on_act names into its place.
void ExchangeObjects(ActiveObject& target, const ActType& act);
// The target and the object field 2 of turn_on_act names swap places; the other one is switched
// on without its action. A missing object changes nothing.
void SwapObjectPlaces(ActiveObject& target, const ActType& act);
