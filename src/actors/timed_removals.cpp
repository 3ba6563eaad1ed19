#include "actors/timed_removals.h"

#include <string>
#include <vector>

#include "model/active_objects.h"
#include "model/defs/object_types.h"
#include "model/placed_objects.h"
#include "platform/engine.h"
#include "world/destruction.h"

namespace {

// The act type of the object type the entity was placed as; empty when it was never placed.
const std::string& PlacedActionType(int64_t entity) {
  static const std::string kNone;
  const PlacedObjectRecord* record = placed_objects.PlacedObjects.Find(std::to_string(entity));
  if (!record || !*record) return kNone;
  const ObjectType* type = object_types.ObjectTypes.Find((*record)->object_type);
  return type ? type->action_type : kNone;
}

void RemoveEntity(int64_t entity) {
  const std::string& action = PlacedActionType(entity);
  if (action.empty() || action == "none") {
    FreeEntity(entity);
    return;
  }
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  for (all.Reset(); ActiveObject* object = all.Next();) {
    if (object->entity == entity) {
      DestroyActiveObject(all.CurrentKey());
      return;
    }
  }
}

}  // namespace

void AddTimedRemoval(int64_t entity, int64_t countdown) {
  timed_removals.TimedRemovals.Append() = {entity, countdown};
}

// The walk only counts down and takes the due entries out; their entities go after it. A removal
// can append an entry (a blast that breaks a prop), and appending moves the list's current element
// to the end, which would leave the later entries of this walk for the next frame.
void UpdateTimedRemovals() {
  List<TimedRemoval>& list = timed_removals.TimedRemovals;
  std::vector<int64_t> due;
  for (list.Reset(); TimedRemoval* entry = list.Next();) {
    if (--entry->countdown >= 0) continue;
    due.push_back(entry->entity);
    list.DeleteCurrent();
  }
  for (int64_t entity : due)
    if (entity != 0 && IsEntity(entity)) RemoveEntity(entity);
}

void ClearTimedRemovals() { timed_removals.TimedRemovals.Clear(); }
