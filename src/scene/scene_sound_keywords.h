// The scene lines of music and sound: the scene's music and ambient sound (played once the scene
// is built, and given to main_room) and positional sound sources.
#pragma once

#include <string>

void SetSceneMusic(const std::string& value);         // music_ambient: names, one chosen
void SetSceneAmbientSound(const std::string& value);  // ambient_sound: name
// sound_amb: sound, x, y, z, hear distance, loop flag, condition.
void AddSceneSoundSource(const std::string& value);
