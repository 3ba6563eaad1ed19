#include "scene/particles.h"

#include <cctype>

#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "platform/engine.h"

namespace {

constexpr int64_t kEffectNameLast = 2000;

bool NameInUse(const std::string& name) {
  return particles.ParticleEffects.Find(name) || particles.ParticleSources.Find(name);
}

// A numbered name: a prefix followed by 1 ... 2000 in decimal.
bool SplitNumberedName(const std::string& name, std::string& prefix, int64_t& number) {
  size_t start = name.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
  const size_t digits = name.size() - start;
  if (digits == 0 || digits > 4 || name[start] == '0') return false;
  number = std::stoll(name.substr(start));
  if (number > kEffectNameLast) return false;
  prefix = name.substr(0, start);
  return true;
}

// The numbers of a prefix's names that may be free, made from the maps at the prefix's first use.
std::set<int64_t>& FreeNameNumbers(const std::string& prefix) {
  auto [entry, added] = particles.free_name_numbers.try_emplace(prefix);
  if (added)
    for (int64_t n = 1; n <= kEffectNameLast; ++n)
      if (!NameInUse(prefix + std::to_string(n))) entry->second.insert(entry->second.end(), n);
  return entry->second;
}

// The next number after `after` in the wrapping order among the candidates that `taken` does not
// refuse; a refused candidate leaves the set, which only the release of its name or emitter fills
// again. 0 when none is left.
template <typename Taken>
int64_t NextFree(std::set<int64_t>& candidates, int64_t after, int64_t last, Taken taken) {
  while (!candidates.empty()) {
    auto it = candidates.upper_bound(after);
    if (it == candidates.end()) it = candidates.begin();
    const int64_t n = *it;
    if (n <= last && !taken(n)) return n;
    candidates.erase(it);
  }
  return 0;
}

// A number is taken while an emitter lives under it or a source holds it for its firings: an
// endless torch is never taken over by a later spark.
bool EmitterNumberHeld(int64_t n) {
  return IsParticleEmitter(n) || particles.source_emitters.count(n) != 0;
}

std::set<int64_t>& FreeEmitterNumbers() {
  ParticlesState& p = particles;
  if (!p.emitter_numbers_known) {
    p.free_emitter_numbers.clear();
    for (int64_t n = 1; n <= number_pools.scene_emitter_last; ++n)
      if (!EmitterNumberHeld(n)) p.free_emitter_numbers.insert(p.free_emitter_numbers.end(), n);
    p.emitter_numbers_known = true;
  }
  return p.free_emitter_numbers;
}

// The next number after the last one taken (1 ... scene_emitter_last, then 1 again) that is not
// held; when every number is held, the next one in turn.
int64_t TakeEmitterNumber() {
  NumberPools& p = number_pools;
  const int64_t last = p.scene_emitter_last;
  if (last > 0) {
    int64_t n = NextFree(FreeEmitterNumbers(), p.scene_emitter_number, last, EmitterNumberHeld);
    if (n == 0) {
      // Emitters freed by their owners without a word come back here.
      particles.emitter_numbers_known = false;
      n = NextFree(FreeEmitterNumbers(), p.scene_emitter_number, last, EmitterNumberHeld);
    }
    if (n != 0) return p.scene_emitter_number = n;
  }
  return TakeWrappingNumber(p.scene_emitter_number, 0, last, nullptr);
}

void EmitterNumberFreed(int64_t n) {
  if (n > 0 && particles.emitter_numbers_known) particles.free_emitter_numbers.insert(n);
}

void NameFreed(const std::string& name) {
  std::string prefix;
  int64_t number = 0;
  if (!SplitNumberedName(name, prefix, number)) return;
  auto entry = particles.free_name_numbers.find(prefix);
  if (entry != particles.free_name_numbers.end()) entry->second.insert(number);
}

Vec3 Position(float x, float y, float z, int8_t scale) {
  const float f = scale == 1 ? world_values.world_scale : 1.0f;
  return {x * f, y * f, z * f};
}

// Wheel dust and sparks ask for their script many times a battle: one line says it is missing.
void LogMissingScript(const std::string& script) {
  if (particles.MissingScripts.Find(script)) return;
  particles.MissingScripts.FindOrAdd(script) = 1;
  WriteLog("! ! Can't get particle system : " + script + " !");
}

// A new effect takes over the name's record: the emitter the record held goes with it when nothing
// else keeps it. A timed one is only the frame's to free, and one under a name its caller chose is
// the name's alone; an endless effect under an "any" name is kept by whoever started it (a shot's
// trail) and freed by it.
bool EmitterGoesWithName(const ParticleEffect& old, const std::string& key) {
  if (old.frames_left >= 0) return true;
  std::string prefix;
  int64_t number = 0;
  return !(SplitNumberedName(key, prefix, number) && LowerCase(prefix) == "any");
}

// Emitter 0 is never handed out: the scene counter gives 1 ... 4000.
constexpr int64_t kProbeEmitter = 0;

}  // namespace

bool IsParticleScript(const std::string& script) {
  GetScriptParticleEmitter(kProbeEmitter, script);
  const bool known = IsParticleEmitter(kProbeEmitter) != 0;
  FreeParticleEmitter(kProbeEmitter);
  if (!known) LogMissingScript(script);
  return known;
}

std::string UniqueEffectName(const std::string& name) {
  if (LowerCase(name) != "any") return name;
  return NumberedEffectName(name);
}

std::string NumberedEffectName(const std::string& prefix) {
  int64_t& counter = particles.effect_name_counter;
  // Names still in use are passed over, so a new effect never takes the record of a live one;
  // when all are in use, the counter stays and its name is taken over.
  const int64_t free =
      NextFree(FreeNameNumbers(prefix), counter, kEffectNameLast,
               [&prefix](int64_t n) { return NameInUse(prefix + std::to_string(n)); });
  if (free != 0)
    counter = free;
  else if (counter < 1 || counter > kEffectNameLast)
    counter = kEffectNameLast;
  return prefix + std::to_string(counter);
}

int64_t SpawnParticleEffect(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t frames, int8_t scale) {
  const std::string key = UniqueEffectName(name);
  const int64_t emitter = TakeEmitterNumber();
  GetScriptParticleEmitter(emitter, script);
  if (!IsParticleEmitter(emitter)) {
    LogMissingScript(script);
    return 0;
  }
  Map<ParticleEffect>& all = particles.ParticleEffects;
  if (const ParticleEffect* old = all.Find(key))
    if (old->emitter != emitter && IsParticleEmitter(old->emitter) &&
        EmitterGoesWithName(*old, key)) {
      FreeParticleEmitter(old->emitter);
      EmitterNumberFreed(old->emitter);
    }
  ParticleEffect& effect = all.FindOrAdd(key);
  effect.emitter = emitter;
  effect.position = Position(x, y, z, scale);
  effect.script = script;
  effect.frames_left = frames;
  MoveParticleEmitter2(emitter, effect.position[0], effect.position[1], effect.position[2],
                       kSpaceWorld);
  return emitter;
}

void RegisterParticleSource(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t period, const std::string& sound, int8_t scale) {
  // The source fires later; a script that cannot be built is found out now.
  if (!IsParticleScript(script)) return;
  const std::string key = UniqueEffectName(name);
  const int64_t emitter = TakeEmitterNumber();
  if (const ParticleSource* old = particles.ParticleSources.Find(key)) {
    // A source of the same name before: its number and its last firing go.
    particles.source_emitters.erase(old->emitter);
    if (old->emitter != emitter && IsParticleEmitter(old->emitter))
      FreeParticleEmitter(old->emitter);
    EmitterNumberFreed(old->emitter);
  }
  ParticleSource& source = particles.ParticleSources.FindOrAdd(key);
  source.emitter = emitter;
  source.position = Position(x, y, z, scale);
  source.script = script;
  source.period = period;
  source.countdown = 0;
  source.sound = sound;
  particles.source_emitters.insert(emitter);
}

void FreeParticleEffect(const std::string& name) {
  Map<ParticleEffect>& all = particles.ParticleEffects;
  const ParticleEffect* effect = all.Find(name);
  if (!effect) return;
  const int64_t emitter = effect->emitter;
  if (IsParticleEmitter(emitter)) FreeParticleEmitter(emitter);
  all.Delete(name);
  ParticleEffectReleased(name, emitter);
}

void ForgetParticleEffect(const std::string& name, int64_t emitter) {
  const ParticleEffect* effect = particles.ParticleEffects.Find(name);
  if (!effect || effect->emitter != emitter) return;
  particles.ParticleEffects.Delete(name);
  ParticleEffectReleased(name, emitter);
}

void ParticleEffectReleased(const std::string& name, int64_t emitter) {
  NameFreed(name);
  if (!IsParticleEmitter(emitter)) EmitterNumberFreed(emitter);
}

void ClearParticles() {
  particles.ParticleSources.Clear();
  particles.ParticleEffects.Clear();
  particles.free_name_numbers.clear();
  particles.free_emitter_numbers.clear();
  particles.emitter_numbers_known = false;
  particles.source_emitters.clear();
  particles.MissingScripts.Clear();
}
