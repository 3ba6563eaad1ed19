// What an actor carries: items in its inventory list (matched by object type when added, by the
// object type's inventory name when counted or removed) and grenades in numbered slots. An empty
// actor name means the hero; an actor that does not exist carries nothing.
#pragma once

#include <cstdint>
#include <string>

#include "model/actors.h"

// The count of the first carried item whose object type has this inventory name; 0 when none.
int64_t GetActorInventoryCount(const std::string& inventory_name, const std::string& actor);
// Takes the count from the first carried item of the inventory name; an entry at 0 or below goes.
void RemoveActorInventoryItems(const std::string& inventory_name, int64_t count,
                               const std::string& actor);
// Adds the count to the entry of the object type, appending one when there is none. Not limited.
void AddActorInventoryItem(const std::string& item, int64_t count, const std::string& actor);
// One item of the object type is used up from the hero's first entry of it, which goes when none
// is left; false when the hero carries none.
bool UseHeroItem(const std::string& item);
// Adds grenades to every hero slot of the type, or opens a slot one above the highest; a slot
// holds 0 ... grenade_max_num (no upper limit when the configuration does not set it). The selected
// slot stays selected (an empty one is made for it).
void AddGrenades(const std::string& grenade_type, int64_t count);
// The hero's selected grenade slot, made empty when it is missing; nothing without a hero.
const GrenadeStock* SelectHeroGrenades();
// One grenade of the selected slot is thrown.
void TakeHeroGrenade();
