#include "core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/system.h"

LogState log_state;

namespace {

int g_report_fd = -1;

// Keeps g_report_fd on the file the log has just written; the file may have been deleted and
// created again, or the working folder changed, since the descriptor was opened.
void KeepReportDescriptor(const std::string& path) {
  struct stat by_name;
  if (::stat(path.c_str(), &by_name) != 0) return;
  struct stat by_fd;
  if (g_report_fd >= 0 && ::fstat(g_report_fd, &by_fd) == 0 && by_fd.st_dev == by_name.st_dev &&
      by_fd.st_ino == by_name.st_ino)
    return;
  if (g_report_fd >= 0) ::close(g_report_fd);
  g_report_fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
}

std::string TimeSuffix() {
  int64_t now = clock_ms();
  float seconds = static_cast<float>(now - log_state.log_last_time) / 1000.0f;
  log_state.log_last_time = now;
  // to_chars: the decimal point is "." whatever the locale.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 3);
  return ". time=" + std::string(buffer, result.ptr) + "s";
}

std::string MemorySuffix() {
  int64_t used = (log_state.vmem_at_start - memory_status().process_virtual_available) / 1048576;
  return " , VMem use=" + std::to_string(used) + " mb";
}

}  // namespace

void WriteLog(const std::string& message, int64_t mode) {
  std::string line_suffix;
  if (!message.empty() && message[0] == '!') {
    ++log_state.log_error_count;
    line_suffix = " (string num " + std::to_string(log_state.scene_line_number) + ") ";
  }
  if (message == log_state.log_last_message) return;
  log_state.log_last_message = message;

  std::string time_suffix;
  if (mode == 1 || mode == 3) time_suffix = TimeSuffix();
  std::string memory_suffix;
  if (mode == 2 || mode == 3) memory_suffix = MemorySuffix();

  if (log_state.save_game_log != 1) return;
  // Opened, positioned, written and closed for every line: the log is complete up to the last
  // line even when the process dies.
  if (file_open_read_write(kLogFileNumber, log_state.log_file_name)) {
    file_seek(kLogFileNumber, log_state.log_file_position);
    file_write_text(kLogFileNumber, message + line_suffix + time_suffix + memory_suffix + "\r\n");
    int64_t position = file_tell(kLogFileNumber);
    file_close(kLogFileNumber);
    if (position > 0) {
      log_state.log_file_position = position;
      KeepReportDescriptor(MapPath(log_state.log_file_name));
    }
  } else {
    file_close(kLogFileNumber);
  }
}

void RoutePlatformLogToLog() {
  set_platform_log_hook([](const std::string& line) { WriteLog(line, 0); });
}

int LogFileDescriptor() { return g_report_fd; }
