// The path an actor patrols.
#pragma once

#include <cstdint>
#include <string>

// Appends the points (file units: x,y,z each, the points separated by ";") to the actor's patrol
// path and starts it at the start index in the direction (+1 forward, -1 backward). Missing
// coordinates read as 0. A start index outside the path starts at the first point (logged).
void SetActorPatrolPoints(const std::string& actor, const std::string& points, int64_t start,
                          int64_t direction);
