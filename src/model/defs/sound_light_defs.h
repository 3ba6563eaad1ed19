// The sounds the game plays by name, the hit sounds of each substance and the sounds of each
// collision type, and the three kinds of light type: temporary, dynamic (possibly flickering) and
// spot lights.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct SoundDef {
  std::string file;  // relative to the sound folder
  int64_t volume;    // percent
  float hear_dist;   // file units
};

struct SoundList {
  List<std::string> sounds;  // keys of SoundDefs, in file order
};

struct TempLightType {
  int64_t life_time;
  int64_t time_before_fade;
  Vec3 fade_color;  // subtracted every frame while fading
  Vec3 color;
  float range;
  float attenuation;
};

struct DinLightType {
  int64_t red, green, blue;
  int64_t flicker_period;  // 0: steady
  int64_t flicker_divisor;
  float range;
  float attenuation;
  int8_t shadows_off;
};

struct SpotLightType {
  int64_t red, green, blue;
  float range;
  float attenuation;
  float inner_angle;
  float outer_angle;
  Vec3 direction;
  int8_t shadows_off;
};

struct SoundLightDefsState {
  Map<SoundDef> SoundDefs;
  Map<SoundList> SubstanceHitSounds;
  Map<SoundList> CollideSoundTypes;
  Map<TempLightType> TempLightTypes;
  Map<DinLightType> DinLightTypes;
  Map<SpotLightType> SpotLightTypes;
};
// Owner: defs/sound_light_defs
inline SoundLightDefsState sound_light_defs;
