// The floating-text layer: the screen point of every floating text (damage numbers over turrets),
// worked out from its world position and the hero's place and heading; the texts then drift, fade
// and run out there.
#pragma once

#include "model/floating_texts.h"

// One of the 2D layers, once a frame in every scene type.
void DrawFloatingTextLayer();
// The screen point of a text's world position, as the layer works it out.
void FloatingTextScreenPosition(const FloatingText& text, float& x, float& y);
