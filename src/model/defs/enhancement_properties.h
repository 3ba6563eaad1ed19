// Enhancement properties: what the player can buy for the hero droid with artefacts, each with an
// icon and up to nine levels of a bonus and its price. Elements 1 to 12 hold the file's properties
// in file order; element 0 is never used.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"

inline constexpr int64_t kEnhancementPropertyMax = 12;
inline constexpr int64_t kEnhancementLevelMax = 9;

struct EnhancementPropertyLevel {
  float value;    // the bonus of the level
  int64_t price;  // in artefacts
};

struct EnhancementProperty {
  std::string name;  // the key of the bought level in EnhancementLevels
  int64_t sprite;    // icon sprite; -1 when its file cannot be loaded
  int64_t level_count;
  // Indexed by the level number, 1 to 9; element 0 is never used, so a level number of 0 reads
  // an empty level.
  std::array<EnhancementPropertyLevel, kEnhancementLevelMax + 1> levels;
};

struct EnhancementPropertiesState {
  FixedArray<EnhancementProperty> EnhancementProperties{kEnhancementPropertyMax + 1};
};
// Owner: defs/enhancement_properties
inline EnhancementPropertiesState enhancement_properties;
