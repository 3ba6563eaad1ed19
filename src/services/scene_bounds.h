// The scene's extent as its static bodies make it: the safety nets that keep the hero and the
// actors in the scene measure by it.
#pragma once

#include <cstdint>

// False while the scene has no static body to measure it by.
bool SceneHasBounds();

// The height (world units) below which a body has fallen out of the scene: the lowest static body
// less a margin, or without static bodies the hero start's height less the margin.
float SceneFallLevel();

// Whether a point (world units) lies within the box around the scene's static bodies, widened by
// a margin; in a scene without bounds, whether its numbers are finite.
bool InsideSceneBounds(float x, float y, float z);

// Whether something of the scene lies below the point (world units) above the fall level, the
// body's own shape aside; in a scene without bounds, true.
bool OverSceneGround(int64_t body, float x, float y, float z);
