/*
 * Applies picked-up objects to the hero. Two tables map an inventory name to a weapon slot.
 * ApplyItemRules tries guns, then ammunition, then grenade boxes, then the artefact type, and
 * otherwise puts the item in the hero's inventory. Each PickUp command reads the type from the
 * placed record, adds the item, and calls EndPickUp, which plays the sound, shows the message,
 * raises the icon and destroys the active object.
 */
#include "game/activation_pickups.h"

#include "actors/actor_inventory.h"
#include "actors/hero.h"
#include "actors/hero_weapons.h"
#include "core/data_file.h"
#include "game/hero_actions.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "scene/placed_objects.h"
#include "services/resource_cache.h"
#include "services/rising_icons.h"
#include "services/screen_messages.h"
#include "services/sound_playback.h"
#include "town/inventory.h"
#include "world/destruction.h"

namespace {

constexpr const char* kAddedTitle = "Added to Inventory :";
constexpr const char* kArtefactType = "dng_artefact_glass_1";

// One table row. inventory_name must equal the object type's inventory name exactly, and slot
// picks the hero's weapon slot.
struct SlotRule {
  const char* inventory_name;
  int64_t slot;
  int64_t
      rounds;  // rounds loaded in a picked-up gun; 0 for an ammunition box, which gives its count
};
// For example, picking up a Combat laser gives slot 3 with 8 rounds loaded.
constexpr SlotRule kGunRules[] = {
    {"Machinegun", 2, 10}, {"Combat laser", 3, 8}, {"Rocket launcher", 4, 3}};
// Ammunition rows use the same slots as the guns and add the given count, not a fixed number of
// rounds.
constexpr SlotRule kAmmoRules[] = {
    {"bullets ammo box", 2, 0}, {"battery box", 3, 0}, {"rocket box", 4, 0}};

const std::string& InventoryName(const std::string& object_type) {
  return object_types.ObjectTypes.Read(object_type).inventory_name;
}

// The object type the picked entity was placed as; the active object's own type when the entity
// has no placed record.
std::string PickedType(const ActiveObject& target) {
  const PlacedObject* placed = FindPlacedObject(target.entity);
  return placed ? placed->object_type : target.object_type;
}

// The first row that matches gives the gun and stops the search. false means no gun row matched
// and nothing was given.
bool ApplyGunRule(const std::string& object_type) {
  const std::string& name = InventoryName(object_type);
  for (const SlotRule& rule : kGunRules) {
    if (name != rule.inventory_name) continue;
    GiveHeroGun(rule.slot, rule.inventory_name);
    AddHeroRounds(rule.slot, rule.rounds);
    return true;
  }
  return false;
}

bool ApplyAmmoRule(const std::string& object_type, int64_t count) {
  const std::string& name = InventoryName(object_type);
  for (const SlotRule& rule : kAmmoRules) {
    if (name != rule.inventory_name) continue;
    AddHeroRounds(rule.slot, count);
    return true;
  }
  return false;
}

void AddToHero(const std::string& object_type, int64_t count) {
  // The artefact is matched by object type name, not inventory name, and adds to the artefact
  // count instead of the inventory.
  if (object_type == kArtefactType) {
    AddHeroArtefacts(count);
    return;
  }
  AddActorInventoryItem(object_type, count, "");
}

// The sound, the message (none when text is empty), the rising icon and the object's end.
void EndPickUp(ActiveObject& target, const ActType& act, const std::string& object_type,
               const std::string& text) {
  PlayNamedSound(act.sound_on, 0);
  if (!text.empty()) AddScreenMessage(kAddedTitle, text, -1, -1);
  RaiseItemIcon(object_type);
  DestroyActiveObject(target.name);
}

}  // namespace

void RaiseItemIcon(const std::string& object_type) {
  // Icon numbers below 1 mean the type has no icon, so nothing rises.
  const int64_t icon = ObjectTypeIcon(object_type);
  if (icon >= 1) AddRisingIcon(icon);
}

void ApplyItemRules(const std::string& object_type, int64_t count) {
  // Because of the short-circuit, the ammunition rule runs only when no gun row matched.
  if (ApplyGunRule(object_type) || ApplyAmmoRule(object_type, count)) return;
  if (InventoryName(object_type) == "grenade box") {
    const std::string& act_type = object_types.ObjectTypes.Read(object_type).action_type;
    // The grenade type is field 2 of the turn_on_act of the box's act type. The box then adds that
    // grenade type's box_size and ignores count.
    const std::string grenade = Field(act_types.ActTypes.Read(act_type).turn_on_act, 2);
    AddGrenades(grenade, weapon_types.GrenadeTypes.Read(grenade).box_size);
    return;
  }
  AddToHero(object_type, count);
}

void PickUpGun(ActiveObject& target, const ActType& act) {
  const std::string type = PickedType(target);
  ApplyGunRule(type);
  // The gun brings its fixed rounds from the table, and the message always says one.
  EndPickUp(target, act, type, InventoryName(type) + ", 1");
}

// The message says one whatever the box holds.
void PickUpAmmunition(ActiveObject& target, const ActType& act) {
  const std::string type = PickedType(target);
  // The rounds come from field 2 of the act's turn_on_act, not from the object type.
  const int64_t rounds = IntegerField(act.turn_on_act, 2);
  EndPickUp(target, act, type, InventoryName(type) + ", 1");
  // The rounds are added after EndPickUp destroys the object. type and rounds were copied before
  // that call.
  ApplyAmmoRule(type, rounds);
}

void PickUpGrenades(ActiveObject& target, const ActType& act) {
  const std::string type = PickedType(target);
  const std::string grenade = Field(act.turn_on_act, 2);
  const int64_t count = weapon_types.GrenadeTypes.Read(grenade).box_size;
  EndPickUp(target, act, type, InventoryName(type) + ", " + std::to_string(count));
  AddGrenades(grenade, count);
}

void PickUpItem(ActiveObject& target, const ActType& act) {
  const std::string type = PickedType(target);
  // The count added is field 2 of turn_on_act, while the message still says one.
  AddToHero(type, IntegerField(act.turn_on_act, 2));
  EndPickUp(target, act, type, InventoryName(type) + ", 1");
  RefreshCarriedCounts();
}

void PickUpTownItem(ActiveObject& target, const ActType& act) {
  const std::string type = PickedType(target);
  // The town inventory is keyed by inventory name. The empty text passed to EndPickUp means no
  // screen message is shown.
  ChangeInventoryItem(InventoryName(type), IntegerField(act.turn_on_act, 2));
  EndPickUp(target, act, type, "");
  RefreshMedkitCount();
}
