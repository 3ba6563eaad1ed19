// The scene lines that place effects: particle emitters and sources, effect areas, billboard planes
// and billboard effects, water planes and fog groups.
#pragma once

#include <string>

void AddSceneParticleEmitter(const std::string& value);  // particle_emitter: script, x, y, z, name
// particle_effect: script, x, y, z, period, sound, name.
void AddSceneParticleSource(const std::string& value);
// effect_area: x, y, z, spread x, y, z, interval, particle frames, particle scripts (";").
void AddSceneEffectArea(const std::string& value);
// The scene teardown's part: the effect areas go.
void ClearEffectAreas();
// billboard_plane: texture, width, height, x, y, z, blend word.
void AddSceneBillboardPlane(const std::string& value);
// sfx_bilboard: effect name, billboard type, x, y, z.
void AddSceneSfxBillboard(const std::string& value);
// water_plane: type, x, y, z, material, texture repeat, scale, alpha, scroll u, scroll v.
void AddSceneWaterPlane(const std::string& value);
void AddSceneFogGroup(const std::string& value);  // fog_group: type, x, y, z
// fog_group_area: type, count, x, y, z, spread x, y, z.
void AddSceneFogGroupArea(const std::string& value);
