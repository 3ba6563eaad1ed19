// Files and folders: data files addressed by a number the caller picks, and path handling.
// Paths may use "\" as the separator; a component missing as written is looked up without case.
#pragma once

#include <cstdint>
#include <string>

// Turns a game path into a path on this system: "\" becomes "/", and each component that does not
// exist as written is replaced by a case-insensitive match in its folder when there is one.
std::string MapPath(const std::string& path);
// MapPath's result joined to the working folder: for work that runs after the folder may change.
std::string MapPathAbsolute(const std::string& path);

// Opens only regular files (links followed): a FIFO, a device or a folder is refused with 0. A
// UTF-8 byte-order mark at the start is skipped.
int file_open_read(int64_t number, const std::string& path);  // 1 ok, 0 failed
// Opens an existing regular file, or creates a missing one; never creates through a link.
int file_open_read_write(int64_t number, const std::string& path);
// A new, empty file: a regular file of that name is removed first; a link, a folder or any other
// entry there makes it fail. Nothing is ever written through a link placed at the name.
int file_create(int64_t number, const std::string& path);
// The next line without its end (CR, LF or CR LF); "" at the end and on a failed open. A line
// longer than 65536 bytes keeps its start; file_line_cut then answers 1 until the next read.
std::string file_read_line(int64_t number);
int file_line_cut(int64_t number);
// Writes the file's buffers through to the disk; 1 when done.
int file_sync(int64_t number);
int file_eof(int64_t number);  // 1 at the true end of the file, and for a failed or unknown number
void file_write_line(int64_t number, const std::string& text);  // text + CR LF
void file_write_text(int64_t number, const std::string& text);  // raw bytes
void file_seek(int64_t number, int64_t position);
// Writes text at position past any buffer, so it is in the file when the call returns (the log);
// the bytes written, 0 on failure.
int64_t file_write_at(int64_t number, int64_t position, const std::string& text);
// 1 when number holds an open file that still has its name (it was not deleted since).
int file_linked(int64_t number);
int64_t file_tell(int64_t number);
void file_close(int64_t number);
void file_close_all();

int64_t file_size(const std::string& path);    // bytes; 0 for a missing file, -1 for a folder
int file_exists(const std::string& path);      // a file or a folder
int file_is_regular(const std::string& path);  // a regular file (links followed)
int file_delete(const std::string& path);      // 1 when a file was removed
// Replaces an existing target; the folder is synced to disk after the rename.
int file_rename(const std::string& from, const std::string& to);
int folder_create(const std::string& path);

// --- files replaced off the calling thread ---
// Starts replacing path with bytes on the worker thread, as the saved game is written: the bytes
// go to a new temp_path, which is synced and renamed over path, and the folder is synced; the old
// file stays whole until then, and a failure removes the temporary file. Jobs run one at a time in
// the order started. Gives the job's number.
int64_t file_replace_start(const std::string& path, const std::string& temp_path,
                           std::string bytes);
// 1 the file was replaced, 0 it failed, -1 still to come; -2 an unknown job or a result already
// handed out.
int file_replace_result(int64_t job);
// Waits until every started job has finished.
void file_replace_wait();
std::string current_folder();  // ends with "\"
