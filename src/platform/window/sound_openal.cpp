// The window backend's sound on OpenAL Soft. Voices follow the shared sound records: it only
// plays what it is told and frees the sources that have finished.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "platform/window/window_backend.h"

namespace kwindow {

namespace {

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

float Gain(int volume) { return static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f; }

// Pan -100 .. 100 turns the source from hard left through straight ahead to hard right, at the
// listener's reference distance, so only the direction changes what is heard.
void PlaceSource(ALuint source, int pan) {
  const float angle = static_cast<float>(std::clamp(pan, -100, 100)) / 100.0f * 1.5707964f;
  alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
}

constexpr auto kProbeTimeout = std::chrono::seconds(5);

// Whether OpenAL Soft opens its default device, tried in a child process: the library picks its
// output once per process, so the program itself must not have touched it yet.
bool DefaultDeviceOpens() {
  const pid_t child = ::fork();
  if (child == 0) {
    // A fault in the child is the child's own: not the game's fault report.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) ::signal(sig, SIG_DFL);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 2);  // the sound library's complaints are said again later
    ::_exit(alcOpenDevice(nullptr) ? 0 : 1);
  }
  if (child < 0) return true;  // no way to tell: open as usual
  const auto give_up = std::chrono::steady_clock::now() + kProbeTimeout;
  while (std::chrono::steady_clock::now() < give_up) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return false;
}

}  // namespace

void OpenAlSound::ChooseOutput() {
  if (DefaultDeviceOpens()) return;
  // OpenAL Soft's null output: everything plays, on time, and nothing is heard.
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  silent_ = true;
}

OpenAlSound::~OpenAlSound() { Close(); }

bool OpenAlSound::Start() {
  if (context_) return true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    platform_log("sound: no audio device could be opened");
    return false;
  }
  if (silent_) platform_log("sound: no audio device opened; the game plays without sound");
  // No effect slots are used: without auxiliary sends each of the library's voices (256, made
  // with the context) is about 3 KiB smaller.
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    platform_log("sound: the audio device refused a context");
    return false;
  }
  device_ = device;
  context_ = context;
  // Stereo sounds are panned too where the implementation can place multichannel sources.
  spatialize_ = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
  return true;
}

void OpenAlSound::Close() {
  if (!context_) return;
  while (!sources_.empty()) DropSource(sources_.begin());
  for (auto& entry : buffers_) alDeleteBuffers(1, &entry.second.id);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Context(context_));
  alcCloseDevice(Device(device_));
  context_ = nullptr;
  device_ = nullptr;
}

void OpenAlSound::DropSource(std::map<int64_t, Source>::iterator it) {
  alSourceStop(it->second.id);
  alDeleteSources(1, &it->second.id);
  sources_.erase(it);
}

// Finished one-shot sources go, and then the buffers of sounds that were freed.
void OpenAlSound::Reap() {
  for (auto it = sources_.begin(); it != sources_.end();) {
    auto next = std::next(it);
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.id, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) DropSource(it);
    it = next;
  }
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    auto next = std::next(it);
    const PcmBuffer* key = it->first;
    bool used = std::any_of(sources_.begin(), sources_.end(),
                            [key](const auto& s) { return s.second.pcm == key; });
    if (it->second.pcm.expired() && !used) {
      alDeleteBuffers(1, &it->second.id);
      buffers_.erase(it);
    }
    it = next;
  }
}

unsigned int OpenAlSound::BufferFor(const std::shared_ptr<const PcmBuffer>& pcm) {
  auto found = buffers_.find(pcm.get());
  if (found != buffers_.end()) {
    if (found->second.pcm.lock() == pcm) return found->second.id;
    // The address was reused by a new sound: the old buffer is no longer anyone's.
    for (auto it = sources_.begin(); it != sources_.end();) {
      auto next = std::next(it);
      if (it->second.pcm == pcm.get()) DropSource(it);
      it = next;
    }
    alDeleteBuffers(1, &found->second.id);
    buffers_.erase(found);
  }
  ALenum format = pcm->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  if ((pcm->channels != 1 && pcm->channels != 2) || pcm->rate <= 0 || pcm->samples.empty())
    return 0;
  ALuint id = 0;
  alGetError();
  alGenBuffers(1, &id);
  alBufferData(id, format, pcm->samples.data(),
               static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)), pcm->rate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    platform_log("sound: a sound could not be handed to the audio device");
    return 0;
  }
  buffers_[pcm.get()] = {pcm, id};
  return id;
}

void OpenAlSound::Play(const SoundVoice& voice, const std::shared_ptr<const PcmBuffer>& pcm) {
  if (!context_ || !pcm) return;
  Reap();
  if (auto own = sources_.find(voice.handle); own != sources_.end()) DropSource(own);
  ALuint buffer = BufferFor(pcm);
  if (!buffer) return;
  ALuint id = 0;
  alGetError();
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    if (!source_failure_logged_) platform_log("sound: out of audio sources; sounds are skipped");
    source_failure_logged_ = true;
    return;
  }
  alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(id, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
  if (spatialize_) alSourcei(id, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
  alSourcef(id, AL_GAIN, Gain(voice.volume));
  PlaceSource(id, voice.pan);
  alSourcePlay(id);
  sources_[voice.handle] = {id, pcm.get()};
}

void OpenAlSound::Stop(int64_t handle) {
  if (auto it = sources_.find(handle); it != sources_.end()) DropSource(it);
}

void OpenAlSound::SetVolume(int64_t handle, int volume) {
  if (auto it = sources_.find(handle); it != sources_.end())
    alSourcef(it->second.id, AL_GAIN, Gain(volume));
}

void OpenAlSound::SetPan(int64_t handle, int pan) {
  if (auto it = sources_.find(handle); it != sources_.end()) PlaceSource(it->second.id, pan);
}

}  // namespace kwindow
