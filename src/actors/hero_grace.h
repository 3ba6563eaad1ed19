// The hero's grace after a respawn: whoever aimed at him forgets him, and no actor or turret takes
// him for its target again while he stays where he came back and holds his fire, so that a player
// who does nothing is not killed again and again at the start.
#pragma once

#include "model/actors.h"

// At the respawn: the targets on the hero are dropped, the damage he did is forgiven, and the
// grace begins.
void BeginHeroGrace();
// Once a frame: the grace holds until the hero, back at the start, steps away from it.
void UpdateHeroGrace();
// The hero's fire or a grenade ends the grace.
void EndHeroGrace();
// Whether the actor is the hero under his grace: the actors and turrets do not see him.
bool IsHeroInGrace(const Actor& actor);
