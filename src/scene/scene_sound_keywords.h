// The scene lines of music and sound: the scene's music and ambient sound (played once the scene
// is built, given to main_room, and changed by the rooms the hero enters) and positional sound
// sources.
#pragma once

#include <string>

void SetSceneMusic(const std::string& value);         // music_ambient: names, one chosen
void SetSceneAmbientSound(const std::string& value);  // ambient_sound: name
// sound_amb: sound, x, y, z, hear distance, loop flag, condition.
void AddSceneSoundSource(const std::string& value);
// A room's music and ambient sound take over from those playing; an empty name keeps the one
// playing, "mute" silences it.
void EnterRoomSounds(const std::string& music, const std::string& ambient);
// Back outdoors: the outdoor music and ambient sound start again where the room changed them.
void LeaveRoomSounds(const std::string& music, const std::string& ambient);
// The teardown's part: the music and the ambient sound stop, are freed and forgotten.
void StopSceneSounds();
