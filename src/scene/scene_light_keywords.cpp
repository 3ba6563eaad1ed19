/*
 * Turns the lighting lines of a scene file into engine lights. Each keyword first checks its line
 * with CheckSceneLine, and where it places something also with CheckSceneMeasures, and builds
 * nothing when either refuses. Places given in file units are multiplied by the world scale before
 * they reach the engine, but the directional light's place and look-at point go in unscaled. Point
 * and spot lights take fresh numbers from TakeLightNumber, the directional light reuses the sun
 * number that ResetSceneSettings reserved, and din_light hands its line to CreateFlickerLight.
 */
#include "scene/scene_light_keywords.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/rooms.h"
#include "model/scene_settings.h"
#include "platform/engine.h"
#include "scene/scene_line_check.h"
#include "scene/type_lights.h"

namespace {

// Packs the three fields from first_field on as red, green and blue; with first_field 4 it reads
// fields 4, 5 and 6.
int64_t ColourOf(const std::string& value, int64_t first_field) {
  return PackColour(IntegerField(value, first_field), IntegerField(value, first_field + 1),
                    IntegerField(value, first_field + 2));
}

// A light's range below 0 lights nothing the author can see: refused with the line.
bool RangeNotBelowZero(const std::string& value, int64_t n) {
  // A range of exactly 0 passes; only a value below 0 is refused.
  if (!(FloatField(value, n) < 0.0f)) return true;
  LogSceneLineSkipped(value,
                      "range field " + std::to_string(n) + " " + Field(value, n) + " is below 0");
  return false;
}

}  // namespace

void AddSceneDinLight(const std::string& value) {
  // Field 1 is the type name and is not checked. CreateFlickerLight applies the world scale
  // itself, so the raw fields are passed to it.
  if (!CheckSceneLine(value, ",", 4, {2, 3, 4}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {2, 3, 4}))
    return;
  CreateFlickerLight(Field(value, 1), FloatField(value, 2), FloatField(value, 3),
                     FloatField(value, 4));
}

void AddScenePointLight(const std::string& value) {
  // Six fields are required. Range, strength and the no-shadows flag may be left out, and then
  // they read as 0.
  if (!CheckSceneLine(value, ",", 6, {1, 2, 3, 4, 5, 6, 7, 8, 9}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {1, 2, 3}) ||
      !RangeNotBelowZero(value, 7))
    return;
  const float ws = world_values.world_scale;
  const int64_t light = TakeLightNumber();
  const int64_t colour = ColourOf(value, 4);
  // A place of 10 at world scale 0.5 puts the light at 5.
  CreateLight3(light, colour, FloatField(value, 1) * ws, FloatField(value, 2) * ws,
               FloatField(value, 3) * ws, 1);
  SetLightColor(light, 1, colour);
  LightAttenuation(light, FloatField(value, 7), FloatField(value, 8));
  DisableLightShadows(light, IntegerField(value, 9));
}

void SetSceneDirectionalLight(const std::string& value) {
  if (!CheckSceneLine(value, ",", 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kWorldPlace, {1, 2, 3, 7, 8, 9}))
    return;
  // The place and look-at fields were checked as world places, so they reach the engine without
  // the world scale.
  const int64_t light = scene_settings.sun_light_number;
  const int64_t colour = ColourOf(value, 4);
  CreateLight3(light, colour, FloatField(value, 1), FloatField(value, 2), FloatField(value, 3), 2);
  SetLightColor(light, 1, colour);
  LightLookAt(light, FloatField(value, 7), FloatField(value, 8), FloatField(value, 9));
  DisableLightShadows(light, IntegerField(value, 10));
  // Outdoors keeps this light: a room's own light takes its number, and leaving the room puts
  // this one back.
  Room& outdoors = rooms.Rooms.FindOrAdd(kMainRoom);
  outdoors.light_position = {FloatField(value, 1), FloatField(value, 2), FloatField(value, 3)};
  outdoors.light_colour = static_cast<float>(colour);
  outdoors.light_look_at = {FloatField(value, 7), FloatField(value, 8), FloatField(value, 9)};
  outdoors.light_shadows_off = static_cast<int8_t>(IntegerField(value, 10));
}

void AddSceneSpotLight(const std::string& value) {
  if (!CheckSceneLine(value, ",", 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {1, 2, 3}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kWorldPlace, {11, 12, 13}) ||
      !RangeNotBelowZero(value, 7))
    return;
  const float ws = world_values.world_scale;
  const int64_t light = TakeLightNumber();
  CreateLight3(light, ColourOf(value, 4), FloatField(value, 1) * ws, FloatField(value, 2) * ws,
               FloatField(value, 3) * ws, 3);
  LightAttenuation(light, FloatField(value, 7), FloatField(value, 8));
  SpotLightRange(light, FloatField(value, 9), FloatField(value, 10));
  LightDirection(light, FloatField(value, 11), FloatField(value, 12), FloatField(value, 13));
  DisableLightShadows(light, IntegerField(value, 14));
}

void SetSceneAmbientColour(const std::string& value) {
  if (CheckSceneLine(value, ",", 3, {1, 2, 3})) AmbientColor(ColourOf(value, 1));
}

void SetSceneFog(const std::string& value) {
  if (!CheckSceneLine(value, ",", 3, {1, 2, 3, 4, 5, 6})) return;
  Fog(ColourOf(value, 1), FloatField(value, 4), FloatField(value, 5), FloatField(value, 6));
}
