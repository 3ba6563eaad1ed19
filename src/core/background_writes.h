// Data files written off the frame: the caller's thread joins the lines, the platform's worker
// writes, syncs and renames the file, and the outcome is handed back on the program's thread once
// it is known (each frame, and at the shutdown, which waits for every write).
#pragma once

#include <functional>
#include <string>
#include <vector>

// Replaces path with the lines (each + CR LF) through temp_path as WriteLinesSafely does, without
// waiting: then(written) runs on the program's thread when the outcome is known, in the order the
// writes were started. A path that OpenDataFile could not read is kept (logged at once).
void WriteLinesInBackground(const std::string& path, const std::string& temp_path,
                            const std::vector<std::string>& lines,
                            std::function<void(bool written)> then);
// Hands over the outcomes of the writes that have finished; once a frame.
void ReportBackgroundWrites();
// Waits for every started write and hands over its outcome.
void FinishBackgroundWrites();
// Waits for every started write and drops the outcomes: a new game state starts.
void ForgetBackgroundWrites();
