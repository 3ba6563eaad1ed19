#include "scene/static_geometry.h"

#include <map>

#include "core/data_file.h"
#include "core/log.h"
#include "core/vec3.h"
#include "model/engine_config.h"
#include "model/object_entities.h"
#include "model/placed_objects.h"
#include "platform/engine.h"

namespace {

// The place, turn and size a record's entity shows in the world. A scene object stands as its
// record says; a sub-object hangs on its parent, whose size scales its own.
void WorldValues(const PlacedObject& record, const PlacedObject* parent, Vec3& p, Vec3& r,
                 Vec3& s) {
  if (!parent) {
    p = record.position;
    r = record.rotation;
    s = record.scale;
    return;
  }
  const int64_t e = record.entity;
  p = {EntityX(e), EntityY(e), EntityZ(e)};
  r = {EntityPitch(e), EntityYaw(e), EntityRoll(e)};
  s = {parent->scale[0] * GetEntityAttribute(e, 22), parent->scale[1] * GetEntityAttribute(e, 23),
       parent->scale[2] * GetEntityAttribute(e, 24)};
}

}  // namespace

void StartMaterialScrolling() {
  List<MaterialEffect>& effects = object_entities.MaterialEffects;
  for (effects.Reset(); const MaterialEffect* effect = effects.Next();)
    if (effect->kind == "scroll")
      ScrollMaterial2(effect->material, effect->p1, effect->p2, RoundHalfEven(effect->p3),
                      RoundHalfEven(effect->p4));
}

void BuildSceneStaticGeometry() {
  const EngineConfig& config = engine_config;
  if (config.stat_geometry_use != 1) return;
  if (CreateStaticGeometry(kSceneStaticGeometry, static_cast<float>(config.stat_geometry_size_x),
                           static_cast<float>(config.stat_geometry_size_y),
                           static_cast<float>(config.stat_geometry_size_z),
                           config.stat_geometry_shadow) == 0) {
    WriteLog("! Create static geometry - fail !");
    return;
  }
  WriteLog("Create static geometry - done.");
  // Sub-objects enter the list whatever their parent is; only those of merged parents may be
  // frozen with them (a door's handle must keep moving with the door).
  std::map<int64_t, const PlacedObject*> merged;
  List<PlacedObjectRecord>& list = placed_objects.PlacedObjectsByOrder;
  for (list.Reset(); PlacedObjectRecord* entry = list.Next();) {
    const PlacedObject& record = **entry;
    const PlacedObject* parent = nullptr;
    if (record.parent != 0) {
      auto found = merged.find(record.parent);
      if (found == merged.end()) continue;
      parent = found->second;
    }
    Vec3 p{}, r{}, s{};
    WorldValues(record, parent, p, r, s);
    AddStaticGeometryEntity3(kSceneStaticGeometry, EntityID(record.entity), p[0], p[1], p[2], s[0],
                             s[1], s[2], r[0], r[1], r[2]);
    HideEntity(record.entity, 1);
    merged[record.entity] = &record;
  }
  BuildStaticGeometry(kSceneStaticGeometry);
  WriteLog("Build static geometry - done. ( " + std::to_string(merged.size()) + " objects ).");
}

void FreeSceneStaticGeometry() { FreeStaticGeometry(kSceneStaticGeometry); }
