/*
 * Makes an engine light for an actor from a kind word, sets its falloff, specular colour and
 * shadows, places it at the actor's stored position and records it in the actor's lights. The
 * frame update later moves each recorded light with the body.
 */
#include "actors/actor_lights.h"

#include "actors/actor_numbers.h"
#include "core/data_file.h"
#include "core/log.h"
#include "model/actors.h"
#include "platform/engine.h"

namespace {

// These are the light kind codes passed to CreateLight3.
constexpr int64_t kPointLight = 1;
constexpr int64_t kSpotLight = 3;

}  // namespace

void AttachActorLight(const std::string& name, const std::string& kind, int64_t colour, float range,
                      float attenuation, int64_t specular, int64_t shadows_off) {
  Actor* actor = actors.Actors.Find(name);
  if (!actor) return;
  const std::string lower = LowerCase(kind);
  const int64_t light = TakeActorLightNumber();
  // "spot_add" makes a point light, and it stays listed as "spot_add", so the frame's "spot" test
  // never aims it.
  if (lower == "point" || lower == "spot_add") {
    CreateLight3(light, colour, 0, 0, 0, kPointLight);
  } else if (lower == "spot") {
    CreateLight3(light, colour, 0, 0, 0, kSpotLight);
    // Every spot gets the same fixed cone values.
    SpotLightRange2(light, 10.0f, 45.0f, 0.5f);
  } else {
    // No light to set up, follow or free.
    WriteLog("! Unknown actor light kind : " + kind + " !");
    return;
  }
  LightAttenuation(light, range, attenuation);
  if (specular > 0) SetLightColor(light, 1, specular);
  DisableLightShadows(light, shadows_off);
  MoveLight2(light, actor->x, actor->y, actor->z, kSpaceWorld);
  // The kind is stored as given, not lower-cased.
  actor->lights.Append() = {light, kind};
}
