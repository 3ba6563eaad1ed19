// The model instance, handles, and the placement tree every placed object lives in.
#include <algorithm>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/engine/internal.h"
#include "platform/platform.h"

namespace kengine {

void MovePlacement(int64_t handle, Vec3 value, int64_t mode) {
  Placement* p = FindPlacement(handle);
  if (!p) return;
  if (mode == kSpaceOffset)
    p->position = p->position + value;
  else if (mode == kSpaceParent)
    p->position = value;
  else
    SetWorldPosition(handle, value);
  // A nudge keeps the body's speed, so gravity and pushes go on acting on a body the game steers
  // every frame; putting it at a point stops it, so a body held there gathers no speed.
  PlacementMoved(handle, mode == kSpaceOffset ? BodyMotion::kKeep : BodyMotion::kStop);
}

namespace {

EngineModel g_model;
// The entities by number, beside their ordered map: the per-frame look-ups of many moving
// entities need no walk down the map's tree. Map nodes stay where they are, so the pointers hold
// until their entity goes.
std::unordered_map<int64_t, EntityRecord*> g_entity_index;

// A parent chain longer than this is a fault in the tree; transforms stop climbing there.
constexpr int kMaxDepth = 64;

}  // namespace

EngineModel& engine_model() { return g_model; }

void engine_model_reset() {
  PhysicsReset();
  ReleaseAllTexturePixels();
  // Serials stay unique across resets, so a mirror of the old objects never mistakes a new one.
  uint64_t serial = g_model.next_serial;
  g_entity_index.clear();
  g_model = EngineModel();
  g_model.next_serial = serial;
}

uint64_t NewSerial() { return g_model.next_serial++; }

void EngineLog(const std::string& line) { platform_log("engine: " + line); }

EntityRecord* FindEntity(int64_t e) {
  auto it = g_entity_index.find(e);
  return it == g_entity_index.end() ? nullptr : it->second;
}

void PutEntity(int64_t e, EntityRecord&& record) {
  EntityRecord& r = g_model.entities[e];
  r = std::move(record);
  g_entity_index[e] = &r;
}

void EraseEntity(int64_t e) {
  g_entity_index.erase(e);
  g_model.entities.erase(e);
}

std::shared_ptr<MeshData> MeshFromHandle(int64_t handle) {
  if (HandleKind(handle) != EngineKind::kMesh) return nullptr;
  auto it = g_model.meshes.find(HandleNumber(handle));
  return it == g_model.meshes.end() ? nullptr : it->second;
}

std::shared_ptr<MaterialData> MaterialFromHandle(int64_t handle) {
  if (HandleKind(handle) != EngineKind::kMaterial) return nullptr;
  auto it = g_model.materials.find(HandleNumber(handle));
  return it == g_model.materials.end() ? nullptr : it->second;
}

std::shared_ptr<MaterialData> NewMaterial() {
  auto m = std::make_shared<MaterialData>();
  m->serial = NewSerial();
  return m;
}

std::shared_ptr<MaterialData> CloneMaterial(const MaterialData& from) {
  auto m = std::make_shared<MaterialData>(from);
  m->serial = NewSerial();
  return m;
}

std::shared_ptr<MeshData> NewMesh() {
  auto m = std::make_shared<MeshData>();
  m->serial = NewSerial();
  return m;
}

Placement* FindPlacement(int64_t handle) {
  int64_t n = HandleNumber(handle);
  switch (HandleKind(handle)) {
    case EngineKind::kEntity:
      if (auto* r = FindEntity(n)) return &r->place;
      break;
    case EngineKind::kNode:
      if (auto* r = FindIn(g_model.nodes, n)) return &r->place;
      break;
    case EngineKind::kLight:
      if (auto* r = FindIn(g_model.lights, n)) return &r->place;
      break;
    case EngineKind::kCamera:
      if (auto* r = FindIn(g_model.cameras, n)) return &r->place;
      break;
    case EngineKind::kBillboardGroup:
      if (auto* r = FindIn(g_model.billboard_groups, n)) return &r->place;
      break;
    case EngineKind::kParticleEmitter:
      if (auto* r = FindIn(g_model.emitters, n)) return &r->place;
      break;
    default:
      break;
  }
  return nullptr;
}

std::vector<int64_t>* FindChildren(int64_t parent_handle) {
  int64_t n = HandleNumber(parent_handle);
  if (HandleKind(parent_handle) == EngineKind::kEntity) {
    if (auto* r = FindEntity(n)) return &r->children;
  } else if (HandleKind(parent_handle) == EngineKind::kNode) {
    if (auto* r = FindIn(g_model.nodes, n)) return &r->children;
  }
  return nullptr;
}

namespace {

WorldTransform Compose(const WorldTransform& parent, const Placement& local) {
  WorldTransform w;
  w.position = parent.position + Rotate(parent.rotation, MulEach(parent.scale, local.position));
  w.rotation = NormalizedQuat(parent.rotation * local.rotation);
  w.scale = MulEach(parent.scale, local.scale);
  return w;
}

WorldTransform WorldOf(const Placement& p, int depth) {
  WorldTransform own{p.position, p.rotation, p.scale};
  if (p.parent == 0 || depth >= kMaxDepth) return own;
  const Placement* parent = FindPlacement(p.parent);
  if (!parent) return own;
  return Compose(WorldOf(*parent, depth + 1), p);
}

WorldTransform ParentWorld(const Placement& p) {
  if (p.parent == 0) return {};
  const Placement* parent = FindPlacement(p.parent);
  return parent ? WorldOf(*parent, 1) : WorldTransform{};
}

}  // namespace

WorldTransform world_transform(int64_t handle) {
  const Placement* p = FindPlacement(handle);
  return p ? WorldOf(*p, 0) : WorldTransform{};
}

Bounds entity_world_box(int64_t entity) {
  const EntityRecord* r = FindEntity(entity);
  if (!r) return {};
  WorldTransform w = world_transform(MakeHandle(EngineKind::kEntity, entity));
  Bounds local = r->mesh ? r->mesh->bounds : Bounds{};
  Bounds out{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
  for (int i = 0; i < 8; ++i) {
    Vec3 c{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
           (i & 4) ? local.max.z : local.min.z};
    Vec3 p = w.position + Rotate(w.rotation, MulEach(w.scale, c));
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z)};
  }
  return out;
}

void SetWorldPosition(int64_t handle, Vec3 world) {
  Placement* p = FindPlacement(handle);
  if (!p) return;
  if (p->parent == 0) {
    p->position = world;
  } else {
    WorldTransform parent = ParentWorld(*p);
    p->position =
        DivEach(Rotate(Conjugate(parent.rotation), world - parent.position), parent.scale);
  }
}

namespace {

void RemoveChild(int64_t parent, int64_t child) {
  if (auto* list = FindChildren(parent))
    list->erase(std::remove(list->begin(), list->end(), child), list->end());
}

bool IsAncestor(int64_t maybe_ancestor, int64_t handle) {
  const Placement* p = FindPlacement(handle);
  for (int depth = 0; p && p->parent != 0 && depth < kMaxDepth; ++depth) {
    if (p->parent == maybe_ancestor) return true;
    p = FindPlacement(p->parent);
  }
  return false;
}

}  // namespace

bool AttachObject(int64_t parent, int64_t child) {
  Placement* c = FindPlacement(child);
  std::vector<int64_t>* children = FindChildren(parent);
  if (!c || !children) return false;
  if (parent == child || IsAncestor(child, parent)) {
    EngineLog("refused to hang an object on itself or on its own child");
    return false;
  }
  if (c->parent != 0) RemoveChild(c->parent, child);
  // The child's own rotation and scale become its local values; it starts at the origin.
  c->parent = parent;
  c->position = {};
  children->push_back(child);
  PlacementMoved(child, BodyMotion::kStop);
  return true;
}

void DetachObject(int64_t child) {
  Placement* c = FindPlacement(child);
  if (!c || c->parent == 0) return;
  WorldTransform w = WorldOf(*c, 0);
  RemoveChild(c->parent, child);
  c->parent = 0;
  c->position = w.position;
  c->rotation = w.rotation;
  c->scale = w.scale;
}

void ReleaseChildren(std::vector<int64_t>& children) {
  std::vector<int64_t> list;
  list.swap(children);
  for (int64_t child : list) {
    Placement* c = FindPlacement(child);
    if (!c) continue;
    WorldTransform w = WorldOf(*c, 0);
    c->parent = 0;
    c->position = w.position;
    c->rotation = w.rotation;
    c->scale = w.scale;
  }
}

// The handle, then its children level by level; most placements move alone, and their own record
// is looked up once.
void PlacementMoved(int64_t handle, BodyMotion motion) {
  // The handle's own record, then those of its children in the order they were met.
  auto follow = [motion](int64_t h) -> std::vector<int64_t>* {
    if (HandleKind(h) != EngineKind::kEntity) return FindChildren(h);
    EntityRecord* r = FindEntity(HandleNumber(h));
    if (!r) return nullptr;
    if (r->body.type != 0) PhysicsTeleport(HandleNumber(h), motion);
    return &r->children;
  };
  const std::vector<int64_t>* children = follow(handle);
  if (!children || children->empty()) return;
  std::vector<int64_t> pending(children->begin(), children->end());
  for (size_t done = 0; done < pending.size() && done < 4095; ++done) {
    children = follow(pending[done]);
    if (children && !children->empty())
      pending.insert(pending.end(), children->begin(), children->end());
  }
}

}  // namespace kengine
