// The named event flags of the run: set by active objects and completed quests, tested by quest
// conditions, kept in the saved game.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct EventFlagsState {
  Map<int8_t> EventFlags;  // key: event name
};
// Owner: defs/event_flags
inline EventFlagsState event_flags;
