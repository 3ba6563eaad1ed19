#include "services/sound_playback.h"

#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/resource_cache.h"
#include "model/settings.h"
#include "platform/sound.h"
#include "services/hero_placement.h"

namespace {

constexpr int64_t kPlayDuplicate = kSoundDuplicate;
constexpr int64_t kPlayDuplicateLoop = kSoundDuplicate | kSoundLoop;
constexpr float kPanPointDistance = 1.0f;
constexpr float kPanRange = 70.0f;

// Volumes are whole percents: the product is exact, so halves round to even as intended.
double Scaled(int64_t volume, int64_t user_volume) {
  return static_cast<double>(volume * user_volume) / 100.0;
}

// The positional steps shared by both 3D procedures; pan_copy chooses where the pan goes.
void PlayPositioned(const LoadedSound& s, float x, float y, float z, int64_t flags, bool pan_copy) {
  float h = s.hear_dist * world_values.sound_hear_dist_koef;
  double base = Scaled(s.volume, settings.sound_volume);
  if (h <= 0.0f) {
    if (base > 1.0) sound_play(s.sound, static_cast<int>(flags), RoundToInt(base));
    return;
  }
  HeroPlacement hero = GetHeroPlacement();
  float d = Distance3D(x, y, z, hero.x, hero.y, hero.z);
  float r = h * world_values.world_scale;
  if (d > r) return;
  float px = hero.x, py = hero.y, pz = hero.z;
  MoveByAngle3D(px, py, pz, -hero.rot_y - 90.0f, 0.0f, kPanPointDistance);
  float d2 = Distance3D(x, y, z, px, py, pz);
  float pan = (d2 - d) * kPanRange / kPanPointDistance;
  // Closer than the pan point the difference no longer follows the direction (a source at the
  // hero would sound fully right): take the cosine of the angle to the pan point's side instead,
  // which the difference approaches farther out, and centre a source at the hero.
  if (d < kPanPointDistance)
    pan = d > 0.0f ? -kPanRange * (d * d + kPanPointDistance * kPanPointDistance - d2 * d2) /
                         (2.0f * d * kPanPointDistance)
                   : 0.0f;
  double v = (r - d) / (r / 100.0) * base / 100.0;
  if (v <= 1.0) return;
  int64_t handle = sound_play(s.sound, static_cast<int>(flags), RoundToInt(v));
  sound_set_pan(pan_copy ? handle : s.sound, RoundToInt(pan));
}

}  // namespace

void PlayNamedSound(const std::string& name, int64_t flags) {
  const LoadedSound* s = resource_cache.LoadedSounds.Find(name);
  if (!s) return;
  double v = Scaled(s->volume, settings.sound_volume);
  if (v > 1.0) sound_play(s->sound, static_cast<int>(flags), RoundToInt(v));
}

void PlayNamedSound3D(const std::string& name, float x, float y, float z, int64_t loop) {
  if (const LoadedSound* s = resource_cache.LoadedSounds.Find(name))
    PlayPositioned(*s, x, y, z, loop != 0 ? kPlayDuplicateLoop : kPlayDuplicate, true);
}

void PlayNamedSound3DSingle(const std::string& name, float x, float y, float z, int64_t flags) {
  if (const LoadedSound* s = resource_cache.LoadedSounds.Find(name))
    PlayPositioned(*s, x, y, z, flags, false);
}

void PlayNamedMusic(const std::string& name, int64_t flags) {
  const LoadedSound* s = resource_cache.LoadedSounds.Find(name);
  if (!s) return;
  double v = Scaled(s->volume, settings.music_volume);
  if (v > 1.0) sound_play(s->sound, static_cast<int>(flags), RoundToInt(v));
}

void ApplyMusicVolume(const std::string& name) {
  if (const LoadedSound* s = resource_cache.LoadedSounds.Find(name))
    sound_set_volume(s->sound, RoundToInt(Scaled(s->volume, settings.music_volume)));
}

int64_t GetNamedSoundVolume(const std::string& name) {
  const LoadedSound* s = resource_cache.LoadedSounds.Find(name);
  return s ? RoundHalfEven(Scaled(s->volume, settings.sound_volume)) : 0;
}

void StopNamedSound(const std::string& name) {
  const LoadedSound* s = resource_cache.LoadedSounds.Find(name);
  if (s && sound_exists(s->sound)) sound_stop(s->sound);
}

void StopAndFreeNamedSound(const std::string& name) {
  const LoadedSound* s = resource_cache.LoadedSounds.Find(name);
  if (!s || !sound_exists(s->sound)) return;
  sound_stop(s->sound);
  sound_free(s->sound);
}
