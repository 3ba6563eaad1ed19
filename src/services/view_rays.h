// The rays that go out from the hero's view: where a ray of a given reach ends (the catch ray that
// finds what Space or the gravity catcher would take, the aim ray that marks turrets), and where on
// the screen that ray is seen, so that the cross-hairs and prompts stand where the rays go.
#pragma once

#include <cstdint>

// The aim ray's reach, in world units.
inline constexpr float kAimRayDistance = 120.0f;

// Moves x, y, z (the ray's start) to the end of a ray along yaw and pitch (degrees, up positive)
// over distance, lowered further by the pitch over the actor type's factor ang_kf: the ray runs
// its full length ahead whatever the pitch, so looking down bends it back toward the level.
void ViewRayEnd(float& x, float& y, float& z, float yaw, float pitch, float distance, float ang_kf);

// Pixels below the screen's centre (negative: above it) at which a ray of that reach and factor,
// cast from the camera at the pitch, is seen through a camera of that vertical field of view on a
// screen of that height. A field of view outside 1 ... 179 degrees or a factor of 0 gives 0.
float ViewRayScreenDrop(float pitch, float distance, float ang_kf, float fov_degrees,
                        int64_t screen_height);
