// Positional sound sources: sounds fixed at a point of the scene, heard near the hero only, each
// with its own copy of the sound. The scene load and the active objects make them; every few
// frames their volume and pan follow the hero, and those bound to an object sound while it is on
// or moving.
#pragma once

#include <cstdint>
#include <string>

#include "core/vec3.h"
#include "model/sound_sources.h"

// Appends a source of the configured sound at x, y, z in data units and returns its index. A hear
// distance of -1 takes the configured one. An unconfigured sound or a missing file is logged; the
// source then stays silent. condition: "" always, "act_object_state" while the object is on,
// "move_object_state" while its position programs run.
int64_t AddSoundSource(const std::string& sound, float x, float y, float z,
                       const std::string& condition, int8_t loop, float hear_distance,
                       const std::string& object);
// The source of that index, or nullptr.
SoundSource* SoundSourceAt(int64_t index);
// The source of that index, if there is one, is heard from the position (world units) from now
// on: a moving object carries its sound.
void MoveSoundSource(int64_t index, const Vec3& position);
// Every snd_update_max_cnt + 1 frames: starts, adjusts and stops each source by its distance to
// the hero, the hero's heading and its condition.
void UpdateSoundSources();
// The teardown's part: stops and frees every source's copy and forgets the sources.
void ClearSoundSources();
