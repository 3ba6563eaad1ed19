#include "world/physics_object_effects.h"

#include "core/data_file.h"
#include "platform/engine.h"

namespace {

// At the body's position, rounded to whole units.
void Follow(PhysicsObjectEffect& effect) {
  const float x = static_cast<float>(RoundHalfEven(EntityX(effect.entity)));
  const float y = static_cast<float>(RoundHalfEven(EntityY(effect.entity)));
  const float z = static_cast<float>(RoundHalfEven(EntityZ(effect.entity)));
  for (effect.emitters.Reset(); const int64_t* emitter = effect.emitters.Next();)
    MoveParticleEmitter2(*emitter, x, y, z, 0);
  if (effect.light > 0) MoveLight2(effect.light, x, y, z, 0);
}

// A wreck with a lifetime goes with its smoke and light.
void FreeWithBody(PhysicsObjectEffect& effect) {
  for (effect.emitters.Reset(); const int64_t* emitter = effect.emitters.Next();)
    if (IsParticleEmitter(*emitter)) FreeParticleEmitter(*emitter);
  if (effect.light > 0 && IsLight(effect.light)) FreeLight(effect.light);
  if (IsEntity(effect.entity)) FreeEntity(effect.entity);
}

}  // namespace

void UpdatePhysicsObjectEffects() {
  Map<PhysicsObjectEffect>& all = physics_object_effects.PhysicsObjectEffects;
  for (all.Reset(); PhysicsObjectEffect* effect = all.Next();) {
    bool expired = false;
    if (effect->lifetime >= 0) expired = --effect->lifetime < 1;
    if (!expired && IsEntity(effect->entity)) {
      Follow(*effect);
      continue;
    }
    FreeWithBody(*effect);
    all.DeleteCurrent();
  }
}
