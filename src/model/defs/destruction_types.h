// Destruction types: the particles, sound, flash, explosion and debris that appear where a
// destructible prop breaks or an actor dies.
#pragma once

#include <string>

#include "core/containers.h"

// Every text is stored lower-cased.
struct DestructionType {
  List<std::string> particle;  // particle script, optionally "|rnd_dir"
  std::string sound;
  std::string act;           // comma fields; 3 and 4: explosion damage and radius (file units)
  std::string temp_light;    // TempLightType name; empty or "none": none
  std::string pieces_group;  // PiecesGroup name; empty or "none": none
};

struct DestructionTypesState {
  Map<DestructionType> DestructionTypes;
};
// Owner: defs/destruction_types
inline DestructionTypesState destruction_types;
