#include "game/activation_links.h"

#include <string>
#include <vector>

#include "core/vec3.h"
#include "model/moving_objects.h"
#include "platform/engine.h"
#include "scene/placed_objects.h"
#include "services/sound_playback.h"
#include "world/active_objects.h"
#include "world/moving_objects.h"
#include "world/switching.h"

namespace {

// Where the target stands: its placed record, or the entity itself when it has none.
Vec3 PlacedPosition(const ActiveObject& target) {
  if (const PlacedObject* placed = FindPlacedObject(target.entity)) return placed->position;
  return {EntityX(target.entity), EntityY(target.entity), EntityZ(target.entity)};
}

void ToggleWithSound(ActiveObject& target, const ActType& act) {
  const Vec3 at = PlacedPosition(target);
  const bool was_on = target.state != 0;
  MarkActiveObjectState(target.name, was_on ? 0 : 1);
  PlayNamedSound3D(was_on ? act.sound_off : act.sound_on, at[0], at[1], at[2], 0);
}

// The linked names taken out first: switching a linked object may walk the target's own list
// again when the links run in a circle.
std::vector<std::string> LinkNames(ActiveObject& target) {
  std::vector<std::string> names;
  for (target.state_links.Reset(); const std::string* name = target.state_links.Next();)
    names.push_back(*name);
  return names;
}

void PassToLinks(ActiveObject& target) {
  const int64_t state = target.state;
  SetLinkedObjectsState(target.name, state);
  for (const std::string& name : LinkNames(target)) SetLinkedObjectsState(name, state);
}

// Steps 1 and 2 of a move: the programs start or stop, and the flat sound of the state.
void StartOrStopMovement(const ActiveObject& target, const ActType& act) {
  const std::string key = std::to_string(target.entity);
  if (MovingObject* moving = moving_objects.MovingObjects.Find(key))
    SetMovingObjectState(moving->active == 1 ? 0 : 1, target.entity);
  PlayNamedSound(target.state == 0 ? act.sound_off : act.sound_on, 0);
}

}  // namespace

void MoveActivatedObject(ActiveObject& target, const ActType& act) {
  StartOrStopMovement(target, act);
  if (act.activate_act != "switch_link_objects_state" &&
      act.activate_act != "set_link_objects_state")
    SetLinkedObjectsState(target.name, 1);
}

void MoveAndSwitchLinks(ActiveObject& target, const ActType& act) {
  StartOrStopMovement(target, act);
  for (const std::string& name : LinkNames(target)) SetActiveObjectState(name, 1, 1);
  ToggleAndPassToLinks(target, act);
}

void ToggleAndPassToLinks(ActiveObject& target, const ActType& act) {
  ToggleWithSound(target, act);
  PassToLinks(target);
}

void ToggleAndSwitchLinks(ActiveObject& target, const ActType& act) {
  ToggleWithSound(target, act);
  for (const std::string& name : LinkNames(target)) {
    const ActiveObject& linked = active_objects.ActiveObjects.Read(name);
    SetActiveObjectState(name, linked.state != 1 ? 1 : 0, 1);
  }
}

void ToggleByAction(ActiveObject& target) {
  MarkActiveObjectState(target.name, target.state != 0 ? 0 : 1);
  SetActiveObjectState(target.name, static_cast<int8_t>(target.state), 1);
}
