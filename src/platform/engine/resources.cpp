// Resource locations (folders and zip archives) and the scripts in them. A file is found by its
// path inside a location or by its base name in any of its folders, without regard to case; the
// locations are searched in the order they were added.
#include <algorithm>
#include <filesystem>

#include "platform/common/regular_file.h"
#include "platform/engine.h"
#include "platform/engine/internal.h"
#include "platform/files.h"

using namespace kengine;

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Normalised(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  while (name.rfind("./", 0) == 0) name.erase(0, 2);
  return Lower(name);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Index(ResourceLocation& location, const std::vector<std::string>& paths) {
  for (const std::string& p : paths) {
    location.by_path.emplace(Lower(p), p);
    location.by_name.emplace(Lower(BaseName(p)), p);  // the first one found keeps the name
  }
}

bool ReadEntry(const ResourceLocation& location, const std::string& stored, std::string& bytes) {
  if (location.kind == 0) {
    return read_regular_file(location.path + "/" + stored, bytes);
  }
  std::vector<ZipEntry> entries;
  if (!ZipList(location.path, entries)) return false;
  for (const ZipEntry& e : entries)
    if (e.name == stored) return ZipRead(location.path, e, bytes);
  return false;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int Add3DArchive(const std::string& path, int64_t kind) {
  ResourceLocation location;
  location.path = MapPath(path);
  location.kind = kind;
  std::vector<std::string> paths;
  if (kind == 0) {
    std::error_code ec;
    if (!fs::is_directory(location.path, ec)) return 0;
    for (fs::recursive_directory_iterator it(location.path, ec), end; !ec && it != end;
         it.increment(ec))
      if (it->is_regular_file(ec))
        // The walk builds each path on the folder's, so the relative one is lexical: no look-up
        // of every folder on the way, as fs::relative would make.
        paths.push_back(it->path().lexically_relative(location.path).generic_string());
    if (ec) return 0;
    // Shallow paths first, so a file at the top of a folder wins its base name.
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
      auto depth = [](const std::string& s) { return std::count(s.begin(), s.end(), '/'); };
      return depth(a) != depth(b) ? depth(a) < depth(b) : a < b;
    });
  } else if (kind == 1) {
    std::vector<ZipEntry> entries;
    if (!ZipList(location.path, entries)) return 0;
    for (const ZipEntry& e : entries) paths.push_back(e.name);
  } else {
    return 0;
  }
  Index(location, paths);
  engine_model().locations.push_back(std::move(location));
  return 1;
}

bool kengine::ReadResource(const std::string& name, std::string& bytes) {
  std::string key = Normalised(name);
  if (key.empty()) return false;
  const auto& locations = engine_model().locations;
  for (const ResourceLocation& l : locations) {
    auto it = l.by_path.find(key);
    if (it != l.by_path.end() && ReadEntry(l, it->second, bytes)) return true;
  }
  std::string base = BaseName(key);
  for (const ResourceLocation& l : locations) {
    auto it = l.by_name.find(base);
    if (it != l.by_name.end() && ReadEntry(l, it->second, bytes)) return true;
  }
  return false;
}

bool kengine::read_resource(const std::string& name, std::string& bytes) {
  return ReadResource(name, bytes);
}

void Parse3DScripts() {
  EngineModel& s = engine_model();
  s.script_materials.clear();
  s.particle_scripts.clear();
  s.compositor_scripts.clear();
  for (const ResourceLocation& l : s.locations)
    for (const auto& [key, stored] : l.by_path) {
      // The scripts the engine compiles; shader program scripts define no name the game uses,
      // but an entry the engine refuses there is said as well.
      static constexpr const char* kScripts[] = {".material", ".particle", ".compositor",
                                                 ".program"};
      const std::string& path = key;
      if (std::none_of(std::begin(kScripts), std::end(kScripts),
                       [&path](const char* kind) { return EndsWith(path, kind); }))
        continue;
      std::string text;
      if (!ReadEntry(l, stored, text)) {
        EngineLog("can't read script " + stored);
        continue;
      }
      ReadScript(text, stored, s);
    }
}
