#include "world/weather.h"

#include <string>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/day_orbit_lights.h"
#include "model/defs/weather_types.h"
#include "model/resource_cache.h"
#include "platform/engine.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "scene/particles.h"
#include "services/sound_playback.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr float kFadeInStep = 0.65f;
constexpr float kFadeOutStep = 0.5f;

// The current weather's type. The scene load accepts only configured names; any other reads as a
// type without emitters, sounds or dimming.
const WeatherType& CurrentType() {
  static const WeatherType none{};
  const WeatherType* type = weather_types.WeatherTypes.Find(environment.weather_state.name);
  return type ? *type : none;
}

// The sun or moon the weather dims; null when the scene has none of that name, and then no light
// is dimmed or given back.
const DayOrbitLight* DimmedBody() {
  return day_orbit_lights.DayOrbitLights.Find(environment.weather_state.light);
}

int64_t PackChannels(const std::array<int64_t, 3>& c) {
  return PackClampedColour(c[0], c[1], c[2]);
}

void SetDimmedColour() {
  const DayOrbitLight* body = DimmedBody();
  if (body) SetLightColor(body->light, 0, PackChannels(environment.weather_state.dimmed_colour));
}

// The platform sound of the ambient sound while it is loaded, else 0.
int64_t LoadedAmbientSound() {
  const std::string& name = environment.weather_state.sound;
  if (name.empty()) return 0;
  const LoadedSound* loaded = resource_cache.LoadedSounds.Find(name);
  return loaded && sound_exists(loaded->sound) ? loaded->sound : 0;
}

template <class T>
const T* PickUniform(const List<T>& list) {
  if (list.Empty()) return nullptr;
  int64_t n = rand_upto(list.Size() - 1);
  for (const T& item : list)
    if (n-- == 0) return &item;
  return nullptr;
}

int64_t CurrentClockHour() {
  const int64_t seconds = RoundHalfEven(environment.world_time) % kSecondsPerDay;
  return (seconds < 0 ? seconds + kSecondsPerDay : seconds) / 3600;
}

void StartWeather() {
  WeatherState& w = environment.weather_state;
  w.state = 1;
  const int64_t count = CountFields(w.names, ",");
  w.name = TextField(w.names, rand_upto(count - 1) + 1, ",");
  const WeatherType& type = CurrentType();
  w.sound_countdown = rand_upto(type.rnd_sound_interval);
  const DayOrbitLight* body = DimmedBody();
  w.dimmed_colour = body ? body->colour : std::array<int64_t, 3>{};
  w.countdown = rand_between(type.time_min, type.time_max);
  // Each weather fades in its own sound: the one chosen at load may not be this one's.
  w.sound = type.ambient_sound;
  w.volume = 0.0f;
  w.target_volume = GetNamedSoundVolume(w.sound);
  if (!w.sound.empty()) PlayNamedMusic(w.sound, 1);
  w.emitters.Clear();
  for (const std::string& line : type.emitters) {
    const int64_t emitter = SpawnParticleEffect("any", Field(line, 1), FloatField(line, 2),
                                                FloatField(line, 3), FloatField(line, 4), -1, 1);
    if (emitter != 0) w.emitters.Append() = emitter;
  }
}

void CheckWeatherStart() {
  EnvironmentState& e = environment;
  WeatherState& w = e.weather_state;
  e.clock_hour = CurrentClockHour();
  if (e.clock_hour == w.hour) return;
  w.hour = e.clock_hour;
  // A chance of 0 or less never starts one (the roll alone would pass 1 time in 101 at 0).
  if (w.chance > 0 && RollChance(w.chance) == 1) StartWeather();
}

void FreeWeatherEmitters() {
  List<int64_t>& emitters = environment.weather_state.emitters;
  for (emitters.Reset(); const int64_t* emitter = emitters.Next();)
    if (IsParticleEmitter(*emitter)) FreeParticleEmitter(*emitter);
}

void RunWeather() {
  WeatherState& w = environment.weather_state;
  const WeatherType& type = CurrentType();
  --w.countdown;
  --w.sound_countdown;
  const int64_t packed = PackChannels(w.dimmed_colour);
  if (const int64_t sound = LoadedAmbientSound();
      sound != 0 && w.volume < static_cast<float>(w.target_volume)) {
    w.volume += kFadeInStep;
    sound_set_volume(sound, RoundToInt(w.volume));
  }
  if (w.sound_countdown < 0) {
    if (const std::string* name = PickUniform(type.rnd_sounds)) {
      PlayNamedSound(*name, 0);
      w.sound_countdown = rand_upto(type.rnd_sound_interval);
    }
  }
  if (w.countdown < 1) {
    FreeWeatherEmitters();
    w.state = 2;
  }
  // A light that was black when the weather began is left alone.
  if (packed == 0) return;
  // The packed values compare as numbers: blue decides first, and all channels step together.
  if (packed > type.light_dicrease)
    for (int64_t& c : w.dimmed_colour) c = c > 0 ? c - 1 : 0;
  SetDimmedColour();
}

// Without an ambient sound that plays there is no volume to fade: only the light is given back.
void EndWeather() {
  WeatherState& w = environment.weather_state;
  const int64_t sound = LoadedAmbientSound();
  if (sound != 0) w.volume -= kFadeOutStep;
  const int64_t packed = PackChannels(w.dimmed_colour);
  const DayOrbitLight* body = DimmedBody();
  const int64_t day = body ? PackChannels(body->colour) : 0;
  bool given_back = true;
  if (packed != 0 && packed < day) {
    for (int64_t& c : w.dimmed_colour) c = c < 255 ? c + 1 : 255;
    SetDimmedColour();
    given_back = false;
  }
  if ((sound == 0 || w.volume < 1.0f) && given_back) {
    if (sound != 0) sound_stop(sound);
    w.state = 0;
  } else if (sound != 0) {
    sound_set_volume(sound, RoundToInt(w.volume));
  }
}

}  // namespace

void UpdateWeather() {
  WeatherState& w = environment.weather_state;
  if (w.state == 0 && !w.name.empty()) CheckWeatherStart();
  if (w.state == 1) RunWeather();
  if (w.state == 2) EndWeather();
}
