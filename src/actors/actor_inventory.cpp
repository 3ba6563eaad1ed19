/*
 * Reads and changes what an actor carries: its inventory list of items and the hero's grenade
 * slots, keyed by slot number as text. The two searches walk the list from its start with Reset
 * and Next and return with the list standing on the match. The callers then call DeleteCurrent,
 * which removes exactly the entry just found, so no other walk of the list may come between a
 * search and that delete. An empty actor name resolves to the hero through FindCarrier.
 */
#include "actors/actor_inventory.h"

#include <algorithm>

#include "core/data_file.h"
#include "model/actors.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"

namespace {

// An empty name stands for the hero, so callers pass "" for it; an unknown name gives nullptr.
Actor* FindCarrier(const std::string& name) {
  return actors.Actors.Find(name.empty() ? actors.hero_actor_name : name);
}

// The first carried item whose object type has the inventory name; the list stands on it.
CarriedItem* FirstOfInventoryName(Actor& actor, const std::string& inventory_name) {
  for (actor.inventory.Reset(); CarriedItem* item = actor.inventory.Next();)
    if (object_types.ObjectTypes.Read(item->item).inventory_name == inventory_name) return item;
  return nullptr;
}

// The first carried item of the object type; the list stands on it.
CarriedItem* FirstOfItem(Actor& actor, const std::string& item) {
  for (actor.inventory.Reset(); CarriedItem* each = actor.inventory.Next();)
    if (each->item == item) return each;
  return nullptr;
}

// Looks up the decimal text of grenade_slot, so slot 1 is key "1", and adds an empty stock under
// that key when there is none.
GrenadeStock& SelectedGrenades(Actor& hero) {
  return hero.grenades.FindOrAdd(std::to_string(hero.grenade_slot));
}

// Only a maximum the configuration set limits them: a lost grenade_max_num must not empty the
// hero's grenades.
int64_t LimitGrenades(int64_t count) {
  // A flag of 0 means no maximum is set, so only a negative count is raised to 0.
  if (engine_config.grenade_max_num_set == 0) return std::max<int64_t>(count, 0);
  // With a maximum of 5, 7 becomes 5 and -2 becomes 0; the inner max keeps a negative maximum from
  // going below the lower bound.
  return std::clamp<int64_t>(count, 0, std::max<int64_t>(engine_config.grenade_max_num, 0));
}

}  // namespace

int64_t GetActorInventoryCount(const std::string& inventory_name, const std::string& name) {
  Actor* actor = FindCarrier(name);
  if (!actor) return 0;
  const CarriedItem* item = FirstOfInventoryName(*actor, inventory_name);
  return item ? item->count : 0;
}

void RemoveActorInventoryItems(const std::string& inventory_name, int64_t count,
                               const std::string& name) {
  Actor* actor = FindCarrier(name);
  if (!actor) return;
  CarriedItem* item = FirstOfInventoryName(*actor, inventory_name);
  if (!item) return;
  // Taking 5 from 3 leaves -2, and the entry goes; the list still stands on it from the search.
  item->count -= count;
  if (item->count <= 0) actor->inventory.DeleteCurrent();
}

void AddActorInventoryItem(const std::string& item, int64_t count, const std::string& name) {
  Actor* actor = FindCarrier(name);
  if (!actor) return;
  CarriedItem* entry = FirstOfItem(*actor, item);
  if (!entry) {
    entry = &actor->inventory.Append();
    entry->item = item;
  }
  // A new entry starts at its default count; a negative count is added as it is, with no limit.
  entry->count += count;
}

bool UseHeroItem(const std::string& item) {
  Actor* hero = FindCarrier("");
  CarriedItem* entry = hero ? FirstOfItem(*hero, item) : nullptr;
  if (!entry) return false;
  // The count drops before the test, so an entry at 1 reaches 0 and is deleted.
  if (--entry->count < 1) hero->inventory.DeleteCurrent();
  return true;
}

void AddGrenades(const std::string& grenade_type, int64_t count) {
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero) return;
  Map<GrenadeStock>& slots = hero->grenades;
  bool held = false;
  int64_t highest = 0;
  for (slots.Reset(); GrenadeStock* stock = slots.Next();) {
    // The new slot number comes from the highest key, not the number of slots: after keys "1" and
    // "3" it is "4".
    highest = std::max(highest, ParseInteger(slots.CurrentKey()));
    // The walk goes on after a match, so every slot of the type gets the count.
    if (stock->grenade_type != grenade_type) continue;
    stock->count = LimitGrenades(stock->count + count);
    held = true;
  }
  if (!held) {
    ++hero->grenade_slot_count;
    GrenadeStock& stock = slots.FindOrAdd(std::to_string(highest + 1));
    stock.grenade_type = grenade_type;
    stock.count = LimitGrenades(count);
  }
  // Called for its side effect: a missing selected slot is created empty.
  SelectedGrenades(*hero);  // the selected slot stays selected
}

const GrenadeStock* SelectHeroGrenades() {
  Actor* hero = FindCarrier("");
  return hero ? &SelectedGrenades(*hero) : nullptr;
}

void TakeHeroGrenade() {
  if (Actor* hero = FindCarrier("")) --SelectedGrenades(*hero).count;
}
