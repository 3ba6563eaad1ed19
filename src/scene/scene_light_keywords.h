// The scene lines that light the scene: lights of dynamic light types, point, directional and spot
// lights given in full, the ambient colour and the distance fog.
#pragma once

#include <string>

void AddSceneDinLight(const std::string& value);  // din_light: light type, x, y, z
// light_point: x, y, z, r, g, b, range, strength, no-shadows.
void AddScenePointLight(const std::string& value);
// light_directional: x, y, z, r, g, b, look x, y, z, no-shadows; on the scene's reserved sun light.
void SetSceneDirectionalLight(const std::string& value);
// light_spot: x, y, z, r, g, b, range, strength, inner and outer angle, dx, dy, dz, no-shadows.
void AddSceneSpotLight(const std::string& value);
void SetSceneAmbientColour(const std::string& value);  // ambient_color: r, g, b
void SetSceneFog(const std::string& value);            // fog: r, g, b, density, start, end
