// The procedures of the actors: making an actor from its type, its lights, weapon visuals and the
// hero's grenades.
#pragma once

#include <cstdint>
#include <string>

#include "model/actors.h"

// Creates the actor of that name from its type, at x, y, z in file units, turned to the angles.
// The hero takes the main camera and its type's full life; any other actor its life × life_rate.
void CreateActor(const std::string& name, const std::string& actor_type, const std::string& faction,
                 float x, float y, float z, float pitch, float yaw, float roll);
// Creates an engine light of the kind at the actor and adds it to the actor's lights. Colours are
// packed RGB; a specular colour of 0 leaves the light's own.
void AttachActorLight(const std::string& actor, const std::string& kind, int64_t colour,
                      float range, float attenuation, int64_t specular, int8_t shadows_off);
// Puts the ammunition into weapon slot 0 ... 2 of the actor.
void CreateWeaponSlotVisuals(const std::string& actor, int64_t slot, const std::string& ammo);
// Adds grenades to the hero's stock of the type, or opens a stock one slot above the highest used.
// A stock holds 0 ... grenade_max_num; the selected slot stays.
void AddGrenades(const std::string& grenade_type, int64_t count);
