// Sound playback by name: every effect and piece of music is looked up among the loaded sounds,
// scaled by the user's sound or music volume and, when placed in the world, faded with its distance
// to the hero and panned by where it lies relative to the hero's heading. A sound whose effective
// volume is 1 or less is not started.
#pragma once

#include <cstdint>
#include <string>

// Flags: bit 0 loops, bit 1 plays on a duplicate of the sound so that copies overlap.
void PlayNamedSound(const std::string& name, int64_t flags);
// A duplicate copy at a world position, looping when loop is not 0; its volume and pan are fixed
// when it starts. A hearing distance of 0 or less plays it everywhere, centred.
void PlayNamedSound3D(const std::string& name, float x, float y, float z, int64_t loop);
// The same with the caller's flags, panning the sound itself.
void PlayNamedSound3DSingle(const std::string& name, float x, float y, float z, int64_t flags);
void PlayNamedMusic(const std::string& name, int64_t flags);
// Sets the sound's volume from music_volume (after the options menu changed it).
void ApplyMusicVolume(const std::string& name);
// The configured volume scaled by sound_volume and rounded; 0 for a name never loaded.
int64_t GetNamedSoundVolume(const std::string& name);
// Stops the sound and all its playing copies.
void StopNamedSound(const std::string& name);
// Stops the sound and frees it: the scene teardown ends the scene's music and ambient sound so.
// The name keeps its entry in LoadedSounds.
void StopAndFreeNamedSound(const std::string& name);
