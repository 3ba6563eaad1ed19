/*
 * Creates actor records in the shared actors map and fills in their weapons, lights, ammunition
 * and grenades. CreateActor resets any record of the same name before filling it, so calling it
 * twice replaces the actor rather than merging the two. The other procedures look the actor up by
 * name and do nothing when it is missing.
 */
#include "actors/actors.h"

#include <algorithm>

#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/engine_config.h"
#include "model/game_start.h"
#include "platform/engine.h"

// The actor models, bodies, cameras of other actors and weapon visuals come with the rest of the
// actor subsystem; these procedures keep the records the frame and the saved game rely on.

void CreateActor(const std::string& name, const std::string& actor_type, const std::string& faction,
                 float x, float y, float z, float pitch, float yaw, float roll) {
  const ActorType& type = actor_types.ActorTypes.Read(actor_type);
  // FindOrAdd followed by resetting to Actor{} means a reused name keeps nothing of its old
  // record.
  Actor& actor = actors.Actors.FindOrAdd(name);
  actor = Actor{};
  actor.actor_type = actor_type;
  actor.faction = faction;
  // Scene units are scaled to world units: x = 2 with a scale of 50 is stored as 100.
  const float scale = world_values.world_scale;
  actor.x = x * scale;
  actor.y = y * scale;
  actor.z = z * scale;
  actor.rot_x = pitch;
  actor.rot_y = yaw;
  actor.rot_z = roll;
  // Slots follow the order of the type's gun list; an empty name or "none" leaves that slot's gun
  // at its default.
  for (size_t slot = 0; slot < type.guns.size(); ++slot) {
    const std::string& gun = type.guns[slot].gun_name;
    if (!gun.empty() && gun != "none") actor.weapons[slot].gun = gun;
  }
  actor.grenade_slot = 1;
  const bool hero = name == actors.hero_actor_name;
  // Only the hero takes the main camera; every other actor starts with camera 0.
  actor.camera = hero ? number_pools.main_camera_number : 0;
  // Only other actors are scaled by life_rate: a life_max of 100 at a rate of 0.5 gives 50.
  actor.life = hero ? static_cast<float>(type.life_max)
                    : static_cast<float>(type.life_max) * game_start.life_rate;
  actor.energy = static_cast<float>(type.energy_max);
}

void AttachActorLight(const std::string& actor_name, const std::string& kind, int64_t colour,
                      float range, float attenuation, int64_t specular, int8_t shadows_off) {
  Actor* actor = actors.Actors.Find(actor_name);
  if (!actor) return;
  const int64_t light = TakeActorLightNumber();
  // Only an exact "point" makes kind 1; every other word, any letter case included, makes kind 3.
  const int64_t engine_kind = kind == "point" ? 1 : 3;
  CreateLight3(light, colour, actor->x, actor->y, actor->z, engine_kind);
  LightAttenuation(light, range, attenuation);
  if (specular != 0) SetLightColor(light, 1, specular);
  DisableLightShadows(light, shadows_off);
  ActorLight& entry = actor->lights.Append();
  entry.light = light;
  entry.kind = kind;
}

void CreateWeaponSlotVisuals(const std::string& actor_name, int64_t slot, const std::string& ammo) {
  Actor* actor = actors.Actors.Find(actor_name);
  // A slot outside the weapons array is ignored.
  if (!actor || slot < 0 || slot >= static_cast<int64_t>(actor->weapons.size())) return;
  actor->weapons[static_cast<size_t>(slot)].ammo = ammo;
}

void AddGrenades(const std::string& grenade_type, int64_t count) {
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero) return;
  const int64_t most = engine_config.grenade_max_num;
  int64_t highest = 0;
  for (hero->grenades.Reset(); GrenadeStock* stock = hero->grenades.Next();) {
    if (stock->grenade_type == grenade_type) {
      // Only the first slot of the type is raised, and then the procedure returns.
      stock->count = std::clamp<int64_t>(stock->count + count, 0, std::max<int64_t>(most, 0));
      return;
    }
    // Keys are read only until a match is found; when none matches, the new slot is numbered one
    // above the highest key.
    highest = std::max(highest, ParseInteger(hero->grenades.CurrentKey()));
  }
  GrenadeStock& stock = hero->grenades.FindOrAdd(std::to_string(highest + 1));
  stock.grenade_type = grenade_type;
  stock.count = std::clamp<int64_t>(count, 0, std::max<int64_t>(most, 0));
  ++actors.grenade_slot_count;
}
