/*
 * Rolls each loot-table entry on its own. Each item that drops becomes a scaled world entity with
 * a physics body, registered as a placed object and, when its type acts, as an active object. It
 * gets a timed removal when one is configured, and a random push.
 */
#include "actors/loot.h"

#include "actors/timed_removals.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/object_entities.h"
#include "scene/placed_objects.h"
#include "services/resource_cache.h"
#include "world/active_objects.h"

namespace {

void ThrowItem(const std::string& item, float x, float y, float z, bool named_by_item) {
  const float ws = world_values.world_scale;
  const int64_t e = CreateObjectEntity(item, -1, 0);
  ScaleEntity2(e, ws, ws, ws, kSpaceWorld);
  MoveEntity2(e, x, y, z, kSpaceWorld);
  // The registry takes file units, hence the division by the world scale; the active object below
  // takes the same position rounded.
  RegisterPlacedObject(item, e, x / ws, y / ws, z / ws, 0, 0, 0, 1, 1, 1, 1);
  const ObjectType& type = object_types.ObjectTypes.Read(item);
  FetchObjectTypeIcon(item);
  CreateEntityBody3(e, type.phys_type, type.phys_weight, 0.1f, 1.0f);
  // Types whose action_type is "none" stay plain placed objects with no active entry.
  if (type.action_type != "none") {
    const std::string name = NumberedObjectName(named_by_item ? item + "-" : "noname_");
    RegisterActiveObject(name, e, type.action_type, item, RoundHalfEven(x / ws),
                         RoundHalfEven(y / ws), RoundHalfEven(z / ws));
  }
  if (engine_config.loot_delete_by_time > 0) AddTimedRemoval(e, engine_config.loot_delete_by_time);
  ApplyEntityImpulse(e, static_cast<float>(rand_upto(5)), static_cast<float>(rand_upto(5)),
                     static_cast<float>(rand_upto(5)));
}

}  // namespace

int RollLoot(const LootEntry& entry) {
  return entry.chance >= RollFloatDecimals(100.0f, 2) ? 1 : 0;
}

void DropLoot(float x, float y, float z, bool named_by_item) {
  List<LootEntry>& table = loot_table.LootTable;
  for (table.Reset(); LootEntry* entry = table.Next();)
    if (RollLoot(*entry)) ThrowItem(entry->item, x, y, z, named_by_item);
}
