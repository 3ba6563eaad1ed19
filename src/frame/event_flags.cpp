/*
 * Holds the one definition of the shared event_flags state.
 */
#include "frame/event_flags.h"

EventFlagsState event_flags;
