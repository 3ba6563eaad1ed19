/*
 * Runs the activation key on the target that the trigger update published: a rest time between
 * uses, the act type's requirement, a check that the target's present state has an action, then
 * the success message, the command the target names, and the act type's follow-up. The requirement
 * is tested twice, first without and then with taking items, so items are consumed only after both
 * checks passed. Commands and follow-ups are dispatched by name to the activation helpers; a name
 * matched by none of the branches does nothing.
 */
#include "game/object_activation.h"

#include "actors/actor_inventory.h"
#include "core/data_file.h"
#include "core/log.h"
#include "game/activation_containers.h"
#include "game/activation_links.h"
#include "game/activation_pickups.h"
#include "game/activation_screens.h"
#include "game/activation_supplies.h"
#include "game/activation_swaps.h"
#include "game/activation_teleports.h"
#include "model/engine_config.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "services/screen_messages.h"
#include "services/sound_playback.h"
#include "town/inventory.h"
#include "world/camera_clips.h"

namespace {

// In configured strings, empty and "none" both mean that nothing is set.
bool IsNone(const std::string& text) { return text.empty() || text == "none"; }

// The parts of an "inventory" or "jeep_inventory" requirement: kind ":" item "," count ","
// consume.
struct ItemRequirement {
  std::string item;
  int64_t count;
  int64_t consume;
};

// The part after the first ":" is split into its fields: "inventory:key,2,1" gives item "key",
// count 2 and consume 1.
ItemRequirement ReadItemRequirement(const std::string& requirement) {
  const std::string rest = TextField(requirement, 2, ":");
  return {Field(rest, 1), IntegerField(rest, 2), IntegerField(rest, 3)};
}

// The first object of the type, in map order, must be in the wanted state, for every entry.
bool CheckObjectStates(const ActiveObject& target) {
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  // The map's current position is saved here and restored after the scans move it.
  const std::string current = all.CurrentKey();
  int64_t matches = 0;
  List<std::string> entries = target.check_list;
  for (entries.Reset(); const std::string* entry = entries.Next();) {
    const std::string type = Field(*entry, 1);
    const int64_t wanted = IntegerField(*entry, 2);
    for (all.Reset(); const ActiveObject* object = all.Next();) {
      if (object->object_type != type) continue;
      if (object->state == wanted) ++matches;
      // The scan stops at the first object of the type whether it matches or not, so an entry
      // whose type is absent adds nothing and fails the whole check.
      break;
    }
  }
  all.Find(current);
  // An empty check list gives 0 == 0 and passes.
  return matches == entries.Size();
}

void Refuse(const ActType& act) {
  // Clears the flag that UpdateObjectActivation tests before it runs any command.
  object_activation.activation_allowed = 0;
  PlayNamedSound(act.turn_on_fail_snd, 0);
  ShowActivationMessage(act.turn_on_fail_msg);
}

// Whether the act type has something to do in the target's present state.
bool HasAction(const ActiveObject& target, const ActType& act) {
  // State 1 looks at the turn-off action; any other state looks at the turn-on action.
  return !IsNone(target.state == 1 ? act.turn_off_act : act.turn_on_act);
}

// take_from_container passes 1 here, while the same name as a follow-up passes 0.
void RunCommand(const std::string& command, ActiveObject& target, const ActType& act) {
  if (command == "move_obj") {
    MoveActivatedObject(target, act);
  } else if (command == "move_and_set_states") {
    MoveAndSwitchLinks(target, act);
  } else if (command == "set_link_objects_state") {
    ToggleAndPassToLinks(target, act);
  } else if (command == "change_texture" || command == "hide_particle") {
    ToggleByAction(target);
  } else if (command == "teleport_to_scene") {
    TeleportToScene(target, act);
  } else if (command == "teleport_to_point") {
    TeleportToPoint(target, act);
  } else if (command == "teleport_in_room") {
    TeleportInRoom(target, act);
  } else if (command == "teleport_out_room") {
    TeleportOutRoom(target, act);
  } else if (command == "switch_objects") {
    SwitchObjectType(target, act);
  } else if (command == "exchange_objects") {
    ExchangeObjects(target, act);
  } else if (command == "replace_objects_set_state_1") {
    SwapObjectPlaces(target, act);
  } else if (command == "add_to_inventory_gun") {
    PickUpGun(target, act);
  } else if (command == "add_to_inventory_ammo") {
    PickUpAmmunition(target, act);
  } else if (command == "add_to_inventory_gren") {
    PickUpGrenades(target, act);
  } else if (command == "add_to_inventory") {
    PickUpItem(target, act);
  } else if (command == "add_to_jeep_inventory") {
    PickUpTownItem(target, act);
  } else if (command == "take_from_container") {
    TakeFromContainer(target, act, 1);
  } else if (command == "energy_recharge") {
    RechargeHeroEnergy(act);
  } else if (command == "life_repair") {
    RepairHeroLife(act);
  } else if (command == "activate_enchant_menu") {
    OpenEnhancementStation(target, act);
  } else if (command == "auto_save") {
    SaveAtTerminal(act);
  } else if (command == "start_dialog") {
    TalkToTownsperson(target);
  }
}

void RunFollowUp(ActiveObject& target, const ActType& act) {
  // The first field of activate_act names the action; start_clip takes the clip name from the
  // second field.
  const std::string action = Field(act.activate_act, 1);
  if (action == "start_clip") {
    StartCameraClip(Field(act.activate_act, 2));
  } else if (action == "set_link_objects_state") {
    ToggleAndPassToLinks(target, act);
  } else if (action == "switch_link_objects_state") {
    ToggleAndSwitchLinks(target, act);
  } else if (action == "take_from_container") {
    TakeFromContainer(target, act, 0);
  } else if (action == "twn_take_from_container") {
    TakeIntoTownInventory(target, act);
  }
}

}  // namespace

void ShowActivationMessage(const std::string& message) {
  if (IsNone(message)) return;
  // "Door|Locked" shows the title Door and the text Locked.
  AddScreenMessage(TextField(message, 1, "|"), TextField(message, 2, "|"), -1, -1);
}

int64_t TestActivationRequirement(const ActiveObject& target, const ActType& act,
                                  int64_t take_items) {
  const std::string& requirement = act.turn_on_if;
  // No requirement means a pass with nothing taken.
  if (IsNone(requirement)) return 1;
  // The kind is compared in lower case, so its spelling in any case matches.
  const std::string kind = LowerCase(TextField(requirement, 1, ":"));
  if (kind == "inventory") {
    const ItemRequirement r = ReadItemRequirement(requirement);
    // The check fails when the actor inventory holds fewer than count; only take_items 1 together
    // with consume 1 removes them.
    if (GetActorInventoryCount(r.item, "") < r.count) return 0;
    if (take_items == 1 && r.consume == 1) RemoveActorInventoryItems(r.item, r.count, "");
    return 1;
  }
  if (kind == "jeep_inventory") {
    // Once the target's container has been taken, the town-inventory requirement no longer
    // applies.
    if (target.container_taken != 0) return 1;
    const ItemRequirement r = ReadItemRequirement(requirement);
    // A negative result from FindInventoryItem fails the requirement.
    if (FindInventoryItem(r.item, r.count) < 0) return 0;
    if (take_items == 1 && r.consume == 1) ChangeInventoryItem(r.item, -r.count);
    return 1;
  }
  if (kind == "check_obj_states") return CheckObjectStates(target) ? 1 : 0;
  // A requirement nobody can meet must not pass on the strength of an earlier activation.
  WriteLog("! Activation : unknown requirement " + requirement + " of " + target.name + " !");
  return 0;
}

void UpdateObjectActivation() {
  ObjectActivationState& s = object_activation;
  // 1. and 2. The release is used up whatever the rest time; an accepted one starts it anew,
  // target or not.
  if (s.activate_cooldown >= 1) --s.activate_cooldown;
  if (key_released(kSpace) == 0 || s.activate_cooldown != 0) return;
  s.activate_cooldown = engine_config.actor_obj_activate_delay;

  // 3. The target the trigger update published.
  ActiveObjectsState& a = active_objects;
  if (a.target_object_entity == 0) return;
  const std::string name = a.target_object_name;
  // A name that is no longer in the map ends the activation after the rest time was already spent.
  ActiveObject* target = a.ActiveObjects.Find(name);
  if (!target) return;
  const ActType& act = act_types.ActTypes.Read(target->act_type);

  // 4. and 5. The requirement, then whether the state has an action at all; items are taken
  // only once both passed, so a refused activation keeps them.
  if (TestActivationRequirement(*target, act, 0) == 1) {
    s.activation_allowed = 1;
  } else {
    Refuse(act);
  }
  // A passed requirement is still withdrawn when the state has no action; then only the flag
  // drops, and no failure sound or message plays.
  if (!HasAction(*target, act)) s.activation_allowed = 0;
  if (s.activation_allowed != 1) return;
  // The second test takes the consumed items; its result goes unchecked, since the same
  // requirement has just passed.
  TestActivationRequirement(*target, act, 1);

  // 6. to 9. The act type's message, its command, and the follow-up command of the object.
  ShowActivationMessage(act.turn_on_msg);
  RunCommand(a.target_object_act, *target, act);
  // The command may remove or replace the target, so it is found again by name, and a target that
  // is gone gets no follow-up.
  target = a.ActiveObjects.Find(name);
  if (target && !act.activate_act.empty()) RunFollowUp(*target, act);
}
