#include "core/background_writes.h"

#include <deque>
#include <utility>

#include "core/data_file.h"
#include "platform/files.h"

namespace {

struct PendingWrite {
  int64_t job = 0;
  std::function<void(bool)> then;
};

// Every started write whose outcome is still to be handed to its caller, oldest first.
std::deque<PendingWrite> g_pending;

constexpr int64_t kRefused = 0;  // no job: the write was refused

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  return bytes;
}

}  // namespace

void WriteLinesInBackground(const std::string& path, const std::string& temp_path,
                            const std::vector<std::string>& lines,
                            std::function<void(bool written)> then) {
  // Refused at once, yet reported in its turn.
  const int64_t job =
      KeptUnread(path) ? kRefused : file_replace_start(path, temp_path, Joined(lines));
  g_pending.push_back({job, std::move(then)});
}

void ReportBackgroundWrites() {
  while (!g_pending.empty()) {
    const int64_t job = g_pending.front().job;
    const int result = job == kRefused ? 0 : file_replace_result(job);
    if (result == -1) return;  // the worker is still on it
    PendingWrite done = std::move(g_pending.front());
    g_pending.pop_front();
    if (done.then) done.then(result == 1);
  }
}

void FinishBackgroundWrites() {
  file_replace_wait();
  ReportBackgroundWrites();
}

void ForgetBackgroundWrites() {
  file_replace_wait();
  while (!g_pending.empty()) {
    file_replace_result(g_pending.front().job);
    g_pending.pop_front();
  }
}
