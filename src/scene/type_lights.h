// Lights made from the light types: dynamic point lights that may flicker (lit objects, scene
// din_light lines, billboard effects), temporary lights that flash up and fade (hits, explosions,
// wrecks) and spot lights. The flickering and fading run in the frame.
#pragma once

#include <cstdint>
#include <string>

#include "model/scene_lights.h"

// A point light of the dynamic light type at x, y, z in data units, with its FlickerLight record.
// The light number, or 0 when the type is not configured (logged).
int64_t CreateFlickerLight(const std::string& type_name, float x, float y, float z);
// A temporary light at x, y, z in world units from the temporary-light pool, shown after
// start_delay frames. A type that is not configured is logged and makes nothing.
void SpawnTempLight(const std::string& type_name, float x, float y, float z, int64_t start_delay);
// A spot light of the type at the origin, for its owner to move. The light number, or 0 when the
// type is not configured (logged).
int64_t CreateSpotLight(const std::string& type_name);

// Frees a light its owner made from a light type, and forgets its flicker record; 0 or a number
// that is no light is left alone.
void FreeTypeLight(int64_t light);
// The scene teardown's part, once the lights are freed: the flicker and temporary light records
// go.
void ClearTypeLights();
