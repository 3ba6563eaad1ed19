// The hero's enhancements: the levels of its properties bought with artefacts at an enhancement
// station, and the bonus each adds to the hero's guns, defences, life and energy.
#pragma once

#include <cstdint>

#include "model/defs/enhancement_properties.h"
#include "model/enhancements.h"

// What the bought levels of a property add, 0 for a property never bought.
float EnhancementBonus(const char* property);
// The level bought of the property, 0 before the first.
int64_t BoughtEnhancementLevel(const EnhancementProperty& property);
// The hero buys the property's next level when there is one and its artefacts pay the price;
// true when bought.
bool BuyEnhancementLevel(const EnhancementProperty& property);
