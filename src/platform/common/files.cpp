#include "platform/files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>

namespace {

struct OpenFile {
  std::FILE* handle = nullptr;  // null after a failed open: reads see the end at once
};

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

std::FILE* Handle(int64_t number) {
  auto it = Files().find(number);
  return it == Files().end() ? nullptr : it->second.handle;
}

int Open(int64_t number, const std::string& path, const char* mode, const char* fallback) {
  file_close(number);
  std::string mapped = MapPath(path);
  std::FILE* f = std::fopen(mapped.c_str(), mode);
  if (!f && fallback) f = std::fopen(mapped.c_str(), fallback);
  Files()[number].handle = f;
  return f ? 1 : 0;
}

}  // namespace

std::string MapPath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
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

int file_open_read(int64_t number, const std::string& path) {
  return Open(number, path, "rb", nullptr);
}

int file_open_read_write(int64_t number, const std::string& path) {
  return Open(number, path, "r+b", "w+b");
}

int file_create(int64_t number, const std::string& path) {
  return Open(number, path, "w+b", nullptr);
}

std::string file_read_line(int64_t number) {
  std::FILE* f = Handle(number);
  std::string line;
  if (!f) return line;
  for (;;) {
    int c = std::fgetc(f);
    if (c == EOF || c == '\n') break;
    if (c == '\r') {
      int next = std::fgetc(f);
      if (next != '\n' && next != EOF) std::ungetc(next, f);
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  return line;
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
  if (::stat(MapPath(path).c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

int file_exists(const std::string& path) { return Exists(MapPath(path)) ? 1 : 0; }

int file_delete(const std::string& path) {
  std::string mapped = MapPath(path);
  struct stat st;
  if (::stat(mapped.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  return ::unlink(mapped.c_str()) == 0 ? 1 : 0;
}

int file_rename(const std::string& from, const std::string& to) {
  return std::rename(MapPath(from).c_str(), MapPath(to).c_str()) == 0 ? 1 : 0;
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
