// Reading only what is a regular file: a FIFO would block the open or the reads, and a device such
// as /dev/zero never ends. Lines are read with a bound on their length, so no input grows memory
// without limit. Shared by the files layer and the scripted input.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <string>

constexpr size_t kMaxLineLength = 65536;

// A descriptor opened with flags (O_RDONLY or O_RDWR; close-on-exec added), or -1 with errno set;
// errno is EINVAL when path names something other than a regular file. seen, when given, takes
// the file's status.
int open_regular_file(const std::string& path, int flags, struct stat* seen = nullptr);
std::FILE* open_regular_file_for_reading(const std::string& path);  // null when refused
// The whole of a regular file at a mapped path, read to its end whatever its size said (it may be
// growing); seen, when given, takes the file's status. False, with bytes empty, when it is no
// regular file or a read fails.
bool read_regular_file(const std::string& path, std::string& bytes, struct stat* seen = nullptr);
// The same for a path as the game names it (backslashes, any case), mapped only when nothing is
// there as written; and the status, links followed, of the file such a path names.
bool read_file_at(const std::string& path, std::string& bytes, struct stat* seen = nullptr);
bool stat_file_at(const std::string& path, struct stat& st);
// The next line without its end (CR, LF or CR LF); a longer line keeps its first kMaxLineLength
// bytes, skips the rest and sets cut. False at the end of the file, with nothing read.
bool read_bounded_line(std::FILE* f, std::string& line, bool& cut);

// A new file at a mapped path, open for writing: a stale regular file of that name is removed
// first; a link, a folder or a FIFO there makes it fail (-1). Never writes through a link.
int create_new_file(const std::string& path);
// Syncs the folder that holds a mapped path, so a rename into it is on the disk.
void sync_folder_of(const std::string& path);
