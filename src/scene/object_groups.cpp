/*
 * Places an object group from one scene line once its fields pass the checks. A hidden pivot cube
 * stands at the line's place, and each member gets a hidden carrier cube under it at the member's
 * offset and turn. After the pivot is turned and sized, each member's object entity copies its
 * carrier's world place and turn, takes the line's size and may get a physics body. The carriers
 * and the pivot are then freed, and the build entries in object_group_build are shared state
 * cleared by each line and by ClearObjectGroupBuild.
 */
#include "scene/object_groups.h"

#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/object_groups.h"
#include "model/defs/object_types.h"
#include "platform/engine.h"
#include "scene/object_entities.h"
#include "scene/scene_line_check.h"

namespace {

// A hidden cube entity: the pivot and the members' carriers.
int64_t MakeHiddenCube() {
  const int64_t mesh = TakeSceneMeshNumber();
  const int64_t entity = TakeEntityNumber();
  CreateCube(mesh, 1.0f);
  CreateEntity(entity, MeshID(mesh), 0);
  HideEntity(entity, 1);
  return entity;
}

}  // namespace

void PlaceObjectGroup(const std::string& value) {
  if (!CheckSceneLine(value, ",", 10, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {2, 3, 4}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kTurn, {5, 6, 7}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kSize, {8, 9, 10}))
    return;
  const std::string type_name = Field(value, 1);
  ObjectGroupType* type = object_groups.ObjectGroupTypes.Find(type_name);
  if (!type) {
    WriteLog("! ! Object group type not configured : " + type_name + " !");
    return;
  }
  const float ws = world_values.world_scale;
  const int64_t pivot = MakeHiddenCube();
  List<GroupBuildEntry>& entries = object_group_build.GroupBuildEntries;
  // Cleared first so that the second loop walks only this line's members.
  entries.Clear();
  MoveEntity(pivot, FloatField(value, 2) * ws, FloatField(value, 3) * ws,
             FloatField(value, 4) * ws);
  const float sx = FloatField(value, 8), sy = FloatField(value, 9), sz = FloatField(value, 10);

  for (type->members.Reset(); const ObjectGroupMember* member = type->members.Next();) {
    GroupBuildEntry& entry = entries.Append();
    entry.member_type = member->object_type;
    entry.carrier_entity = MakeHiddenCube();
    AttachEntityObject2(pivot, "", EntityID(entry.carrier_entity));
    MoveEntity(entry.carrier_entity, member->offset[0], member->offset[1], member->offset[2]);
    RotateEntity(entry.carrier_entity, member->rotation[0], member->rotation[1],
                 member->rotation[2]);
  }
  // Turned and sized only after every carrier hangs under the pivot, so the world places and turns
  // read from the carriers below already include them.
  RotateEntity2(pivot, FloatField(value, 5), FloatField(value, 6), FloatField(value, 7),
                kSpaceWorld);
  ScaleEntity(pivot, sx * ws, sy * ws, sz * ws);

  // Only a field 11 of exactly 1 gives bodies; any other value gives none.
  const bool bodies = IntegerField(value, 11) == 1;
  for (entries.Reset(); const GroupBuildEntry* entry = entries.Next();) {
    const int64_t carrier = entry->carrier_entity;
    // Entity -1 takes the next number, and force_new 0 lets a live prototype of the type be
    // copied.
    const int64_t e = CreateObjectEntity(entry->member_type, -1, 0);
    MoveEntity2(e, EntityX(carrier), EntityY(carrier), EntityZ(carrier), kSpaceWorld);
    // The size is the line's times the world scale, e.g. sx 2 with world_scale 0.5 gives 1.
    ScaleEntity2(e, sx * ws, sy * ws, sz * ws, kSpaceWorld);
    RotateEntity2(e, EntityPitch(carrier), EntityYaw(carrier), EntityRoll(carrier), kSpaceWorld);
    if (bodies) {
      const ObjectType& member_type = object_types.ObjectTypes.Read(entry->member_type);
      CreateEntityBody2(e, member_type.phys_type, member_type.phys_weight);
    }
  }
  for (entries.Reset(); const GroupBuildEntry* entry = entries.Next();)
    if (IsEntity(entry->carrier_entity)) FreeEntity(entry->carrier_entity);
  // Freed after its carriers.
  FreeEntity(pivot);
}

void ClearObjectGroupBuild() { object_group_build.GroupBuildEntries.Clear(); }
