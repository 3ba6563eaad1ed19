/*
 * Defines the global holder of the run's named event flags.
 */
#include "model/event_flags.h"

EventFlagsState event_flags;
