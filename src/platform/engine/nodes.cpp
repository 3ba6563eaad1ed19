// Nodes: empty placed points that other objects and meshes hang on.
#include "platform/engine.h"
#include "platform/engine/internal.h"

using namespace kengine;

namespace {

// Every function below uses this lookup as its existence test, and each returns early when it
// finds no record.
NodeRecord* Find(int64_t n) { return FindIn(engine_model().nodes, n); }
int64_t Handle(int64_t n) { return MakeHandle(EngineKind::kNode, n); }

}  // namespace

void CreateNode(int64_t n) { CreateNode2(n, 0, 0, 0); }

int64_t CreateNode2(int64_t n, float x, float y, float z) {
  // -1 asks for the next free number in the node map; any other number that fails ValidNumber
  // makes the call return 0.
  if (n == -1) n = AutoNumber(engine_model().nodes);
  if (!ValidNumber(n)) return 0;
  // Freeing first means creating over a number in use replaces that node: its children are
  // released and it is detached before the new record takes the slot.
  FreeNode(n);
  NodeRecord r;
  r.serial = NewSerial();
  r.place.position = {x, y, z};
  engine_model().nodes[n] = r;
  return n;
}

int64_t NodeID(int64_t n) { return Find(n) ? Handle(n) : 0; }

void AttachNodeObject(int64_t n, int64_t handle) {
  NodeRecord* r = Find(n);
  if (!r) return;
  // Meshes go into the node's own list instead of the placement tree; every other kind of handle
  // is attached through AttachObject.
  if (HandleKind(handle) == EngineKind::kMesh) {
    if (auto mesh = MeshFromHandle(handle)) r->meshes.push_back(mesh);
    return;
  }
  AttachObject(Handle(n), handle);
}

void MoveNode(int64_t n, float dx, float dy, float dz) {
  if (Find(n)) MovePlacement(Handle(n), {dx, dy, dz}, kSpaceOffset);
}

void MoveNode2(int64_t n, float x, float y, float z, int64_t mode) {
  if (Find(n)) MovePlacement(Handle(n), {x, y, z}, mode);
}

void RotateNode(int64_t n, float pitch, float yaw, float roll) {
  NodeRecord* r = Find(n);
  if (!r) return;
  // The rotation is replaced, not added to the current one.
  r->place.rotation = QuatFromEuler(pitch, yaw, roll);
  PlacementMoved(Handle(n), BodyMotion::kKeep);
}

void ScaleNode(int64_t n, float sx, float sy, float sz) {
  if (NodeRecord* r = Find(n)) r->place.scale = {sx, sy, sz};
}

// A missing node reads as 0, the same as a node at the origin, so use IsNode to tell the two
// apart.
float NodeX(int64_t n) { return Find(n) ? world_transform(Handle(n)).position.x : 0; }
float NodeY(int64_t n) { return Find(n) ? world_transform(Handle(n)).position.y : 0; }
float NodeZ(int64_t n) { return Find(n) ? world_transform(Handle(n)).position.z : 0; }

int IsNode(int64_t n) { return Find(n) ? 1 : 0; }

void FreeNode(int64_t n) {
  NodeRecord* r = Find(n);
  if (!r) return;
  // The record is still in the map while its children are released and it is detached; it is
  // erased only after that.
  ReleaseChildren(r->children);
  DetachObject(Handle(n));
  engine_model().nodes.erase(n);
}
