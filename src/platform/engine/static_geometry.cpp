// Static geometry: copies of entity meshes batched at fixed transforms.
#include "platform/engine.h"
#include "platform/engine/internal.h"

using namespace kengine;

namespace {

// Null when no geometry has this number.
StaticGeometryRecord* Find(int64_t n) { return FindIn(engine_model().static_geometry, n); }

}  // namespace

// A geometry already stored under this number is replaced by an empty one with a new serial.
int CreateStaticGeometry(int64_t n, float region_x, float region_y, float region_z,
                         int64_t cast_shadows) {
  if (!ValidNumber(n)) return 0;
  StaticGeometryRecord r;
  r.serial = NewSerial();
  r.region = {region_x, region_y, region_z};
  r.cast_shadows = cast_shadows != 0;
  engine_model().static_geometry[n] = std::move(r);
  return 1;
}

// The entity comes as a handle and must be one; an entity without a mesh is skipped, and its mesh
// and material are kept as they are at this call.
void AddStaticGeometryEntity3(int64_t n, int64_t entity, float x, float y, float z, float sx,
                              float sy, float sz, float rx, float ry, float rz) {
  StaticGeometryRecord* r = Find(n);
  if (!r || HandleKind(entity) != EngineKind::kEntity) return;
  EntityRecord* e = FindEntity(HandleNumber(entity));
  if (!e || !e->mesh) return;
  r->pieces.push_back(
      {HandleNumber(entity), e->mesh, e->material, {x, y, z}, {sx, sy, sz}, {rx, ry, rz}});
  e->batched = true;
}

void BuildStaticGeometry(int64_t n) {
  // Only marks the geometry as built, and does nothing for an unknown number.
  if (StaticGeometryRecord* r = Find(n)) r->built = true;
}

void FreeStaticGeometry(int64_t n) {
  // Clears the batched mark of each of its entities still present before the record goes.
  if (const StaticGeometryRecord* r = Find(n))
    for (const StaticGeometryPiece& piece : r->pieces)
      if (EntityRecord* e = FindEntity(piece.entity)) e->batched = false;
  engine_model().static_geometry.erase(n);
}
