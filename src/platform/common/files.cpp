#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/common/regular_file.h"

namespace {

struct OpenFile {
  std::FILE* handle = nullptr;  // null after a failed open: reads see the end at once
  bool line_cut = false;        // the last line read was longer than kMaxLineLength
  // The stream's buffer, given so that the stream does not ask the system for the file's block
  // size; it goes after the stream is closed.
  std::unique_ptr<char[]> buffer;
};

constexpr size_t kStreamBuffer = 16384;  // the data files in one read

std::map<int64_t, OpenFile>& Files() {
  static std::map<int64_t, OpenFile> files;
  return files;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Finds an entry of folder whose name matches name without regard to ASCII case.
bool FindCaseless(const std::string& folder, const std::string& name, std::string& found) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool ok = false;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      ok = true;
      break;
    }
  }
  ::closedir(dir);
  return ok;
}

std::string Slashed(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

// A call on the path as written, then on its mapped form when the first failed because nothing
// is there: a path maps to itself whenever something is there, so the mapping's walk is spared.
template <typename Call>
bool AsWrittenOrMapped(const std::string& path, Call call) {
  if (call(Slashed(path))) return true;
  return (errno == ENOENT || errno == ENOTDIR) && call(MapPath(path));
}

std::FILE* Handle(int64_t number) {
  auto it = Files().find(number);
  return it == Files().end() ? nullptr : it->second.handle;
}

enum class OpenMode { kRead, kReadWrite, kCreate };

// A new file that did not exist: O_EXCL with O_NOFOLLOW never writes through a link placed at the
// name, dangling or not.
int CreateExclusive(const std::string& path) {
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

int OpenDescriptor(const std::string& path, OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead:
      return open_regular_file(path, O_RDONLY);
    case OpenMode::kReadWrite: {
      int fd = open_regular_file(path, O_RDWR);
      if (fd < 0 && errno == ENOENT) fd = CreateExclusive(path);
      return fd;
    }
    case OpenMode::kCreate:
      return create_new_file(path);
  }
  return -1;
}

// A UTF-8 byte-order mark before the first line is no part of it.
void SkipByteOrderMark(std::FILE* f) {
  unsigned char head[3] = {0, 0, 0};
  if (std::fread(head, 1, 3, f) == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
    return;
  std::clearerr(f);
  std::rewind(f);
}

int Open(int64_t number, const std::string& path, OpenMode mode) {
  file_close(number);
  // A read opens the path as written first; it maps to itself whenever something is there. A
  // write may create the file, so its path is mapped first, to an existing one in another case.
  int fd = -1;
  if (mode == OpenMode::kRead)
    AsWrittenOrMapped(path, [&](const std::string& p) {
      fd = OpenDescriptor(p, mode);
      return fd >= 0;
    });
  else
    fd = OpenDescriptor(MapPath(path), mode);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, mode == OpenMode::kRead ? "rb" : "r+b") : nullptr;
  if (!f && fd >= 0) ::close(fd);
  OpenFile& file = Files()[number];
  if (f) {
    file.buffer.reset(new char[kStreamBuffer]);  // no need to clear it
    ::setvbuf(f, file.buffer.get(), _IOFBF, kStreamBuffer);
  }
  if (f && mode == OpenMode::kRead) SkipByteOrderMark(f);
  file.handle = f;
  return f ? 1 : 0;
}

// The folder that holds path, for syncing it after a rename.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string MapPathAbsolute(const std::string& path) {
  std::string mapped = MapPath(path);
  if (!mapped.empty() && mapped[0] == '/') return mapped;
  char folder[4096];
  if (!::getcwd(folder, sizeof folder)) return mapped;
  return std::string(folder) + "/" + mapped;
}

std::string MapPath(const std::string& path) {
  const std::string p = Slashed(path);
  if (p.empty() || Exists(p)) return p;

  // Walk the components; the first one that is missing as written is looked up without case.
  std::string result;
  size_t start = 0;
  if (p[0] == '/') {
    result = "/";
    start = 1;
  }
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    std::string part =
        p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string next = result.empty() || result.back() == '/' ? result + part : result + "/" + part;
    if (!part.empty() && part != "." && part != ".." && !Exists(next)) {
      std::string found;
      std::string folder = result.empty() ? "." : result;
      if (FindCaseless(folder, part, found))
        next = result.empty() || result.back() == '/' ? result + found : result + "/" + found;
    }
    result = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
    if (start == p.size()) {
      result += "/";
      break;
    }
  }
  return result;
}

int open_regular_file(const std::string& path, int flags, struct stat* seen) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; it is refused below anyway. On
  // a regular file the flag changes nothing, so it stays.
  int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if (seen) *seen = st;
  return fd;
}

int create_new_file(const std::string& path) {
  // A stale regular file of that name is replaced; anything else there (a link, a folder, a FIFO)
  // makes the create fail.
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  return CreateExclusive(path);
}

void sync_folder_of(const std::string& path) {
  int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

std::FILE* open_regular_file_for_reading(const std::string& path) {
  int fd = open_regular_file(path, O_RDONLY);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

bool read_regular_file(const std::string& path, std::string& bytes, struct stat* seen) {
  bytes.clear();
  struct stat st;
  const int fd = open_regular_file(path, O_RDONLY, &st);
  if (fd < 0) return false;
  if (seen) *seen = st;
  // Room for a byte more than the size the file had: a read that leaves room has met the end.
  bool ok = true;
  size_t done = 0;
  bytes.resize(static_cast<size_t>(st.st_size) + 1);
  for (;;) {
    if (done == bytes.size()) bytes.resize(bytes.size() * 2);
    const size_t room = bytes.size() - done;
    const ssize_t n = ::read(fd, bytes.data() + done, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
    if (static_cast<size_t>(n) < room) break;
  }
  ::close(fd);
  bytes.resize(ok ? done : 0);
  return ok;
}

bool read_file_at(const std::string& path, std::string& bytes, struct stat* seen) {
  return AsWrittenOrMapped(path,
                           [&](const std::string& p) { return read_regular_file(p, bytes, seen); });
}

bool stat_file_at(const std::string& path, struct stat& st) {
  return AsWrittenOrMapped(path, [&](const std::string& p) { return ::stat(p.c_str(), &st) == 0; });
}

bool read_bounded_line(std::FILE* f, std::string& line, bool& cut) {
  line.clear();
  cut = false;
  // One lock for the line, not one per character: the data files are read a character at a time.
  ::flockfile(f);
  int c = ::getc_unlocked(f);
  const bool read = c != EOF;
  for (; c != EOF && c != '\n'; c = ::getc_unlocked(f)) {
    if (c == '\r') {
      int next = ::getc_unlocked(f);
      if (next != '\n' && next != EOF) std::ungetc(next, f);
      break;
    }
    if (line.size() < kMaxLineLength)
      line.push_back(static_cast<char>(c));
    else
      cut = true;
  }
  ::funlockfile(f);
  return read;
}

int file_open_read(int64_t number, const std::string& path) {
  return Open(number, path, OpenMode::kRead);
}

int file_open_read_write(int64_t number, const std::string& path) {
  return Open(number, path, OpenMode::kReadWrite);
}

int file_create(int64_t number, const std::string& path) {
  return Open(number, path, OpenMode::kCreate);
}

std::string file_read_line(int64_t number) {
  auto it = Files().find(number);
  std::string line;
  if (it == Files().end() || !it->second.handle) return line;
  read_bounded_line(it->second.handle, line, it->second.line_cut);
  return line;
}

int file_line_cut(int64_t number) {
  auto it = Files().find(number);
  return it != Files().end() && it->second.line_cut ? 1 : 0;
}

int file_eof(int64_t number) {
  std::FILE* f = Handle(number);
  if (!f) return 1;
  int c = std::fgetc(f);
  if (c == EOF) {
    std::clearerr(f);
    return 1;
  }
  std::ungetc(c, f);
  return 0;
}

void file_write_text(int64_t number, const std::string& text) {
  std::FILE* f = Handle(number);
  if (!f) return;
  // A read may have been the last operation; C requires a positioning call before writing.
  std::fseek(f, 0, SEEK_CUR);
  std::fwrite(text.data(), 1, text.size(), f);
}

void file_write_line(int64_t number, const std::string& text) {
  file_write_text(number, text + "\r\n");
}

int file_sync(int64_t number) {
  std::FILE* f = Handle(number);
  if (!f) return 0;
  return std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0 ? 1 : 0;
}

int64_t file_write_at(int64_t number, int64_t position, const std::string& text) {
  std::FILE* f = Handle(number);
  if (!f || std::fflush(f) != 0) return 0;
  ssize_t written = ::pwrite(::fileno(f), text.data(), text.size(), static_cast<off_t>(position));
  return written > 0 ? written : 0;
}

int file_linked(int64_t number) {
  std::FILE* f = Handle(number);
  struct stat st;
  return f && ::fstat(::fileno(f), &st) == 0 && st.st_nlink > 0 ? 1 : 0;
}

void file_seek(int64_t number, int64_t position) {
  if (std::FILE* f = Handle(number)) std::fseek(f, static_cast<long>(position), SEEK_SET);
}

int64_t file_tell(int64_t number) {
  std::FILE* f = Handle(number);
  return f ? static_cast<int64_t>(std::ftell(f)) : 0;
}

void file_close(int64_t number) {
  auto it = Files().find(number);
  if (it == Files().end()) return;
  if (it->second.handle) std::fclose(it->second.handle);
  Files().erase(it);
}

void file_close_all() {
  for (auto& [number, file] : Files())
    if (file.handle) std::fclose(file.handle);
  Files().clear();
}

int64_t file_size(const std::string& path) {
  struct stat st;
  if (!stat_file_at(path, st)) return 0;
  if (S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

int file_exists(const std::string& path) { return AsWrittenOrMapped(path, Exists) ? 1 : 0; }

int file_is_regular(const std::string& path) {
  struct stat st;
  return stat_file_at(path, st) && S_ISREG(st.st_mode) ? 1 : 0;
}

int file_delete(const std::string& path) {
  std::string mapped = MapPath(path);
  struct stat st;
  if (::stat(mapped.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  return ::unlink(mapped.c_str()) == 0 ? 1 : 0;
}

int file_rename(const std::string& from, const std::string& to) {
  std::string target = MapPath(to);
  if (std::rename(MapPath(from).c_str(), target.c_str()) != 0) return 0;
  // The new name is on disk only once its folder is.
  sync_folder_of(target);
  return 1;
}

int folder_create(const std::string& path) {
  std::string mapped = MapPath(path);
  if (::mkdir(mapped.c_str(), 0755) == 0) return 1;
  struct stat st;
  return ::stat(mapped.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

std::string current_folder() {
  char buffer[4096];
  if (!::getcwd(buffer, sizeof buffer)) return ".\\";
  std::string folder = buffer;
  for (char& c : folder)
    if (c == '/') c = '\\';
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}
