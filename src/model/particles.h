// Particle effects started at once (kept until their frames run out or their owner frees them) and
// particle sources re-fired by the frame, each under a name so that others can move or free it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct ParticleEffect {
  int64_t emitter;
  std::string script;
  Vec3 position;
  int64_t frames_left;  // -1: until its owner frees it
};

struct ParticleSource {
  int64_t emitter;  // reserved: the frame builds the emitter under it at each firing
  std::string script;
  Vec3 position;
  int64_t period;     // frames between two firings
  int64_t countdown;  // 0 at creation: the first firing comes at once
  std::string sound;  // "" or "none": silent
};

struct ParticlesState {
  Map<ParticleEffect> ParticleEffects;  // key: the effect name
  Map<ParticleSource> ParticleSources;  // key: the source name
  // The running number of "any" names, 1 ... 2000; it runs for the whole program run and is
  // shared with the shot visuals.
  int64_t effect_name_counter = 0;
  // The scripts the resources were found not to hold, reported once each a scene.
  Map<int8_t> MissingScripts;
  // What a new name or emitter number is looked up in rather than trying each in turn: per prefix
  // of the running names the numbers 1 ... 2000 whose names may be free (made at the prefix's first
  // use), the emitter numbers that may be free (made when not known), and the numbers the sources
  // hold. A number found taken leaves its set; freeing a name or an emitter puts it back.
  std::map<std::string, std::set<int64_t>> free_name_numbers;
  std::set<int64_t> free_emitter_numbers;
  bool emitter_numbers_known = false;
  std::set<int64_t> source_emitters;
};
// Owner: scene/particles, world/particles
inline ParticlesState particles;
