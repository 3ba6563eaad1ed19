/*
 * Advances the day once per frame through UpdateEnvironment, which always runs in this order. The
 * clock turns the day angle and world time. Fog and sky colours follow the daylight level. Each
 * day-orbit light gets its level, colour, place and visibility, and at most one of them drives the
 * world shadows. Then the weather updates. All steps share the environment state. ApplyRoomShadows
 * sets a room's shadow mode, which decides whether any light drives shadows.
 */
#include "world/environment.h"

#include <cmath>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "defs/engine_config.h"
#include "model/data_model.h"
#include "model/day_orbit_lights.h"
#include "model/rooms.h"
#include "model/scene_settings.h"
#include "platform/engine.h"
#include "scene/day_orbit_lights.h"
#include "world/weather.h"

namespace {

// Past 359 the angle starts the day again at exactly 0. A speed above that would leave it at 0
// for good, so such a speed turns the clock by whole turns less.
void AdvanceClock() {
  EnvironmentState& e = environment;
  const float speed = engine_config.env_time_speed;
  e.day_angle += speed;
  // Speed 2 at 359.5 reaches 361.5 and restarts at 0; speed 400 from 0 reaches 400 and wraps to
  // 40.
  if (e.day_angle > 359.0f) e.day_angle = speed > 359.0f ? std::fmod(e.day_angle, 360.0f) : 0.0f;
  // Each 15 degrees is one hour in seconds from 6:00: angle 0 gives 21600 and angle 90 gives
  // 43200.
  e.world_time = (e.day_angle / 15.0f + 6.0f) * 3600.0f;
}

// daylight x rate, then held at the maximum, then at the minimum.
float DayColourChannel(float rate, int64_t max, int64_t min) {
  // Daylight 45 at rate 2 gives 90; a max of 80 cuts it to 80. The minimum is applied last, so it
  // wins when it exceeds the max.
  float c = environment.daylight * rate;
  if (c > static_cast<float>(max)) c = static_cast<float>(max);
  if (c < static_cast<float>(min)) c = static_cast<float>(min);
  return c;
}

int64_t PackRounded(float r, float g, float b) {
  return PackClampedColour(RoundHalfEven(r), RoundHalfEven(g), RoundHalfEven(b));
}

// Only by day: from 180 on the fog and the sky keep the evening's colours.
void UpdateFogAndSky() {
  EnvironmentState& e = environment;
  if (e.day_angle >= 180.0f) return;
  // Angle 120 gives daylight 60; at exactly 0 or 90 neither branch runs and the last daylight
  // stays.
  if (e.day_angle > 0.0f && e.day_angle < 90.0f) e.daylight = e.day_angle;
  if (e.day_angle > 90.0f) e.daylight = 180.0f - e.day_angle;
  if (scene_settings.fog_on == 1) {
    e.fog_color_r = DayColourChannel(e.env_fog_rate_r, e.env_fog_max_r, e.env_fog_min_r);
    e.fog_color_g = DayColourChannel(e.env_fog_rate_g, e.env_fog_max_g, e.env_fog_min_g);
    e.fog_color_b = DayColourChannel(e.env_fog_rate_b, e.env_fog_max_b, e.env_fog_min_b);
    Fog(PackRounded(e.fog_color_r, e.fog_color_g, e.fog_color_b), e.env_fog_density,
        e.env_fog_start, e.env_fog_end);
  }
  if (scene_settings.sky_color_on == 1) {
    e.sky_color_r =
        DayColourChannel(e.env_back_color_rate_r, e.env_back_color_max_r, e.env_back_color_min_r);
    e.sky_color_g =
        DayColourChannel(e.env_back_color_rate_g, e.env_back_color_max_g, e.env_back_color_min_g);
    e.sky_color_b =
        DayColourChannel(e.env_back_color_rate_b, e.env_back_color_max_b, e.env_back_color_min_b);
    CameraBackColor(number_pools.main_camera_number,
                    PackRounded(e.sky_color_r, e.sky_color_g, e.sky_color_b));
  }
}

// Rises to noon, falls to dusk and is negative at night; at exactly 0 or 90 the last level stays.
void UpdateLevel(float a, float factor, float& level) {
  // Angle 200 with factor 1 gives -20, a negative night level.
  if (a > 0.0f && a < 90.0f) level = a * factor;
  if (a > 90.0f) level = (180.0f - a) * factor;
}

// The shadows are lightest at noon and darkest at sunrise and sunset.
void UpdateShadows(float a) {
  EnvironmentState& e = environment;
  ShadowState& shadow = e.shadow_state;
  const float rate = world_values.shadow_color_rate;
  // Angle 30 gives 150 times the rate, and angle 120 gives 120 times it. Exactly 0 or 90 keeps the
  // last level.
  if (a > 90.0f) e.shadow_level = a * rate;
  if (a > 0.0f && a < 90.0f) e.shadow_level = (180.0f - a) * rate;
  for (int i = 0; i < 3; ++i) {
    float c = e.shadow_level * shadow.shadow_colour_rate[i];
    if (c > static_cast<float>(shadow.shadow_max_colour[i]))
      c = static_cast<float>(shadow.shadow_max_colour[i]);
    // Each channel is held between 0 and its maximum before packing.
    if (c < 0.0f) c = 0.0f;
    shadow.shadow_colour[i] = c;
  }
  WorldShadows4(
      shadow.mode, static_cast<float>(shadow.far_distance),
      PackRounded(shadow.shadow_colour[0], shadow.shadow_colour[1], shadow.shadow_colour[2]),
      shadow.texture_size);
}

void UpdateDayOrbitLight(DayOrbitLight& body, bool drives_shadows) {
  EnvironmentState& e = environment;
  const float a = DayOrbitAngle(body, e.day_angle);
  UpdateLevel(a, engine_config.env_daycolor_bust, e.light_level);
  ColourDayOrbitLight(body, e.light_level);
  PlaceDayOrbitLight(body, e.day_angle);
  // Visibility follows the angle only while the hero is outdoors; indoors the light keeps whatever
  // it had.
  if (rooms.hero_outdoors == 1) HideLight(body.light, a > 0.0f && a < 180.0f ? 0 : 1);
  if (body.entity > 0 && IsEntity(body.entity))
    RotateEntity2(body.entity, body.entity_rotation[0], body.entity_rotation[1],
                  body.entity_rotation[2], kSpaceOffset);
  if (drives_shadows) UpdateShadows(a);
}

void UpdateDayOrbitLights() {
  Map<DayOrbitLight>& bodies = day_orbit_lights.DayOrbitLights;
  const ShadowState& shadow = environment.shadow_state;
  for (bodies.Reset(); DayOrbitLight* body = bodies.Next();)
    UpdateDayOrbitLight(*body, shadow.mode != 0 && bodies.CurrentKey() == shadow.shadow_light);
}

}  // namespace

void UpdateEnvironment() {
  AdvanceClock();
  UpdateFogAndSky();
  UpdateDayOrbitLights();
  UpdateWeather();
}

void ApplyRoomShadows(const Room& room) {
  // World shadows are re-applied only when the room's mode differs from the configured one.
  if (room.shadow_mode != engine_config.shadow_mode) {
    WorldShadows4(room.shadow_mode, static_cast<float>(room.shadow_range), room.shadow_colour,
                  room.shadow_tex_size);
    ReplaceShadowMode(room.shadow_mode);
  }
  // This is set whatever the mode, and it is the value the day-orbit lights check before driving
  // shadows.
  environment.shadow_state.mode = room.env_shadow;
}
