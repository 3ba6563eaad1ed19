#include "scene/ring_objects.h"

#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/object_entities.h"
#include "platform/engine.h"
#include "scene/object_entities.h"
#include "services/resource_cache.h"
#include "world/physics_object_effects.h"

namespace {

bool EntityAlive(int64_t n) { return IsEntity(n) != 0; }

// The ring runs first + 1 ... last, then first.
int64_t TakeRingNumber() {
  NumberPools& p = number_pools;
  return TakeWrappingNumber(p.ring_number_next, p.ring_number_first - 1, p.ring_number_last,
                            EntityAlive);
}

void BuildRingMesh(int64_t n, const std::string& mesh) {
  if (mesh.compare(0, 6, "create") == 0) {
    // "plane_full" is no shape here; an unknown shape leaves the number without a mesh.
    CreateShapeMesh(n, mesh, false);
    return;
  }
  FetchMeshInto(n, mesh, 0);
}

// The material under n: a script material, or the type's texture with its colours and layers,
// each layer texture under a ring number of its own.
bool BuildRingMaterial(int64_t n, const ObjectType& type) {
  if (type.material.empty() || type.material == "none") return false;
  if (Field(type.material, 1) == "get_material") {
    const std::string name = Field(type.material, 2);
    if (GetScriptMaterial(n, name) == 0) WriteLog("! ! Can't get material : " + name + " !");
  } else {
    FetchTextureInto(n, type.material, 0);
    CreateMaterial(n, TextureID(n));
    ApplyObjectTypeColours(n, type);
    for (const MatLayer& layer : type.mat_layer) {
      const int64_t k = TakeRingNumber();
      FetchTextureInto(k, layer.texture, 0);
      AddMaterialLayer2(n, TextureID(k), layer.mode);
    }
  }
  MaterialFilteringMode2(n, engine_config.material_filter_mode,
                         engine_config.material_filter_value);
  MaterialShadingMode(n, 4);
  return true;
}

}  // namespace

int64_t CreateRingObjectEntity(const std::string& type_name) {
  const ObjectType& type = object_types.ObjectTypes.Read(type_name);
  const int64_t n = TakeRingNumber();
  const int64_t* prototype = object_entities.PrototypeEntities.Find(type_name);
  if (prototype && IsEntity(*prototype)) {
    CopyEntity(*prototype, n);
  } else {
    BuildRingMesh(n, type.mesh);
    const bool has_material = BuildRingMaterial(n, type);
    CreateEntity(n, MeshID(n), has_material ? MaterialID(n) : 0);
    if (type.cast_shadow > 0) EntityRenderMode(n, 4);
  }
  HideEntity(n, type.hide);
  if (type.phys_receive_impulse == 1) AddImpulseReceiver(type_name, n);
  return n;
}

void AddDebrisEntity(int64_t entity) {
  List<int64_t>& debris = ring_objects.DebrisEntities;
  // A bound of 0 or less keeps the newest piece only, rather than taking from an empty list.
  while (!debris.Empty() && debris.Size() >= world_values.debris_entity_max) {
    const int64_t oldest = *debris.First();
    if (IsEntity(oldest)) FreeEntity(oldest);
    // Effects that followed the piece would otherwise move or free whatever takes its number.
    ForgetBodyEffects(oldest);
    debris.Reset();
    debris.Next();
    debris.DeleteCurrent();
  }
  debris.Append() = entity;
}

void FreeDebrisEntities() {
  List<int64_t>& debris = ring_objects.DebrisEntities;
  for (debris.Reset(); int64_t* entity = debris.Next();)
    if (IsEntity(*entity)) FreeEntity(*entity);
  debris.Clear();
}
