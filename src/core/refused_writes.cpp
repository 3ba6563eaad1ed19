#include "core/refused_writes.h"

#include <algorithm>

#include "core/log.h"
#include "platform/files.h"
#include "platform/system.h"

RefusedWritesState refused_writes;

namespace {

// A file number of its own: the log's may be held open by the log.
constexpr int64_t kLogProbeFileNumber = kLogFileNumber + 1;

// Whether a line written now would reach the log file.
bool LogIsWritable() {
  if (log_state.save_game_log != 1) return false;
  const bool open = file_open_read_write(kLogProbeFileNumber, log_state.log_file_name) == 1;
  file_close(kLogProbeFileNumber);
  return open;
}

}  // namespace

void LogOrSayOnStandardError(const std::string& line) {
  // The log writes an immediate repeat once: then whether it could take a line is all there is to
  // know. Otherwise the line itself must have reached the file: on a full disk the log opens, but
  // its writes fail.
  const bool repeat = line == log_state.log_last_message;
  const int64_t before = log_state.log_file_position;
  WriteLog(line);
  const bool logged = repeat
                          ? LogIsWritable()
                          : log_state.save_game_log == 1 && log_state.log_file_position - before >=
                                                                static_cast<int64_t>(line.size());
  if (!logged)
    stderr_write("kestrov: " + line + " (the log " + log_state.log_file_name +
                 " cannot be written)\n");
}

void ReportRefusedWrite(const std::string& path) {
  std::vector<std::string>& files = refused_writes.files;
  if (std::find(files.begin(), files.end(), path) != files.end()) return;
  files.push_back(path);
  LogOrSayOnStandardError("! ! Can't write file " + path + " !");
}
