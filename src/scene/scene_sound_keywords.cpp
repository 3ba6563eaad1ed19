#include "scene/scene_sound_keywords.h"

#include "core/data_file.h"
#include "model/scene_settings.h"
#include "platform/system.h"
#include "scene/rooms.h"
#include "scene/scene_line_check.h"
#include "services/resource_cache.h"
#include "world/sound_sources.h"

void SetSceneMusic(const std::string& value) {
  if (!CheckSceneLine(value, ",", 1, {})) return;
  const int64_t count = CountFields(value, ",");
  scene_settings.music_name = Field(value, rand_upto(count - 1) + 1);
  FetchSound(scene_settings.music_name, 0);
  MakeRoomCurrent(kMainRoom).music_ambient = scene_settings.music_name;
}

void SetSceneAmbientSound(const std::string& value) {
  if (!CheckSceneLine(value, ",", 1, {})) return;
  scene_settings.ambient_sound_name = value;
  FetchSound(value, 0);
  MakeRoomCurrent(kMainRoom).ambient_sound = value;
}

void AddSceneSoundSource(const std::string& value) {
  if (!CheckSceneLine(value, ",", 5, {2, 3, 4, 5, 6})) return;
  AddSoundSource(Field(value, 1), FloatField(value, 2), FloatField(value, 3), FloatField(value, 4),
                 Field(value, 7), static_cast<int8_t>(IntegerField(value, 6)), FloatField(value, 5),
                 "");
}
