// Files the program could not write (a read-only game folder, a full disk): each is logged once
// a run, and said on standard error as well when the log itself cannot be written.
#pragma once

#include <string>
#include <vector>

struct RefusedWritesState {
  std::vector<std::string> files;  // logged already
};
extern RefusedWritesState refused_writes;

// Logs "! ! Can't write file " + path + " !" the first time path is refused in this run.
void ReportRefusedWrite(const std::string& path);

// Logs the line; when the log file cannot take it, standard error gets it too.
void LogOrSayOnStandardError(const std::string& line);
