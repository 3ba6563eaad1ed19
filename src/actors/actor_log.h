// Log lines about an actor while the game runs: they name the scene line that placed the actor,
// where its author can mend it, rather than the scene's last line.
#pragma once

#include <string>

#include "model/actors.h"

void WriteActorLog(const Actor& actor, const std::string& message);
