// Firing an actor's weapons: every ready weapon slot makes one shot with its aim, spread, damage
// and critical roll, and is left hotter and reloading.
#pragma once

#include <cstdint>
#include <string>

// Fires every ready weapon slot of the living actor once. With aim_at_target 1 the shots aim at
// the actor's target_entity, with 0 along the actor's heading and pitch. The hero spends the
// ammunition of its current weapon, one shot per firing slot.
void FireActorWeapons(const std::string& actor, int8_t aim_at_target);
