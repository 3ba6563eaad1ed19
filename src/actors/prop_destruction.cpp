#include "actors/prop_destruction.h"

#include <string>

#include "actors/explosions.h"
#include "actors/timed_removals.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/defs/destruction_types.h"
#include "model/defs/object_types.h"
#include "model/placed_objects.h"
#include "platform/engine.h"
#include "scene/particles.h"
#include "scene/placed_objects.h"
#include "scene/type_lights.h"
#include "services/sound_playback.h"
#include "world/debris_pieces.h"

namespace {

constexpr int64_t kParticleFrames = 200;
constexpr int64_t kLightDelay = 5;
constexpr int64_t kExplosionRemovalFrames = 8;

bool IsNamed(const std::string& value) { return !value.empty() && value != "none"; }

void Destroy(int64_t entity, bool by_shot) {
  const std::string key = std::to_string(entity);
  // An object that is also an active object may have died as one by the same hit: its entity is
  // gone, and its effects would otherwise stand at the world origin.
  if (!IsEntity(entity)) {
    ForgetDestructibleProp(entity);
    return;
  }
  const DestructibleProp* prop = placed_objects.DestructibleProps.Find(key);
  const std::string type = prop ? prop->object_type : std::string();
  const float x = EntityX(entity), y = EntityY(entity), z = EntityZ(entity);
  const DestructionType* d =
      destruction_types.DestructionTypes.Find(object_types.ObjectTypes.Read(type).destroy_type);
  if (d) {
    for (const std::string& entry : d->particle) {
      const std::string script = TextField(entry, 1, "|");
      if (script.empty()) continue;
      const int64_t emitter = SpawnParticleEffect("any", script, x, y, z, kParticleFrames, 0);
      if (emitter != 0 && TextField(entry, 2, "|") == "rnd_dir")
        ParticleEmitterDirection(emitter, RollSignedFloat(0.2f), RollFloat(0.2f),
                                 RollSignedFloat(0.2f));
    }
    // An explosion's destruction is documented to take "none" as a name; it names nothing here
    // either, rather than a piece group and a light type that do not exist.
    if (IsNamed(d->pieces_group))
      SpawnDebrisPieces(d->pieces_group, x, y, z, GetEntityAttribute(entity, kAttributeScaleY));
    if (IsNamed(d->sound)) PlayNamedSound3D(d->sound, x, y, z, 0);
    if (IsNamed(d->temp_light)) SpawnTempLight(d->temp_light, x, y, z, kLightDelay);
  }
  AddTimedRemoval(entity, by_shot ? 0 : kExplosionRemovalFrames);
  ForgetDestructibleProp(entity);
  // The act's third field is the blast's damage, its fourth the radius in data units.
  if (by_shot && d && IsNamed(d->act))
    ExplodeAtEntity(entity, FloatField(d->act, 4) * world_values.world_scale,
                    FloatField(d->act, 3));
}

}  // namespace

void DestroyPropByShot(int64_t entity) { Destroy(entity, true); }
void DestroyPropByExplosion(int64_t entity) { Destroy(entity, false); }
