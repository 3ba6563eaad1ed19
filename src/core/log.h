// The log: every message of the program goes through WriteLog, one line each in the log file.
// Messages beginning with "!" are warnings or errors: they are counted and carry the number of the
// scene-file line being read, or while a data file is read, its name and line.
#pragma once

#include <cstdint>
#include <string>

struct LogState {
  std::string log_file_name = "kestrov.log";
  int64_t save_game_log = 1;      // 1 = lines reach the file
  int64_t log_file_position = 0;  // byte offset of the next line
  std::string log_last_message;   // an immediate repeat is not written
  int64_t log_last_time = 0;      // clock_ms() of the last timed line
  int64_t log_error_count = 0;    // "!" messages since the last reset
  int64_t scene_line_number = 0;  // scene-file line being read
  int64_t vmem_at_start = 0;      // available virtual memory at start, bytes
};
extern LogState log_state;

// The log file's own file number (data files use 0).
constexpr int64_t kLogFileNumber = 1000;

// Mode 0 = the message alone; 1 = with ". time=" + seconds since the last timed line + "s";
// 2 = with " , VMem use=" + megabytes used since start + " mb"; 3 = both, time first.
void WriteLog(const std::string& message, int64_t mode = 0);

// WriteLog as if the scene line `line` were being read: for what only the whole scene can tell,
// said once it has loaded (no data file open), with the line that wrote it.
void WriteLogAtSceneLine(int64_t line, const std::string& message);

// Routes the platform layer's own messages (library failures) into the log.
void RoutePlatformLogToLog();

// A descriptor of the log file as last written, kept open for the fatal-error report, which must
// not allocate or go through the file table; -1 before the first line reached the file.
int LogFileDescriptor();
