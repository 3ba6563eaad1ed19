// Firing an actor's weapons: every ready weapon slot fires one shot.
#pragma once

#include <cstdint>
#include <string>

// Fires every ready weapon slot of the actor once: shots, their visuals, reload and heat. With
// aim_at_target 0 the shots leave along the muzzles.
void FireActorWeapons(const std::string& actor, int8_t aim_at_target);
