/*
 * Builds and drives sun-type bodies. CreateDayOrbitLight reads an env_sun line and frees any body
 * of the same name. It copies the sun type's orbit, colour limits, phase and aim into the record,
 * then makes the light, the optional model and the optional lens flare. The flare has a node of
 * its own and three materials. PlaceDayOrbitLight and ColourDayOrbitLight read only the record and
 * move or recolour what it holds. FreeDayOrbitLights frees every body's engine objects before
 * clearing the map.
 */
#include "scene/day_orbit_lights.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/defs/special_effect_types.h"
#include "model/environment.h"
#include "platform/engine.h"
#include "scene/object_entities.h"
#include "scene/scene_line_check.h"
#include "services/resource_cache.h"

namespace {

int64_t LightKind(const std::string& word) {
  if (word == "direct") return 2;
  if (word == "spot") return 3;
  // "point", and any word the type misspells: a point light shows where a kind of 0 would not.
  return 1;
}

// A flare material from "texture,blend word,alpha"; drawn over everything without writing depth.
int64_t MakeFlareMaterial(const std::string& text) {
  // Example "flare.png,add,128": additive blending, white at alpha 128. An unknown blend word
  // leaves the default blending, and an alpha below 1 leaves the colour untouched.
  const int64_t material = TakeMaterialNumber();
  FetchTexture(Field(text, 1), 0);
  CreateMaterial(material, TextureID(number_pools.texture_number));
  const std::string blend = Field(text, 2);
  if (blend == "alpha") MaterialBlendingMode(material, 3);
  if (blend == "add") MaterialBlendingMode(material, 1);
  if (blend == "color") MaterialBlendingMode(material, 4);
  const int64_t alpha = IntegerField(text, 3);
  if (alpha >= 1) SetMaterialColor(material, 0, PackColour(255, 255, 255, alpha));
  SetMaterialAttribute(material, 6, 0);
  return material;
}

void MakeLensFlare(DayOrbitLight& body, const std::string& flare_name) {
  const LensFlareType* flare = special_effect_types.LensFlareTypes.Find(flare_name);
  // Without a flare type, node and lens_flare stay 0, so placing and freeing skip them.
  if (!flare) {
    WriteLog("! ! Lens flare type not configured : " + flare_name + " !");
    return;
  }
  NumberPools& p = number_pools;
  // Node and effect numbers are taken by incrementing the pools directly.
  const int64_t node = ++p.node_number;
  const int64_t effect = ++p.effect_number;
  CreateNode(node);
  body.node = node;
  body.lens_flare = effect;
  const int64_t burst = MakeFlareMaterial(flare->mat_burst);
  const int64_t circle = MakeFlareMaterial(flare->mat_circle);
  const int64_t halo = MakeFlareMaterial(flare->mat_hallo);
  // The three materials are passed halo, circle, burst, the reverse of the order they were made
  // in.
  CreateLensFlareEffect(effect, CameraID(p.main_camera_number), NodeID(node),
                        static_cast<float>(flare->size_burst),
                        static_cast<float>(flare->size_hallo), MaterialID(halo), MaterialID(circle),
                        MaterialID(burst));
}

// Numbers of 0 mean none: a record just made holds nothing to free.
void FreeBody(const DayOrbitLight& body) {
  if (body.light > 0 && IsLight(body.light)) FreeLight(body.light);
  if (body.node > 0 && IsNode(body.node)) FreeNode(body.node);
  if (body.entity > 0 && IsEntity(body.entity)) FreeEntity(body.entity);
  if (body.lens_flare > 0 && IsEffect(body.lens_flare)) FreeEffect(body.lens_flare);
}

}  // namespace

void CreateDayOrbitLight(const std::string& value) {
  // A line CheckSceneLine refuses makes nothing.
  if (!CheckSceneLine(value, ",", 2, {})) return;
  const std::string name = Field(value, 1);
  const std::string type_name = Field(value, 2);
  const SunType* type = special_effect_types.SunTypes.Find(type_name);
  if (!type) {
    WriteLog("! ! Sun type not configured : " + type_name + " !");
    return;
  }
  DayOrbitLight& body = day_orbit_lights.DayOrbitLights.FindOrAdd(name);
  // The same name again: the first body's light, model and flare would be left behind unowned.
  FreeBody(body);
  body = DayOrbitLight{};
  // The type's orbit holds centre x and y, then the two radii, then the height.
  body.orbit_centre = {type->orbit[0], type->orbit[1]};
  body.orbit_radius = {type->orbit[2], type->orbit[3]};
  body.height = type->orbit[4];
  body.entity_rotation = type->obj_rotate;
  body.look_at = type->look_at;
  body.max_colour = type->light_color;
  body.shadows_off = type->shadows_off;
  body.phase = type->angle_add;
  // A light level of 90 gives full colour: with max 240 the rate is about 2.67, level 45 gives
  // 120, and level 120 gives 320, which is clamped to 240.
  for (int i = 0; i < 3; ++i) body.colour_rate[i] = static_cast<float>(body.max_colour[i]) / 90.0f;

  body.light = TakeLightNumber();
  // Created at the origin; PlaceDayOrbitLight below moves it.
  CreateLight3(body.light, 0, 0.0f, 0.0f, 0.0f, LightKind(type->light_kind));
  DisableLightShadows(body.light, body.shadows_off);
  SetLightColor(body.light, 1, PackColour(255, 255, 255));
  if (!type->object.empty() && type->object != "none")
    body.entity = CreateObjectEntity(type->object, -1, 0);
  if (!type->lens_flare.empty()) MakeLensFlare(body, type->lens_flare);
  // The day update moves it every frame; until the first frame it stands where the start time
  // puts it rather than at the origin.
  PlaceDayOrbitLight(body, environment.day_angle);
}

float DayOrbitAngle(const DayOrbitLight& body, float day_angle) {
  // Only one turn is taken off: 350 plus 30 gives 20, exactly 360 stays 360, and negatives are
  // left as they are.
  float a = day_angle + body.phase;
  if (a > 360.0f) a -= 360.0f;
  return a;
}

void ColourDayOrbitLight(DayOrbitLight& body, float light_level) {
  for (int i = 0; i < 3; ++i) {
    // Rounded half to even before the clamp, and kept in the record before it is packed.
    int64_t c = RoundHalfEven(light_level * body.colour_rate[i]);
    if (c > body.max_colour[i]) c = body.max_colour[i];
    if (c < 0) c = 0;
    body.colour[i] = c;
  }
  SetLightColor(body.light, 0, PackClampedColour(body.colour[0], body.colour[1], body.colour[2]));
}

void PlaceDayOrbitLight(DayOrbitLight& body, float day_angle) {
  const float a = DayOrbitAngle(body, day_angle);
  float x = 0.0f, y = 0.0f;
  // The centre is rounded to whole numbers but the radii are not; 10.5 becomes 10.
  CalcPointOnEllipse(RoundHalfEven(body.orbit_centre[0]), RoundHalfEven(body.orbit_centre[1]),
                     body.orbit_radius[0], body.orbit_radius[1], a, x, y);
  body.orbit_position = {x, y};
  // The height goes in as the third coordinate, so the orbit lies in the x-y plane.
  MoveLight2(body.light, x, y, body.height, kSpaceWorld);
  // Aimed after the move, always at the type's fixed look_at point.
  LightLookAt(body.light, body.look_at[0], body.look_at[1], body.look_at[2]);
  // Node and model follow only when they exist.
  if (body.node > 0 && IsNode(body.node)) MoveNode2(body.node, x, y, body.height, kSpaceWorld);
  if (body.entity > 0 && IsEntity(body.entity))
    MoveEntity2(body.entity, x, y, body.height, kSpaceWorld);
}

void FreeDayOrbitLights() {
  Map<DayOrbitLight>& bodies = day_orbit_lights.DayOrbitLights;
  // Each body's engine objects are freed before the records go.
  for (bodies.Reset(); const DayOrbitLight* body = bodies.Next();) FreeBody(*body);
  bodies.Clear();
}
