// The procedures of the actors that the rest of the game calls: creation, lights, patrol path,
// weapon slots, inventory and grenades, damage, death and removal.
#pragma once

#include "actors/actor_creation.h"
#include "actors/actor_damage.h"
#include "actors/actor_death.h"
#include "actors/actor_inventory.h"
#include "actors/actor_lights.h"
#include "actors/patrol_points.h"
#include "actors/weapon_slots.h"
#include "model/actors.h"
