// What an actor other than the hero fights and how: every few frames it scans for a visible enemy
// of another faction and for the attacker that hurt it most, keeps its target while it is in view,
// turns toward it, then fires or hunts it; without a target it goes back to its patrol. The moves
// that follow from the state are made by the actors' per-frame step.
#pragma once

#include <string>

#include "model/actors.h"

// The behaviour step of a living actor other than the hero, the last step of its update.
void RunActorBehaviour(const std::string& name, Actor& actor);

// The actor forgets its target (a hunter still makes for the last point it knew).
void DropActorTarget(Actor& actor);
