// The mesh chunk reader of the engine: any bytes as a binary mesh file, and as a skeleton file.
// Every mesh the reader accepts also goes through the checks the window backend makes before it
// builds one.
#include <cstdint>
#include <string>

#include "platform/engine/mesh_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kengine::MeshFileData mesh;
  std::string error, damage;
  if (kengine::ReadMeshFile(bytes, mesh, error, damage)) {
    std::string fault;
    kengine::ValidateMeshFile(mesh, fault);
  }
  kengine::SkeletonData skeleton;
  kengine::ReadSkeletonFile(bytes, skeleton, error);
  return 0;
}
