// Positional sound sources: sounds fixed at a point of the scene, each with its own copy of the
// sound so that its volume and pan can follow the hero alone.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct SoundSource {
  std::string sound;  // key of the source's own copy in LoadedSounds: name + source counter
  Vec3 position;      // world units
  float volume;
  float current_volume;
  int8_t playing;
  std::string condition;  // "", "act_object_state" or "move_object_state"
  float hear_dist;        // world units
  int8_t loop;
  int8_t played;
  std::string object;  // linked active object; empty = none
};

struct SoundSourcesState {
  List<SoundSource> SoundSources;      // index = order of creation
  int64_t sound_source_counter = 0;    // never reset during a run
  int64_t sound_update_countdown = 0;  // frames to the next update of the sources
};
// Owner: world/sound_sources
inline SoundSourcesState sound_sources;
