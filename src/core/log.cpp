#include "core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>

#include "core/data_file.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/system.h"

LogState log_state;

namespace {

int g_report_fd = -1;
std::string g_open_log;  // the log file name the log's file number holds open; empty: closed

// The log file stays open from line to line. It is opened again when a new log begins (position
// 0: the start-up deleted the old one), when its name changed, or when it was deleted or closed
// since; the fatal-error report's descriptor is opened with it.
bool LogFileOpen() {
  const std::string& name = log_state.log_file_name;
  if (!g_open_log.empty() && g_open_log == name && log_state.log_file_position != 0 &&
      file_linked(kLogFileNumber))
    return true;
  g_open_log.clear();
  if (!file_open_read_write(kLogFileNumber, name)) {
    file_close(kLogFileNumber);
    return false;
  }
  g_open_log = name;
  if (g_report_fd >= 0) ::close(g_report_fd);
  g_report_fd = ::open(MapPath(name).c_str(), O_WRONLY | O_CLOEXEC);
  return true;
}

// A "!" line names where it was met: the data file being read and its line, or else the scene line.
std::string LineSuffix() {
  const DataFileState& f = data_file;
  if (!f.lines_file.empty() && !f.scene_lines)
    return " (" + f.lines_file + " line " + std::to_string(f.file_line_number) + ") ";
  return " (string num " + std::to_string(log_state.scene_line_number) + ") ";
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
    line_suffix = LineSuffix();
  }
  if (message == log_state.log_last_message) return;
  log_state.log_last_message = message;

  std::string time_suffix;
  if (mode == 1 || mode == 3) time_suffix = TimeSuffix();
  std::string memory_suffix;
  if (mode == 2 || mode == 3) memory_suffix = MemorySuffix();

  if (log_state.save_game_log != 1) return;
  // Each line goes straight to the file, unbuffered: the log is complete up to the last line even
  // when the process dies.
  if (!LogFileOpen()) return;
  const std::string line = message + line_suffix + time_suffix + memory_suffix + "\r\n";
  int64_t written = file_write_at(kLogFileNumber, log_state.log_file_position, line);
  if (written > 0) log_state.log_file_position += written;
}

void WriteLogAtSceneLine(int64_t line, const std::string& message) {
  const int64_t reading = log_state.scene_line_number;
  log_state.scene_line_number = line;
  WriteLog(message);
  log_state.scene_line_number = reading;
}

void RoutePlatformLogToLog() {
  set_platform_log_hook([](const std::string& line) { WriteLog(line, 0); });
}

int LogFileDescriptor() { return g_report_fd; }
