// Entities: a mesh with a material, placed in the world or hung on another object.
#include "platform/engine.h"
#include "platform/engine/internal.h"

using namespace kengine;

namespace {

int64_t Handle(int64_t e) { return MakeHandle(EngineKind::kEntity, e); }

void Make(int64_t e, int64_t mesh_handle, int64_t material_handle, Vec3 at, int64_t pick_mask) {
  if (!ValidNumber(e)) return;
  // Resolve before freeing: the new entity may take its mesh from the one it replaces.
  std::shared_ptr<MeshData> mesh = MeshFromHandle(mesh_handle);
  std::shared_ptr<MaterialData> material = MaterialFromHandle(material_handle);
  RemoveEntity(e);
  EntityRecord r;
  r.serial = NewSerial();
  r.place.position = at;
  // Without a mesh (a model that failed to load) the entity still serves as a pivot.
  r.mesh_number = mesh ? HandleNumber(mesh_handle) : 0;
  r.mesh = mesh;
  r.material = material;
  r.pick_mask = pick_mask;
  if (mesh)
    for (const MeshAnimation& a : mesh->animations) r.animations.push_back({a.name, a.length});
  PutEntity(e, std::move(r));
}

WorldTransform World(int64_t e) { return world_transform(Handle(e)); }

float WorldAngle(int64_t e, int which) {
  if (!FindEntity(e)) return 0;
  float a[3];
  EulerFromQuat(World(e).rotation, a[0], a[1], a[2]);
  return a[which];
}

Quat ParentRotation(const Placement& p) {
  return p.parent ? world_transform(p.parent).rotation : Quat{};
}

}  // namespace

void kengine::RemoveEntity(int64_t e) {
  EntityRecord* r = FindEntity(e);
  if (!r) return;
  PhysicsRemoveBody(e);
  ReleaseChildren(r->children);
  DetachObject(Handle(e));
  EraseEntity(e);
}

void CreateEntity(int64_t e, int64_t mesh, int64_t material) { Make(e, mesh, material, {}, 0); }

void CreateEntity2(int64_t e, int64_t mesh, int64_t material, float x, float y, float z,
                   int64_t pick_mask) {
  Make(e, mesh, material, {x, y, z}, pick_mask);
}

void CreateEntity3(int64_t e, int64_t mesh, int64_t material, float x, float y, float z,
                   int64_t pick_mask) {
  Make(e, mesh, material, {x, y, z}, pick_mask);
}

void CopyEntity(int64_t src, int64_t dst) {
  const EntityRecord* s = FindEntity(src);
  if (!s || src == dst || !ValidNumber(dst)) return;
  EntityRecord copy;
  copy.serial = NewSerial();
  copy.mesh_number = s->mesh_number;
  copy.mesh = s->mesh;
  copy.material = s->material;  // shared: material changes show on both
  copy.cast_shadows = s->cast_shadows;
  copy.render_mode = s->render_mode;
  copy.pick_mask = s->pick_mask;
  for (const AnimationState& a : s->animations) copy.animations.push_back({a.name, a.length});
  RemoveEntity(dst);
  PutEntity(dst, std::move(copy));
}

int IsEntity(int64_t e) { return FindEntity(e) ? 1 : 0; }
void FreeEntity(int64_t e) { RemoveEntity(e); }
int64_t EntityID(int64_t e) { return FindEntity(e) ? Handle(e) : 0; }

void HideEntity(int64_t e, int64_t hide) {
  if (EntityRecord* r = FindEntity(e)) r->hidden = hide != 0;
}

void EntityRenderMode(int64_t e, int64_t mode) {
  EntityRecord* r = FindEntity(e);
  if (!r) return;
  r->render_mode = mode;
  if (mode == 4) r->cast_shadows = true;
  if (mode == 8) r->cast_shadows = false;
}

void SetEntityMaterial(int64_t e, int64_t material) {
  if (EntityRecord* r = FindEntity(e)) r->material = MaterialFromHandle(material);
}

void FetchEntityMaterial(int64_t e, int64_t m) {
  const EntityRecord* r = FindEntity(e);
  if (!r || !ValidNumber(m)) return;
  // The material the entity shows: its own, its mesh's, or the script one its file names.
  std::shared_ptr<MaterialData> copy;
  if (r->material) {
    copy = CloneMaterial(*r->material);
  } else if (r->mesh && r->mesh->material) {
    copy = CloneMaterial(*r->mesh->material);
  } else if (r->mesh && !r->mesh->submesh_materials.empty() &&
             engine_model().script_materials.count(r->mesh->submesh_materials[0])) {
    copy = CloneMaterial(engine_model().script_materials[r->mesh->submesh_materials[0]]);
  } else {
    copy = NewMaterial();
  }
  engine_model().materials[m] = copy;
}

// --- move, rotate, scale ---

void MoveEntity(int64_t e, float dx, float dy, float dz) {
  if (FindEntity(e)) MovePlacement(Handle(e), {dx, dy, dz}, kSpaceOffset);
}

void MoveEntity2(int64_t e, float x, float y, float z, int64_t mode) {
  if (FindEntity(e)) MovePlacement(Handle(e), {x, y, z}, mode);
}

namespace {

// The entity's own moving body moved by `mover`, which cuts the motion down to what the body can
// make and is false when the entity has no such body; without one, or hung on a parent, the entity
// is put as MoveEntity2 puts it. A walker goes to a point at the ground's height, whatever y says,
// and sets its body's speed itself; a slide to a point stops the body there.
template <class Mover>
void MoveAlong(int64_t e, float x, float y, float z, int64_t mode, bool walker, Mover mover) {
  const EntityRecord* r = FindEntity(e);
  if (!r) return;
  if (r->place.parent == 0 && (mode == kSpaceWorld || mode == kSpaceOffset)) {
    const Vec3 here = world_transform(Handle(e)).position;
    Vec3 motion = mode == kSpaceOffset ? Vec3{x, y, z} : Vec3{x, walker ? here.y : y, z} - here;
    if (mover(motion)) {
      const bool keep = walker || mode == kSpaceOffset;
      MovePlacement(Handle(e), keep ? motion : here + motion, keep ? kSpaceOffset : kSpaceWorld);
      return;
    }
  }
  MoveEntity2(e, x, y, z, mode);
}

}  // namespace

void SlideEntity(int64_t e, float x, float y, float z, int64_t mode) {
  MoveAlong(e, x, y, z, mode, false, [e](Vec3& motion) { return PhysicsSlide(e, motion); });
}

void WalkEntity(int64_t e, float x, float y, float z, int64_t mode) {
  MoveAlong(e, x, y, z, mode, true,
            [e, mode](Vec3& motion) { return PhysicsWalk(e, motion, mode == kSpaceWorld); });
}

void RotateEntity(int64_t e, float pitch, float yaw, float roll) {
  RotateEntity2(e, pitch, yaw, roll, kSpaceWorld);
}

void RotateEntity2(int64_t e, float pitch, float yaw, float roll, int64_t mode) {
  EntityRecord* r = FindEntity(e);
  if (!r) return;
  Quat q = QuatFromEuler(pitch, yaw, roll);
  // Relative turns are made in the entity's own frame, as a scene node turns.
  if (mode == kSpaceOffset) q = NormalizedQuat(r->place.rotation * q);
  r->place.rotation = q;
  PlacementMoved(Handle(e), BodyMotion::kKeep);
}

void ScaleEntity(int64_t e, float sx, float sy, float sz) {
  ScaleEntity2(e, sx, sy, sz, kSpaceWorld);
}

void ScaleEntity2(int64_t e, float sx, float sy, float sz, int64_t mode) {
  EntityRecord* r = FindEntity(e);
  if (!r) return;
  r->place.scale = mode == kSpaceOffset ? r->place.scale + Vec3{sx, sy, sz} : Vec3{sx, sy, sz};
}

void EntityLookAt(int64_t e, float x, float y, float z) {
  EntityRecord* r = FindEntity(e);
  if (!r) return;
  Vec3 dir = Vec3{x, y, z} - World(e).position;
  if (Length(dir) <= 0) return;
  r->place.rotation = NormalizedQuat(Conjugate(ParentRotation(r->place)) * LookRotation(dir));
  PlacementMoved(Handle(e), BodyMotion::kKeep);
}

// --- getters ---

float EntityX(int64_t e) { return FindEntity(e) ? World(e).position.x : 0; }
float EntityY(int64_t e) { return FindEntity(e) ? World(e).position.y : 0; }
float EntityZ(int64_t e) { return FindEntity(e) ? World(e).position.z : 0; }

float EntityX2(int64_t e, int64_t mode) {
  const EntityRecord* r = FindEntity(e);
  return !r ? 0 : mode == kSpaceWorld ? EntityX(e) : r->place.position.x;
}
float EntityY2(int64_t e, int64_t mode) {
  const EntityRecord* r = FindEntity(e);
  return !r ? 0 : mode == kSpaceWorld ? EntityY(e) : r->place.position.y;
}
float EntityZ2(int64_t e, int64_t mode) {
  const EntityRecord* r = FindEntity(e);
  return !r ? 0 : mode == kSpaceWorld ? EntityZ(e) : r->place.position.z;
}

float EntityPitch(int64_t e) { return WorldAngle(e, 0); }
float EntityYaw(int64_t e) { return WorldAngle(e, 1); }
float EntityRoll(int64_t e) { return WorldAngle(e, 2); }

float EntityBoundingBox(int64_t e, int64_t selector) {
  const EntityRecord* r = FindEntity(e);
  if (!r || !r->mesh) return 0;
  const Bounds& b = r->mesh->bounds;
  switch (selector) {
    case kBoxMinX:
      return b.min.x;
    case kBoxMaxX:
      return b.max.x;
    case kBoxMinY:
      return b.min.y;
    case kBoxMaxY:
      return b.max.y;
    case kBoxMinZ:
      return b.min.z;
    case kBoxMaxZ:
      return b.max.z;
    default:
      return 0;
  }
}

float EntityWorldBoundingBox(int64_t e, int64_t selector) {
  if (!FindEntity(e)) return 0;
  const Bounds b = entity_world_box(e);
  const float low[3] = {b.min.x, b.min.y, b.min.z}, high[3] = {b.max.x, b.max.y, b.max.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (selector == kBoxMin[axis]) return low[axis];
    if (selector == kBoxMax[axis]) return high[axis];
  }
  return 0;
}

float GetEntityAttribute(int64_t e, int64_t code) {
  const EntityRecord* r = FindEntity(e);
  if (!r) return 0;
  switch (code) {
    case 11:
      return PhysicsSpeed(e);
    case 22:
      return r->place.scale.x;
    case 23:
      return r->place.scale.y;
    case 24:
      return r->place.scale.z;
    default:
      return 0;
  }
}

void SetEntityAttribute(int64_t e, int64_t code, float value) {
  if (code == 10 && FindEntity(e)) PhysicsSetSpeed(e, value);
}

// --- attach ---

void AttachEntityObject2(int64_t parent, const std::string&, int64_t handle) {
  if (FindEntity(parent)) AttachObject(Handle(parent), handle);
}

// Entities and nodes number apart, so the child's own parent tells which of the two is meant.
void DetachEntityObject(int64_t parent, int64_t handle) {
  const Placement* c = FindPlacement(handle);
  if (!c || c->parent == 0 || !ValidNumber(parent)) return;
  if (c->parent == Handle(parent) || c->parent == MakeHandle(EngineKind::kNode, parent))
    DetachObject(handle);
}

// --- animation ---

void StartEntityAnimation2(int64_t e, const std::string& name, int64_t flags) {
  EntityRecord* r = FindEntity(e);
  if (!r) return;
  AnimationState* chosen = nullptr;
  for (AnimationState& a : r->animations)
    if (a.name == name) chosen = &a;
  if (!chosen) return;
  // One animation plays at a time: starting one stops the others and lets go of their pose.
  for (AnimationState& a : r->animations) {
    a.playing = false;
    a.time = 0;
  }
  chosen->playing = true;
  chosen->time = 0;
  chosen->flags = flags;
}

int EntityAnimationStatus(int64_t e, const std::string& name) {
  const EntityRecord* r = FindEntity(e);
  if (!r) return 0;
  for (const AnimationState& a : r->animations)
    if (a.name == name) return a.playing ? 1 : 2;
  return 0;
}

void kengine::AdvanceAnimations(float seconds) {
  for (auto& [number, r] : engine_model().entities) {
    for (AnimationState& a : r.animations) {
      if (!a.playing) continue;
      a.time += seconds;
      if (a.time >= a.length) {  // played once through
        a.time = a.length;
        a.playing = false;
      }
    }
  }
}
