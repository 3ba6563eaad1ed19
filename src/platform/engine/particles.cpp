// Particle emitters built from the particle scripts the resource locations define.
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/engine/internal.h"
#include "platform/engine/particle_values.h"

using namespace kengine;

namespace {

ParticleEmitterRecord* Find(int64_t n) { return FindIn(engine_model().emitters, n); }
int64_t Handle(int64_t n) { return MakeHandle(EngineKind::kParticleEmitter, n); }

}  // namespace

void GetScriptParticleEmitter(int64_t n, const std::string& script) {
  // An invalid number or a script that is not among the loaded particle scripts is ignored without
  // a log. An emitter already at n is freed and replaced.
  if (!ValidNumber(n) || !engine_model().particle_scripts.count(script)) return;
  FreeParticleEmitter(n);
  ParticleEmitterRecord r;
  r.serial = NewSerial();
  r.script = script;
  engine_model().emitters[n] = r;
}

void MoveParticleEmitter(int64_t n, float x, float y, float z) {
  // This sets the local position directly. MoveParticleEmitter2 sets the world position instead
  // and ignores its last argument.
  if (ParticleEmitterRecord* r = Find(n)) r->place.position = {x, y, z};
}

void MoveParticleEmitter2(int64_t n, float x, float y, float z, int64_t) {
  if (Find(n)) SetWorldPosition(Handle(n), {x, y, z});
}

void HideParticleEmitter(int64_t n, int64_t hide) {
  // Any nonzero value hides the emitter, and 0 shows it again.
  if (ParticleEmitterRecord* r = Find(n)) r->hidden = hide != 0;
}

void DisableParticleEmitter(int64_t n, int64_t stop) {
  if (ParticleEmitterRecord* r = Find(n)) r->disabled = stop != 0;
}

void ParticleEmitterDirection(int64_t n, float dx, float dy, float dz) {
  // Direction is checked before the lookup, so a non-finite direction is logged even for an
  // unknown emitter number.
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) {
    EngineLog("particle emitter " + std::to_string(n) + ": direction refused, not a number");
    return;
  }
  if (ParticleEmitterRecord* r = Find(n)) {
    r->has_direction = true;
    r->direction = {dx, dy, dz};
  }
}

void ParticleVelocity(int64_t n, float v1, float v2) {
  // The engine's emitters take speeds from zero up to the bound of a particle script's values.
  if (!(v1 >= 0 && v2 >= 0 && v1 <= kMaxParticleValue && v2 <= kMaxParticleValue)) {
    EngineLog("particle emitter " + std::to_string(n) + ": velocity " + std::to_string(v1) + ", " +
              std::to_string(v2) + " refused");
    return;
  }
  if (ParticleEmitterRecord* r = Find(n)) {
    // has_velocity marks that this record carries its own speed range.
    r->has_velocity = true;
    r->velocity_min = v1;
    r->velocity_max = v2;
  }
}

int64_t ParticleEmitterID(int64_t n) { return Find(n) ? Handle(n) : 0; }
int IsParticleEmitter(int64_t n) { return Find(n) ? 1 : 0; }

void FreeParticleEmitter(int64_t n) {
  if (!Find(n)) return;
  // The emitter is detached while its record still exists, then erased.
  DetachObject(Handle(n));
  engine_model().emitters.erase(n);
}
