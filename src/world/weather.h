// The weather of a scene: on a change of the clock hour one of the scene's weathers may start; it
// spawns its particle emitters, fades its ambient sound in, plays random sounds and dims a sun,
// and when its time is up it frees its emitters, fades the sound out and gives the sun back.
#pragma once

#include "model/environment.h"

// The start check, the running weather and the ending weather of this frame; after the suns and
// moons have their colours for the frame.
void UpdateWeather();
