/*
 * Handles the music and sound lines of a scene and the sound changes that rooms make. The names of
 * the music and ambient sound playing live in scene_settings; the scene lines also store them on
 * main_room. EnterRoomSounds and LeaveRoomSounds compare a room's names against what is playing to
 * decide whether to stop and start. StopSceneSounds frees both sounds and clears the names.
 */
#include "scene/scene_sound_keywords.h"

#include "core/data_file.h"
#include "model/scene_settings.h"
#include "platform/system.h"
#include "scene/rooms.h"
#include "scene/scene_line_check.h"
#include "services/resource_cache.h"
#include "services/sound_playback.h"
#include "world/sound_sources.h"

namespace {

// A room's music or ambient sound takes over from the one playing. "mute" silences it and
// forgets it, so that leaving the room finds the outdoor sound changed and starts it again.
void EnterRoomSound(const std::string& room_sound, std::string& playing) {
  if (room_sound.empty()) return;
  StopNamedSound(playing);
  if (room_sound == "mute") {
    playing.clear();
    return;
  }
  playing = room_sound;
  FetchSound(playing, 0);
  PlayNamedMusic(playing, 1);
}

void LeaveRoomSound(const std::string& outdoor_sound, std::string& playing) {
  // If the room never changed the sound, the names match and nothing restarts.
  if (outdoor_sound == playing) return;
  StopNamedSound(playing);
  if (outdoor_sound.empty()) return;
  playing = outdoor_sound;
  PlayNamedMusic(playing, 1);
}

}  // namespace

void SetSceneMusic(const std::string& value) {
  if (!CheckSceneLine(value, ",", 1, {})) return;
  const int64_t count = CountFields(value, ",");
  // One of the comma-separated names is picked at random, so each load may play a different one.
  scene_settings.music_name = Field(value, rand_upto(count - 1) + 1);
  FetchSound(scene_settings.music_name, 0);
  // main_room keeps the pick, so leaving a room restarts this same music.
  MakeRoomCurrent(kMainRoom).music_ambient = scene_settings.music_name;
}

void SetSceneAmbientSound(const std::string& value) {
  if (!CheckSceneLine(value, ",", 1, {})) return;
  scene_settings.ambient_sound_name = value;
  FetchSound(value, 0);
  MakeRoomCurrent(kMainRoom).ambient_sound = value;
}

void AddSceneSoundSource(const std::string& value) {
  if (!CheckSceneLine(value, ",", 5, {2, 3, 4, 5, 6}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {2, 3, 4}))
    return;
  // Field 7 (the condition) and field 6 (the loop flag) are passed in a different order from the
  // line. An absent loop flag reads as 0.
  AddSoundSource(Field(value, 1), FloatField(value, 2), FloatField(value, 3), FloatField(value, 4),
                 Field(value, 7), static_cast<int8_t>(IntegerField(value, 6)), FloatField(value, 5),
                 "");
}

void EnterRoomSounds(const std::string& music, const std::string& ambient) {
  EnterRoomSound(music, scene_settings.music_name);
  EnterRoomSound(ambient, scene_settings.ambient_sound_name);
}

void LeaveRoomSounds(const std::string& music, const std::string& ambient) {
  LeaveRoomSound(music, scene_settings.music_name);
  LeaveRoomSound(ambient, scene_settings.ambient_sound_name);
}

void StopSceneSounds() {
  StopAndFreeNamedSound(scene_settings.music_name);
  scene_settings.music_name = "";
  StopAndFreeNamedSound(scene_settings.ambient_sound_name);
  scene_settings.ambient_sound_name = "";
}
