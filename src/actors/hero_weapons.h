// The hero's weapons beyond its actor's slots: the four it owns (the gun of each, its rounds), the
// one in hand, and the rest of the fire button after a click that closed a window or a menu.
#pragma once

#include <cstdint>
#include <string>

// The slot (1 ... 4) holds the gun from now on.
void GiveHeroGun(int64_t slot, const std::string& gun);
// Adds the rounds to the slot's; an unlimited slot (-1) stays unlimited.
void AddHeroRounds(int64_t slot, int64_t rounds);
// The slot becomes the one in hand, its gun and ammunition going into the hero's first gun slot.
void TakeHeroWeapon(int64_t slot, const std::string& gun, const std::string& ammo);

// The fire button does nothing for the frames: the click that closed a window must not fire.
void HoldHeroFire(int64_t frames);
// Once a frame from the hero's fire step: the rest runs down by one; true while it lasts.
bool RunDownHeroFireHold();
