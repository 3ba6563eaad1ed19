// Picking up with the activation key: guns, ammunition, grenade boxes and items go to the hero
// (or, in town, to the town inventory) and the picked object is destroyed. The item rules decide
// where one item goes; containers use them too.
#pragma once

#include <cstdint>
#include <string>

#include "model/active_objects.h"
#include "model/defs/act_types.h"

void PickUpGun(ActiveObject& target, const ActType& act);
void PickUpAmmunition(ActiveObject& target, const ActType& act);
void PickUpGrenades(ActiveObject& target, const ActType& act);
void PickUpItem(ActiveObject& target, const ActType& act);
void PickUpTownItem(ActiveObject& target, const ActType& act);

// Where count items of the object type go: a gun or ammunition box into its weapon slot, a
// grenade box into the grenade slots, an artefact to the hero's artefacts, anything else into the
// hero's inventory.
void ApplyItemRules(const std::string& object_type, int64_t count);
// The icon of the object type rises over the HUD when it has one.
void RaiseItemIcon(const std::string& object_type);
