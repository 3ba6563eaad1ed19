// Walkers that make no way: a guard on its round or a hunter whose point it cannot reach (a prop in
// the way, a point the body never quite covers) goes on instead of standing there for good.
#pragma once

#include <string>

#include "model/actors.h"

// Where a patrolling actor walks this frame: its point, or after a second without way toward it,
// the next point of its round (the first time logged). Returns whether the point counts as
// reached.
bool PatrolPointGivenUp(const std::string& name, Actor& actor, int64_t index, float x, float y,
                        float z);

// Where a hunting actor walks this frame (world units): the hunt point, or after a second without
// way toward it, a second's steps to one side of it; after a second without way from there too,
// it gives up the chase (the first time logged) and false is returned.
bool HuntWay(const std::string& name, Actor& actor, float& x, float& z);

// A new point: the count of frames without way starts again.
void ForgetStall(Actor& actor);

// The point as the log writes it: file units, two decimals.
std::string FileUnitsText(float x, float y, float z);
