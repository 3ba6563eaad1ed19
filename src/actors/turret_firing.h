// How a turret fires: a shot like an actor's toward its target, or, for grenade ammunition, a
// thrown grenade that becomes an active object and goes off at its first contact.
#pragma once

#include <string>

// One shot of the turret at its target from its gun point, when it has a gun and its reload is 0.
void FireTurretShot(const std::string& name);
// One grenade of the turret, thrown from its gun point toward its grenade point, when it has a gun
// and its reload is 0.
void ThrowTurretGrenade(const std::string& name);
