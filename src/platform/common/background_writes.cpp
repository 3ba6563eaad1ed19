// Files replaced on a worker thread: the frame hands over the bytes and goes on; the worker writes,
// syncs and renames, one job at a time in the order given.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/common/regular_file.h"
#include "platform/files.h"

namespace {

struct Job {
  int64_t number = 0;
  std::string path, temp_path, bytes;
};

struct Worker {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;            // waiting; the front one is being written
  std::map<int64_t, int> results;  // outcomes of finished jobs, kept until their caller asks
  int64_t last_number = 0;
  pid_t started_in = 0;  // the process whose thread works; a forked child starts its own
};

// Never destroyed: the thread may still wait on it while the process ends.
Worker& TheWorker() {
  static Worker* worker = new Worker;
  return *worker;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// True when the regular file at path holds exactly these bytes.
bool HoldsAlready(const std::string& path, const std::string& bytes) {
  int fd = open_regular_file(path, O_RDONLY);
  if (fd < 0) return false;
  struct stat status;
  bool same = ::fstat(fd, &status) == 0 && static_cast<size_t>(status.st_size) == bytes.size();
  std::string held(same ? bytes.size() : 0, '\0');
  for (size_t done = 0; same && done < held.size();) {
    ssize_t n = ::read(fd, held.data() + done, held.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) same = false;
    done += n > 0 ? static_cast<size_t>(n) : 0;
  }
  ::close(fd);
  return same && held == bytes;
}

// The old file stays in place until the new one is whole and on the disk. A file that already
// holds the bytes stays as it is: a save with no change costs no write and no sync.
bool Replace(const Job& job) {
  if (HoldsAlready(job.path, job.bytes)) return true;
  int fd = create_new_file(job.temp_path);
  if (fd < 0) return false;
  bool written = WriteAll(fd, job.bytes) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written && ::rename(job.temp_path.c_str(), job.path.c_str()) == 0) {
    sync_folder_of(job.path);
    return true;
  }
  ::unlink(job.temp_path.c_str());
  return false;
}

void Work(Worker& worker) {
  std::unique_lock lock(worker.mutex);
  for (;;) {
    worker.changed.wait(lock, [&] { return !worker.jobs.empty(); });
    const Job& job = worker.jobs.front();
    lock.unlock();
    int result = Replace(job) ? 1 : 0;
    lock.lock();
    worker.results[job.number] = result;
    worker.jobs.pop_front();
    worker.changed.notify_all();
  }
}

}  // namespace

int64_t file_replace_start(const std::string& path, const std::string& temp_path,
                           std::string bytes) {
  Worker& worker = TheWorker();
  Job job{0, MapPathAbsolute(path), MapPathAbsolute(temp_path), std::move(bytes)};
  std::lock_guard lock(worker.mutex);
  if (worker.started_in != ::getpid()) {
    std::thread(Work, std::ref(worker)).detach();
    worker.started_in = ::getpid();
  }
  job.number = ++worker.last_number;
  worker.jobs.push_back(std::move(job));
  worker.changed.notify_all();
  return worker.last_number;
}

int file_replace_result(int64_t job) {
  Worker& worker = TheWorker();
  std::lock_guard lock(worker.mutex);
  auto it = worker.results.find(job);
  if (it != worker.results.end()) {
    int result = it->second;
    worker.results.erase(it);
    return result;
  }
  for (const Job& waiting : worker.jobs)
    if (waiting.number == job) return -1;
  return -2;
}

void file_replace_wait() {
  Worker& worker = TheWorker();
  std::unique_lock lock(worker.mutex);
  worker.changed.wait(lock, [&] { return worker.jobs.empty(); });
}
