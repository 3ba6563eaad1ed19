// The path an actor patrols, and its walk along it.
#pragma once

#include <cstdint>
#include <string>

struct Actor;

// Appends the points (file units: x,y,z each, the points separated by ";") to the actor's patrol
// path and starts it at the start index in the direction (+1 forward, -1 backward). Missing
// coordinates read as 0. A start index outside the path starts at the first point (logged).
void SetActorPatrolPoints(const std::string& actor, const std::string& points, int64_t start,
                          int64_t direction);

// One frame of the actor's patrol: a step toward its point, and on to the next once the body
// reaches it or gives it up, back and forth along the path; the body faces the point it walks to.
void Patrol(const std::string& name, Actor& actor);
