// Positional sound sources: a sound fixed at a point of the scene, heard near the hero only, each
// with its own copy of the sound. The scene load makes them; the frame sets their volume and pan.
#pragma once

#include <cstdint>
#include <string>

#include "model/sound_sources.h"

// Appends a source of the configured sound at x, y, z in data units and returns its index. A hear
// distance of -1 takes the configured one. An unconfigured sound or a missing file is logged; the
// source then stays silent.
int64_t AddSoundSource(const std::string& sound, float x, float y, float z,
                       const std::string& condition, int8_t loop, float hear_distance,
                       const std::string& object);
// The teardown's part: stops and frees every source's copy and forgets the sources.
void ClearSoundSources();
