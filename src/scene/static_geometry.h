// Two closing steps of a scene load: the fixed scrolling of scrolling materials, and the static
// geometry batch that draws the scene's static objects as one when the engine configuration asks
// for it.
#pragma once

#include <cstdint>

// The batch number of every scene.
inline constexpr int64_t kSceneStaticGeometry = 1;

// Starts the engine's scrolling of every "scroll" material effect.
void StartMaterialScrolling();
// With stat_geometry_use 1: merges the static placed objects into batch 1 and hides their own
// entities. A sub-object joins only when its parent did, at its own place, turn and size.
void BuildSceneStaticGeometry();
// The teardown's part: the previous scene's batch goes before the next one is built.
void FreeSceneStaticGeometry();
