// The jobs of decoding ahead: each reads and decodes one file into its own record and touches
// nothing else; the record passes to the load that takes it under the pool's lock.
#include "platform/decode_ahead.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include "platform/common/regular_file.h"
#include "platform/media/decode_ahead.h"
#include "platform/media/fonts.h"
#include "platform/media/media.h"
#include "platform/pixels.h"
#include "platform/platform.h"

namespace {

// A picture is decoded ahead only when a load needs its pixels at once; otherwise it is read and
// checked to decode, the pixels dropped, and decoded again when they are first asked for.
enum class Kind { kPicture, kPictureRead, kSound };

struct Job {
  Kind kind = Kind::kPicture;
  std::string path;                    // as the loads name it
  bool started = false, done = false;  // under the pool's lock
  // Written by the job alone until done.
  bool read = false;
  struct stat seen = {};
  bool decoded = false;  // a picture read ahead: it decodes, and its size was found
  DecodedImage picture;
  SoundFile sound;  // also the bytes of a picture read ahead
  std::string error;
};

struct Pool {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job*> waiting;
  std::multimap<std::pair<Kind, std::string>, std::unique_ptr<Job>> jobs;  // by the loads' path
  // The workers are detached: ending the pool waits for the jobs they run, not for the threads to
  // wake up and end, which takes a while on a virtual machine.
  size_t workers = 0;
  size_t running = 0;
  bool stopping = false;
};

// Never destroyed: workers may still be ending when the program ends.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

void Run(Job& job) {
  job.read = read_file_at(job.path, job.sound.bytes, &job.seen);
  if (!job.read) return;
  if (job.kind == Kind::kPicture) {
    job.decoded = DecodeImage(job.sound.bytes, job.picture, job.error);
    job.sound.bytes = std::string();  // a picture load needs only the pixels
    return;
  }
  if (job.kind == Kind::kPictureRead) {
    job.decoded = ProbeImage(job.sound.bytes, job.picture.width, job.picture.height, job.error);
    return;
  }
  std::shared_ptr<PcmBuffer> pcm(new PcmBuffer);  // not make_shared: see sound_load
  job.decoded = DecodeSound(job.sound.bytes, *pcm, job.sound.error);
  job.sound.decoded_ahead = true;
  if (job.decoded) job.sound.pcm = std::move(pcm);
}

// Counted once: asking the system reads a file each time.
size_t WantedThreads() {
  static const size_t wanted =
      std::clamp<size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1, 1, 4);
  return wanted;
}

void Work(Pool& pool);

// Under the pool's lock.
void StartWorker(Pool& pool) {
  std::thread(Work, std::ref(pool)).detach();
  ++pool.workers;
}

void Work(Pool& pool) {
  std::unique_lock lock(pool.mutex);
  for (;;) {
    pool.changed.wait(lock, [&] { return pool.stopping || !pool.waiting.empty(); });
    if (pool.waiting.empty()) {
      --pool.workers;
      return;
    }
    Job* job = pool.waiting.front();
    pool.waiting.pop_front();
    job->started = true;
    ++pool.running;
    // Each worker starts the next while jobs wait, so the thread that queues starts only one.
    if (!pool.waiting.empty() && pool.workers < WantedThreads()) StartWorker(pool);
    lock.unlock();
    Run(*job);
    lock.lock();
    job->done = true;
    --pool.running;
    pool.changed.notify_all();
  }
}

void Queue(Kind kind, const std::vector<std::string>& paths, bool first) {
  if (paths.empty()) return;
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  auto at = first ? pool.waiting.begin() : pool.waiting.end();
  for (const std::string& path : paths) {
    auto job = std::make_unique<Job>();
    job->kind = kind;
    job->path = path;
    at = std::next(pool.waiting.insert(at, job.get()));
    pool.jobs.emplace(std::make_pair(kind, path), std::move(job));
  }
  pool.stopping = false;
  if (pool.workers == 0) StartWorker(pool);
  pool.changed.notify_all();
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The finished job of the path, when one was started ahead and the file is still the one it
// read; a job still waiting runs here rather than keep the caller idle.
std::unique_ptr<Job> Take(Kind kind, const std::string& path) {
  Pool& pool = ThePool();
  std::unique_ptr<Job> job;
  {
    std::unique_lock lock(pool.mutex);
    auto it = pool.jobs.find({kind, path});
    if (it == pool.jobs.end()) return nullptr;
    job = std::move(it->second);
    pool.jobs.erase(it);
    if (!job->started) {
      pool.waiting.erase(std::find(pool.waiting.begin(), pool.waiting.end(), job.get()));
      job->started = true;
      lock.unlock();
      Run(*job);
    } else {
      pool.changed.wait(lock, [&] { return job->done; });
    }
  }
  // The file the load would read, found as the load finds it, is still the one the job read.
  struct stat now;
  if (!job->read || !stat_file_at(path, now) || !SameFile(now, job->seen)) return nullptr;
  return job;
}

}  // namespace

void pictures_decode_ahead(const std::vector<std::string>& paths) {
  Queue(Kind::kPicture, paths, false);
}

void pictures_read_ahead(const std::vector<std::string>& paths) {
  Queue(Kind::kPictureRead, paths, false);
}

void sounds_decode_ahead(const std::vector<std::string>& paths, bool first) {
  Queue(Kind::kSound, paths, first);
}

void decode_ahead_finish() {
  Pool& pool = ThePool();
  {
    std::unique_lock lock(pool.mutex);
    pool.waiting.clear();
    pool.stopping = true;
    pool.changed.notify_all();
    pool.changed.wait(lock, [&] { return pool.running == 0; });
  }
  fonts_ahead_finish();
  std::lock_guard lock(pool.mutex);
  pool.jobs.clear();
}

FileDecoding ReadPictureFile(const std::string& path, PictureFile& out, std::string& error) {
  out = PictureFile();
  for (Kind kind : {Kind::kPicture, Kind::kPictureRead}) {
    std::unique_ptr<Job> job = Take(kind, path);
    if (!job) continue;
    error = std::move(job->error);
    if (!job->decoded) return FileDecoding::kBroken;
    out.picture = std::move(job->picture);
    out.bytes = std::move(job->sound.bytes);
    return FileDecoding::kDecoded;
  }
  if (!ReadMediaFile(path, out.bytes)) return FileDecoding::kNotRead;
  return ProbeImage(out.bytes, out.picture.width, out.picture.height, error)
             ? FileDecoding::kDecoded
             : FileDecoding::kBroken;
}

void DecodePictureLate(PictureBytes& file, PixelTarget& pixels, const char* kind) {
  DecodedImage picture;
  std::string error;
  bool decoded = DecodeImage(file.bytes, picture, error);
  std::string().swap(file.bytes);
  if (decoded && (picture.width != pixels.width || picture.height != pixels.height)) {
    error = "picture size differs from its header";
    decoded = false;
  }
  if (decoded) {
    pixels.rgba = std::move(picture.rgba);
  } else {
    FillOpaqueBlack(pixels);
    platform_log(std::string(kind) + " " + file.path + ": " + error);
  }
  pixels.dirty = true;
}

bool ReadSoundFile(const std::string& path, SoundFile& out) {
  if (std::unique_ptr<Job> job = Take(Kind::kSound, path)) {
    out = std::move(job->sound);
    return true;
  }
  out = SoundFile();
  return ReadMediaFile(path, out.bytes);
}

std::shared_ptr<PcmBuffer> DecodeSoundFile(SoundFile& file, std::string& error) {
  if (file.decoded_ahead) {
    error = file.error;
    return file.pcm;
  }
  std::shared_ptr<PcmBuffer> pcm(new PcmBuffer);  // not make_shared: see sound_load
  if (!DecodeSound(file.bytes, *pcm, error)) return nullptr;
  return pcm;
}
