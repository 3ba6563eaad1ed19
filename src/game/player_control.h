// The movement conventions that the player's control of every scene type shares (mouse look,
// battle camera, hero control). Control only writes the hero movement record; the actor update
// turns it into motion later in the same frame.
#pragma once

#include <cstdint>

// The main camera's yaw rounded to whole degrees, not wrapped.
int64_t MainCameraYawWhole();
// hero_pitch into [-limit, +limit].
void LimitHeroPitch(int64_t limit);
// hero_speed grows by the step and is held at hero_speed_limit.
void SpeedUpHero(float step);
// Adds a step at the heading to this frame's horizontal movement.
void MoveHero(float heading, float distance);
// A key that drives straight on: its code and state, the speed grown by actor_cam_speed_delta and
// a step at the heading of scale x the speed x hero_speed_factor.
void DriveHero(int8_t code, int64_t state, float heading, float scale);
// The rise and sink keys: state 1 and a vertical step, sprinting climbing faster and sinking
// slower; factor multiplies the whole step.
void RiseHero(float factor);
void SinkHero(float factor);
