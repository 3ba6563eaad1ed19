/*
 * Keeps positional sounds in the list sound_sources.SoundSources, where a source's index is its
 * position in the list. AddSoundSource appends a source and loads a private copy of its sound
 * under a unique name. UpdateSoundSources runs every few frames: for each source it checks
 * distance, hearing range and condition, then starts it, adjusts its volume and pan, or silences
 * it. Audible reads the active and moving objects a source is bound to. ClearSoundSources stops
 * and frees every copy before emptying the list.
 */
#include "world/sound_sources.h"

#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/moving_objects.h"
#include "model/resource_cache.h"
#include "model/settings.h"
#include "platform/sound.h"
#include "services/resource_cache.h"
#include "services/sound_playback.h"
#include "world/keep_current.h"

namespace {

// The pan is the difference between the source's distance to the side point and its distance to
// the hero, multiplied by this value.
constexpr float kPanRange = 65.0f;

// Whether the source's object lets it sound now.
bool Audible(const SoundSource& source) {
  // A source with no condition or no bound object is always audible.
  if (source.condition.empty() || source.object.empty()) return true;
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  // The guard keeps the map's current element for any walk running around this lookup.
  KeepCurrent<ActiveObject> keep(all);
  const ActiveObject* object = all.Find(source.object);
  // A missing object, or one whose life is not above 0, silences the source.
  if (!object || !(object->life > 0.0f)) return false;
  if (source.condition == "act_object_state") return object->state != 0;
  if (source.condition == "move_object_state") {
    const MovingObject& moving = moving_objects.MovingObjects.Read(std::to_string(object->entity));
    return moving.move_state >= kMoveRunning;
  }
  // An unknown condition text counts as audible.
  return true;
}

void Silence(SoundSource& source, int64_t number) {
  source.playing = 0;
  source.current_volume = 0.0f;
  // Sound number 0 means no loaded copy, so nothing is stopped then.
  if (number != 0 && sound_exists(number)) sound_stop(number);
}

}  // namespace

int64_t AddSoundSource(const std::string& sound, float x, float y, float z,
                       const std::string& condition, int8_t loop, float hear_distance,
                       const std::string& object) {
  SoundSourcesState& s = sound_sources;
  const float ws = world_values.world_scale;
  const int64_t index = s.SoundSources.Size();
  SoundSource& source = s.SoundSources.Append();
  // The counter is never set back in this file, so every source name stays unique.
  ++s.sound_source_counter;
  // Sound names hold no blanks (the sound file's reader drops them), so this key can be neither a
  // configured sound nor another source's copy: "door1" + 1 and "door" + 11 would both be "door11".
  source.sound = sound + " #" + std::to_string(s.sound_source_counter);
  source.position = {x * ws, y * ws, z * ws};
  source.loop = loop;
  source.condition = condition;
  // When the copy cannot be fetched, a default LoadedSound supplies the volume and hearing
  // distance.
  const bool loaded = FetchSoundAs(sound, source.sound) != -1;
  const LoadedSound copy = loaded ? resource_cache.LoadedSounds.Read(source.sound) : LoadedSound{};
  source.volume = static_cast<float>(copy.volume);
  // Both hearing distances are scaled like the position: with world scale 2, a hear distance of 50
  // becomes 100.
  source.hear_dist = (hear_distance == -1.0f ? copy.hear_dist : hear_distance) * ws;
  source.object = object;
  // The index is the list size before the append, which is the new entry's position.
  return index;
}

SoundSource* SoundSourceAt(int64_t index) {
  List<SoundSource>& all = sound_sources.SoundSources;
  if (index < 0 || index >= all.Size()) return nullptr;
  SoundSource* source = all.First();
  // The lookup walks from the first entry, so it costs one step per index.
  for (int64_t i = 0; i < index; ++i) source = all.Next();
  return source;
}

void MoveSoundSource(int64_t index, const Vec3& position) {
  if (SoundSource* source = SoundSourceAt(index)) source->position = position;
}

void UpdateSoundSources() {
  SoundSourcesState& s = sound_sources;
  // With snd_update_max_cnt 2, the countdown goes 1, 0, -1 and the update runs on every third
  // call.
  if (--s.sound_update_countdown >= 0) return;
  s.sound_update_countdown = engine_config.snd_update_max_cnt;
  const Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero) return;
  float side_x = hero->x, side_y = hero->y, side_z = hero->z;
  // A point beside the hero, turned from the hero's heading, is used to measure pan.
  MoveByAngle3D(side_x, side_y, side_z, -90.0f - hero->rot_y, 0.0f, 1.0f);

  List<SoundSource>& all = s.SoundSources;
  for (all.Reset(); SoundSource* source = all.Next();) {
    // A one-shot that has played is skipped from then on; loops are checked on every update.
    if (source->loop != 1 && source->played != 0) continue;
    const LoadedSound& copy = resource_cache.LoadedSounds.Read(source->sound);
    const auto& p = source->position;
    const float distance = Distance3D(hero->x, hero->y, hero->z, p[0], p[1], p[2]);
    // A source exactly at its hearing distance is silenced too, as is one whose condition fails.
    if (!(source->hear_dist > distance) || !Audible(*source)) {
      Silence(*source, copy.sound);
      continue;
    }
    // The copy's volume percent is scaled by the volume setting: 80 and 50 give 40.
    source->volume =
        static_cast<float>(copy.volume) / 100.0f * static_cast<float>(settings.sound_volume);
    // Volume falls linearly with distance. With hear 100, distance 25 and volume 40, the result is
    // 75 / 1 × 0.4 = 30.
    const float volume =
        (source->hear_dist - distance) / (source->hear_dist / 100.0f) * (source->volume / 100.0f);
    const float pan = (Distance3D(p[0], p[1], p[2], side_x, side_y, side_z) - distance) * kPanRange;
    // A source already playing only follows the hero; it is stopped once its volume falls to 0 or
    // below.
    if (source->playing == 1) {
      sound_set_volume(copy.sound, RoundToInt(volume));
      sound_set_pan(copy.sound, RoundToInt(pan));
      source->current_volume = volume;
      if (volume <= 0.0f) Silence(*source, copy.sound);
      continue;
    }
    source->current_volume = 0.0f;
    source->playing = 1;
    // A one-shot is played by name at its point and marked played. A loop gets its volume and pan
    // set before it starts.
    if (source->loop == 0) {
      PlayNamedSound3D(source->sound, p[0], p[1], p[2], 0);
      source->played = 1;
    } else {
      sound_set_volume(copy.sound, RoundToInt(volume));
      sound_set_pan(copy.sound, RoundToInt(pan));
      sound_play(copy.sound, kSoundLoop);
    }
  }
}

void ClearSoundSources() {
  List<SoundSource>& all = sound_sources.SoundSources;
  // Each source owns its copy: freeing it keeps a scene change from piling up sounds.
  for (all.Reset(); const SoundSource* source = all.Next();) {
    // The copy is stopped and freed, and the cache forgets its name.
    StopAndFreeNamedSound(source->sound);
    ForgetLoadedSound(source->sound);
  }
  all.Clear();
}
