// Helpers the engine model's sources share: object lookup by number or handle, the placement
// tree, the physics world's entry points and the resource readers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/model.h"

namespace kengine {

// --- numbers and handles ---
inline bool ValidNumber(int64_t n) { return n >= 0 && n <= kMaxEngineNumber; }
uint64_t NewSerial();
void EngineLog(const std::string& line);

template <typename T>
T* FindIn(std::map<int64_t, T>& objects, int64_t n) {
  auto it = objects.find(n);
  return it == objects.end() ? nullptr : &it->second;
}

// A free number ≥ kAutoNumberBase that no object of the map holds.
template <typename T>
int64_t AutoNumber(const std::map<int64_t, T>& objects) {
  int64_t n = kAutoNumberBase;
  auto it = objects.lower_bound(n);
  while (it != objects.end() && it->first == n) {
    ++n;
    ++it;
  }
  return n;
}

EntityRecord* FindEntity(int64_t e);
// Every entity enters and leaves the model's map by these, which keep its index by number.
void PutEntity(int64_t e, EntityRecord&& record);
void EraseEntity(int64_t e);
std::shared_ptr<MeshData> MeshFromHandle(int64_t handle);
std::shared_ptr<MaterialData> MaterialFromHandle(int64_t handle);
std::shared_ptr<MaterialData> NewMaterial();
std::shared_ptr<MaterialData> CloneMaterial(const MaterialData& from);
std::shared_ptr<MeshData> NewMesh();

// --- the placement tree ---
Placement* FindPlacement(int64_t handle);
std::vector<int64_t>* FindChildren(int64_t parent_handle);
void SetWorldPosition(int64_t handle, Vec3 world);
// Moves by a transform mode of the move calls (kSpaceWorld, kSpaceOffset or kSpaceParent); then
// bodies follow.
void MovePlacement(int64_t handle, Vec3 value, int64_t mode);
// Hangs child on parent at the parent's origin; false when either is missing or it would loop.
bool AttachObject(int64_t parent, int64_t child);
// Takes the object off its parent, keeping its world transform.
void DetachObject(int64_t child);
// Before a parent goes: its children stay where they are, on their own.
void ReleaseChildren(std::vector<int64_t>& children);
// What a transform change does to the motion of the bodies that follow it.
enum class BodyMotion { kKeep, kStop };
// After a transform change: bodies of the entity and of entities hung below it follow.
void PlacementMoved(int64_t handle, BodyMotion motion);

// Frees an object by number: the kind's Free call without a log.
void RemoveEntity(int64_t e);

// Advances the playing animations of every entity.
void AdvanceAnimations(float seconds);

// --- physics (physics.cpp) ---
void PhysicsRemoveBody(int64_t e);
float PhysicsSpeed(int64_t e);
void PhysicsSetSpeed(int64_t e, float speed);
void PhysicsTeleport(int64_t e, BodyMotion motion);
// Cuts the motion down to what the entity's moving body can make before static bodies stop it,
// sliding along them; false (motion untouched) when it has no convex moving body in the world.
bool PhysicsSlide(int64_t e, Vec3& motion);
// The same for a walker: it steps up and down by a quarter of its height, follows walkable ground
// and slides along steeper faces (Walkable in physics.cpp). A walker standing on the ground stops
// falling; `stop_across` stops its speed along the ground.
bool PhysicsWalk(int64_t e, Vec3& motion, bool stop_across);
void PhysicsStep(float seconds);
void PhysicsReset();
// The box of the corners a mesh's triangles use: the box Bullet's search of all the triangles
// finds. False where that search must be left to Bullet: no whole triangle, an index past the
// corners, or a corner not finite or beyond Bullet's largest number.
bool TrianglesBox(const MeshData& mesh, Vec3& low, Vec3& high);
void ReleaseAllTexturePixels();  // before the texture records go away
// Whether a picture file loads: its header and what a codec follows of its pixels hold
// (CheckPictureHeader), and a PNG or JPEG's pixel data decodes to its end (the texture probe,
// where one is set). Its size for a PNG or JPEG, 0 x 0 for the others; otherwise fault says why.
bool PictureReadable(const std::string& name, const std::string& bytes, int& width, int& height,
                     std::string& fault);

// --- resources (resources.cpp) and file formats ---
bool ReadResource(const std::string& name, std::string& bytes);
// The materials (with their first pass), particle systems and compositors a script file defines,
// into the model; each entry the engine refuses is logged with the file's name and left out.
void ReadScript(const std::string& text, const std::string& file, EngineModel& model);

struct ZipEntry {
  std::string name;
  uint16_t method = 0;
  uint32_t compressed_size = 0, size = 0;
  uint32_t local_offset = 0;
};
bool ZipList(const std::string& path, std::vector<ZipEntry>& entries);
bool ZipRead(const std::string& path, const ZipEntry& entry, std::string& bytes);

}  // namespace kengine
