// Sound: numbered sounds loaded whole from WAV or Ogg Vorbis files, played with volume and pan,
// either on the sound itself or on overlapping copies.
#pragma once

#include <cstdint>
#include <string>

int sound_start();            // 1 ok
void ogg_decoder_register();  // the Ogg Vorbis decoder is built in
// Replaces whatever sound had the number. 1 ok, 0 on failure.
int sound_load(int64_t sound, const std::string& path);
// Replaces whatever sound had the number `to` with a sound of the samples of `from`, as a load of
// the same file would make it: playing, volume and pan of its own. 1 ok, 0 when `from` holds no
// sound.
int sound_copy(int64_t from, int64_t to);

constexpr int kSoundLoop = 1;
constexpr int kSoundDuplicate = 2;  // play on a copy: copies of one sound overlap
// Copy handles are numbers of their own, far above any sound number.
constexpr int64_t kSoundCopyHandleBase = int64_t{1} << 40;
// Without kSoundDuplicate the sound itself (re)starts and its number is returned; with it a new
// copy starts and its handle is returned. Volume 0..100. 0 when the sound does not exist.
int64_t sound_play(int64_t sound, int flags, int volume);
int64_t sound_play(int64_t sound, int flags);        // at the sound's volume as set last
void sound_set_volume(int64_t sound, int volume);    // 0..100, clamped
void sound_set_pan(int64_t sound_or_copy, int pan);  // -100 left .. +100 right, clamped
void sound_stop(int64_t sound);                      // the sound and all its copies
int sound_exists(int64_t sound);
void sound_free(int64_t sound);
void sound_stop_all();
