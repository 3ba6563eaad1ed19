/*
 * Stores and reads named byte flags in the shared event-flag map; either call adds a missing name.
 */
#include "defs/event_flags.h"

void SetEventFlag(const std::string& name, int8_t value) {
  event_flags.EventFlags.FindOrAdd(name) = value;
}

int8_t TestEventFlag(const std::string& name) { return event_flags.EventFlags.FindOrAdd(name); }
