/*
 * Keeps the sound records, a per-path cache of decoded samples and the table of playing voices in
 * one static SoundState, and passes every voice change on to the backend. Loading reuses cached
 * samples when the path still has a live buffer from the same bytes; otherwise it decodes and
 * caches only a weak pointer. Playing either restarts the sound's own voice, whose handle is the
 * sound number, or starts a copy with the next handle from next_copy. Ended voices that do not
 * loop are dropped lazily, on each play and on each listing.
 */
#include "platform/media/sounds.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/media/decode_ahead.h"
#include "platform/media/decoders.h"
#include "platform/media/media.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace {

SoundState g_sound;

// Tells the backend first, then erases the entry, which invalidates the iterator; the loops that
// call this take std::next beforehand.
void StopVoice(std::map<int64_t, SoundVoice>::iterator it) {
  backend().StopVoice(it->first);
  g_sound.voices.erase(it);
}

// Voices end after their length on the clock; dropping them on each play keeps the table small
// however many one-shot copies the game starts.
void DropEnded() {
  const int64_t now = clock_ms();
  for (auto it = g_sound.voices.begin(); it != g_sound.voices.end();) {
    const SoundVoice& v = it->second;
    auto next = std::next(it);
    // Example: a voice started at 1000 ms with a length of 250 ms is dropped by any call from 1250
    // ms on; looping voices stay until stopped.
    if (!v.loop && now - v.start_ms >= v.length_ms) StopVoice(it);
    it = next;
  }
}

// Matches on the voice's sound number, so this reaches both the sound's own voice and every copy
// of it.
void StopSound(int64_t n) {
  for (auto it = g_sound.voices.begin(); it != g_sound.voices.end();) {
    auto next = std::next(it);
    if (it->second.sound == n) StopVoice(it);
    it = next;
  }
}

}  // namespace

SoundState& sound_state() { return g_sound; }

std::vector<SoundVoice> sounds_playing() {
  DropEnded();
  std::vector<SoundVoice> out;
  for (const auto& entry : g_sound.voices) out.push_back(entry.second);
  return out;
}

void sounds_release() {
  // Voices are stopped through the backend before the state is reset, so the backend keeps no
  // voice the new state does not know; next_copy starts over at kSoundCopyHandleBase.
  sound_stop_all();
  g_sound = SoundState();
}

int sound_start() {
  g_sound.started = backend().StartSound();
  return g_sound.started ? 1 : 0;
}

void ogg_decoder_register() { g_sound.ogg_registered = true; }

int sound_load(int64_t n, const std::string& path) {
  // The old sound goes even when this load then fails; numbers from kSoundCopyHandleBase up are
  // refused so they never clash with copy handles.
  sound_free(n);
  if (n < 0 || n >= kSoundCopyHandleBase) return 0;
  SoundFile read;
  if (!ReadSoundFile(path, read)) return 0;
  // Each user loads its own copy of a sound; the samples of the same file are decoded once.
  // Samples are never made with make_shared: the cache's weak pointer must not keep them.
  DecodedFile& file = g_sound.decoded[path];
  std::shared_ptr<const PcmBuffer> shared = file.pcm.lock();
  // Decodes again when every sound using the cached samples has been freed, or when the file's
  // bytes differ from those decoded last time.
  if (!shared || file.bytes != read.bytes) {
    std::string error;
    shared = DecodeSoundFile(read, error);
    if (!shared) {
      platform_log("sound " + path + ": " + error);
      return 0;
    }
    file = {std::move(read.bytes), shared};
  }
  g_sound.sounds[n].pcm = std::move(shared);
  return 1;
}

int sound_copy(int64_t from, int64_t to) {
  // The same number on both sides changes nothing and reports whether it holds a sound.
  if (from == to) return sound_exists(from);
  auto found = g_sound.sounds.find(from);
  if (found == g_sound.sounds.end()) return 0;
  std::shared_ptr<const PcmBuffer> pcm = found->second.pcm;
  sound_free(to);
  if (to < 0 || to >= kSoundCopyHandleBase) return 0;
  // The new record shares the buffer but starts with SoundRecord's default volume and pan.
  g_sound.sounds[to].pcm = std::move(pcm);
  return 1;
}

int64_t sound_play(int64_t n, int flags, int volume) {
  DropEnded();
  auto found = g_sound.sounds.find(n);
  if (found == g_sound.sounds.end()) return 0;
  SoundRecord& sound = found->second;
  SoundVoice voice;
  voice.sound = n;
  voice.volume = std::clamp(volume, 0, 100);
  voice.loop = (flags & kSoundLoop) != 0;
  voice.start_ms = clock_ms();
  voice.length_ms = sound.pcm->length_ms();
  // A copy leaves the sound's stored volume and pan alone.
  if (flags & kSoundDuplicate) {
    voice.handle = g_sound.next_copy++;  // a copy starts centred
  } else {
    auto own = g_sound.voices.find(n);
    // Restarting stops the old own voice first, so two voices never share one handle in the table
    // or the backend.
    if (own != g_sound.voices.end()) StopVoice(own);
    // The volume given here becomes the one the two-argument sound_play uses next time.
    sound.volume = voice.volume;
    voice.handle = n;
    voice.pan = sound.pan;
  }
  g_sound.voices[voice.handle] = voice;
  backend().PlayVoice(voice, sound.pcm);
  return voice.handle;
}

int64_t sound_play(int64_t n, int flags) {
  auto found = g_sound.sounds.find(n);
  if (found == g_sound.sounds.end()) return 0;
  return sound_play(n, flags, found->second.volume);
}

void sound_set_volume(int64_t n, int volume) {
  auto found = g_sound.sounds.find(n);
  if (found == g_sound.sounds.end()) return;
  found->second.volume = std::clamp(volume, 0, 100);
  // Only the sound's own voice follows; copies keep the volume they started with.
  auto own = g_sound.voices.find(n);
  if (own == g_sound.voices.end()) return;
  own->second.volume = found->second.volume;
  backend().SetVoiceVolume(n, own->second.volume);
}

void sound_set_pan(int64_t handle, int pan) {
  pan = std::clamp(pan, -100, 100);
  // A sound number also stores the pan for later restarts; a copy handle finds no record and
  // changes only its playing voice.
  auto found = g_sound.sounds.find(handle);
  if (found != g_sound.sounds.end()) found->second.pan = pan;
  auto voice = g_sound.voices.find(handle);
  if (voice == g_sound.voices.end()) return;
  voice->second.pan = pan;
  backend().SetVoicePan(handle, pan);
}

void sound_stop(int64_t n) { StopSound(n); }

int sound_exists(int64_t n) { return g_sound.sounds.count(n) ? 1 : 0; }

void sound_free(int64_t n) {
  auto found = g_sound.sounds.find(n);
  if (found == g_sound.sounds.end()) return;
  // Voices are stopped before the record goes, so no voice outlives its sound's record.
  StopSound(n);
  g_sound.sounds.erase(found);
}

void sound_stop_all() {
  while (!g_sound.voices.empty()) StopVoice(g_sound.voices.begin());
}
