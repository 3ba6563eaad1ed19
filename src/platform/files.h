// Files and folders: data files addressed by a number the caller picks, and path handling.
// Paths may use "\" as the separator; a component missing as written is looked up without case.
#pragma once

#include <cstdint>
#include <string>

// Turns a game path into a path on this system: "\" becomes "/", and each component that does not
// exist as written is replaced by a case-insensitive match in its folder when there is one.
std::string MapPath(const std::string& path);

int file_open_read(int64_t number, const std::string& path);        // 1 ok, 0 failed
int file_open_read_write(int64_t number, const std::string& path);  // creates a missing file
int file_create(int64_t number, const std::string& path);           // create or truncate
// The next line without its end (CR, LF or CR LF); "" at the end and on a failed open.
std::string file_read_line(int64_t number);
int file_eof(int64_t number);  // 1 at the true end of the file, and for a failed or unknown number
void file_write_line(int64_t number, const std::string& text);  // text + CR LF
void file_write_text(int64_t number, const std::string& text);  // raw bytes
void file_seek(int64_t number, int64_t position);
int64_t file_tell(int64_t number);
void file_close(int64_t number);
void file_close_all();

int64_t file_size(const std::string& path);  // bytes; 0 for a missing file, -1 for a folder
int file_exists(const std::string& path);    // a file or a folder
int file_delete(const std::string& path);    // 1 when a file was removed
int file_rename(const std::string& from, const std::string& to);  // replaces an existing target
int folder_create(const std::string& path);
std::string current_folder();  // ends with "\"
