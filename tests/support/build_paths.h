// Where the sources and the built programs are, found from the running program: a test or bench
// program lies in the build folder, and the build knows its way from there to the sources. The
// compiled code then names no folder of one checkout, and a compiler cache serves every clone.
#pragma once

#include <unistd.h>

#include <string>

namespace kestrov_build_paths {

// The folder of the running program.
inline const std::string& BinaryDir() {
  static const std::string dir = [] {
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    path.resize(n > 0 ? static_cast<size_t>(n) : 0);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  }();
  return dir;
}

inline const std::string& SourceDir() {
  static const std::string dir = BinaryDir() + "/" KESTROV_SOURCE_FROM_BINARY;
  return dir;
}

// A program built beside the running one.
inline std::string BuiltProgram(const char* name) { return BinaryDir() + "/" + name; }

}  // namespace kestrov_build_paths
