/*
 * Tracks, per physics body, the emitters and the light that follow it, in one record per entity
 * keyed by the entity number as a decimal string. AttachLightToBody and AttachEmitterToBody make
 * or update that record through BodyRecord. UpdatePhysicsObjectEffects then moves each record's
 * emitters and light to the body every frame, or frees them together with the body once the
 * lifetime runs out or the entity is gone. FreeBodyEffects, ForgetBodyEffects and ClearBodyEffects
 * drop records outside that walk.
 */
#include "world/physics_object_effects.h"

#include <string>

#include "core/data_file.h"
#include "platform/engine.h"

namespace {

// At the body's position, rounded to whole units.
void Follow(PhysicsObjectEffect& effect) {
  // The coordinates are rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4.
  const float x = static_cast<float>(RoundHalfEven(EntityX(effect.entity)));
  const float y = static_cast<float>(RoundHalfEven(EntityY(effect.entity)));
  const float z = static_cast<float>(RoundHalfEven(EntityZ(effect.entity)));
  for (effect.emitters.Reset(); const int64_t* emitter = effect.emitters.Next();)
    MoveParticleEmitter2(*emitter, x, y, z, kSpaceWorld);
  // A light number of 0 or less means no light is attached.
  if (effect.light > 0) MoveLight2(effect.light, x, y, z, kSpaceWorld);
}

// A wreck with a lifetime goes with its smoke and light.
void FreeWithBody(PhysicsObjectEffect& effect) {
  for (effect.emitters.Reset(); const int64_t* emitter = effect.emitters.Next();)
    if (IsParticleEmitter(*emitter)) FreeParticleEmitter(*emitter);
  if (effect.light > 0 && IsLight(effect.light)) FreeLight(effect.light);
  // The body's entity goes too, so a record whose lifetime runs out removes the wreck itself.
  if (IsEntity(effect.entity)) FreeEntity(effect.entity);
}

PhysicsObjectEffect& BodyRecord(int64_t entity, int64_t lifetime) {
  PhysicsObjectEffect& effect =
      physics_object_effects.PhysicsObjectEffects.FindOrAdd(std::to_string(entity));
  effect.entity = entity;
  effect.lifetime = lifetime;
  return effect;
}

}  // namespace

void UpdatePhysicsObjectEffects() {
  Map<PhysicsObjectEffect>& all = physics_object_effects.PhysicsObjectEffects;
  for (all.Reset(); PhysicsObjectEffect* effect = all.Next();) {
    bool expired = false;
    // A negative lifetime never expires. Lifetime 3 counts 2, 1, 0 and expires on the third
    // update; 1 or 0 expires on the first.
    if (effect->lifetime >= 0) expired = --effect->lifetime < 1;
    // A body that vanished on its own ends the record as well, even with an unlimited lifetime.
    if (!expired && IsEntity(effect->entity)) {
      Follow(*effect);
      continue;
    }
    FreeWithBody(*effect);
    all.DeleteCurrent();
  }
}

void AttachLightToBody(int64_t entity, int64_t light, int64_t lifetime) {
  BodyRecord(entity, lifetime).light = light;
}

void AttachEmitterToBody(int64_t entity, int64_t emitter, int64_t lifetime) {
  BodyRecord(entity, lifetime).emitters.Append() = emitter;
}

void FreeBodyEffects(int64_t entity) {
  const std::string key = std::to_string(entity);
  Map<PhysicsObjectEffect>& all = physics_object_effects.PhysicsObjectEffects;
  PhysicsObjectEffect* effect = all.Find(key);
  if (!effect) return;
  // Only the emitters are freed here; the light and the entity are not touched.
  for (effect->emitters.Reset(); const int64_t* emitter = effect->emitters.Next();)
    if (IsParticleEmitter(*emitter)) FreeParticleEmitter(*emitter);
  all.Delete(key);
}

void ForgetBodyEffects(int64_t entity) {
  physics_object_effects.PhysicsObjectEffects.Delete(std::to_string(entity));
}

void ClearBodyEffects() { physics_object_effects.PhysicsObjectEffects.Clear(); }
