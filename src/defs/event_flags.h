// The named event flags of the run: active objects, completed quests, the town data and the saved
// game set them; quest conditions test them; the saved game lists them in map order.
#pragma once

#include <cstdint>
#include <string>

#include "model/event_flags.h"

void SetEventFlag(const std::string& name, int8_t value);
// The flag's value. A name never set is recorded as 0 by its first test, so the saved game lists
// every flag a condition has asked for.
int8_t TestEventFlag(const std::string& name);
