// Lines of the files the program writes (log, saves, settings), which end with CR LF.
#pragma once

#include <string>
#include <vector>

// Splits text at CR LF. A last line without its end is kept, with the suffix appended, so tests
// that care about line ends can pass a visible marker.
inline std::vector<std::string> SplitCrLf(const std::string& text,
                                          const std::string& unterminated_suffix = "") {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start) + unterminated_suffix);
  return lines;
}

// The lines that begin with "!" (warnings and errors of the log).
inline std::vector<std::string> ErrorLinesOf(const std::vector<std::string>& lines) {
  std::vector<std::string> errors;
  for (const std::string& line : lines)
    if (!line.empty() && line[0] == '!') errors.push_back(line);
  return errors;
}
