#include "world/sound_sources.h"

#include "model/data_model.h"
#include "model/resource_cache.h"
#include "services/resource_cache.h"
#include "services/sound_playback.h"

int64_t AddSoundSource(const std::string& sound, float x, float y, float z,
                       const std::string& condition, int8_t loop, float hear_distance,
                       const std::string& object) {
  SoundSourcesState& s = sound_sources;
  const float ws = world_values.world_scale;
  const int64_t index = s.SoundSources.Size();
  SoundSource& source = s.SoundSources.Append();
  ++s.sound_source_counter;
  source.sound = sound + std::to_string(s.sound_source_counter);
  source.position = {x * ws, y * ws, z * ws};
  source.loop = loop;
  source.condition = condition;
  const bool loaded = FetchSoundAs(sound, source.sound) != -1;
  const LoadedSound copy = loaded ? resource_cache.LoadedSounds.Read(source.sound) : LoadedSound{};
  source.volume = static_cast<float>(copy.volume);
  source.hear_dist = (hear_distance == -1.0f ? copy.hear_dist : hear_distance) * ws;
  source.object = object;
  return index;
}

void ClearSoundSources() {
  List<SoundSource>& all = sound_sources.SoundSources;
  // Each source owns its copy: freeing it keeps a scene change from piling up sounds.
  for (all.Reset(); const SoundSource* source = all.Next();) StopAndFreeNamedSound(source->sound);
  all.Clear();
}
