// The mesh chunk reader of the engine: any bytes as a binary mesh file, and as a skeleton file.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kengine::MeshData mesh;
  std::string error;
  if (kengine::ParseMeshFile(bytes, mesh, error)) {
    // The checks a parsed mesh must pass before the window backend builds it go here, on every
    // mesh this reader accepts.
  }
  std::vector<kengine::MeshAnimation> animations;
  kengine::ParseSkeletonAnimations(bytes, animations);
  return 0;
}
