// Firing: an actor's ready weapon slots each fire one shot.
#pragma once

#include <cstdint>
#include <string>

void FireActorWeapons(const std::string& actor, int8_t aim_at_target);
