/*
 * Empties an activated container. Each entry is a string whose field 1 is the object type and
 * whose count ContainerEntryCount reads. TakeFromContainer sends each entry through the item rules
 * with a screen message and a rising icon, then refreshes the carried counts.
 * TakeIntoTownInventory adds each entry to the town inventory under its inventory name.
 */
#include "game/activation_containers.h"

#include <string>

#include "core/data_file.h"
#include "game/activation_pickups.h"
#include "game/hero_actions.h"
#include "model/defs/object_types.h"
#include "services/screen_messages.h"
#include "services/sound_playback.h"
#include "town/inventory.h"
#include "world/active_objects.h"

void TakeFromContainer(ActiveObject& target, const ActType& act, int64_t with_sound) {
  if (target.container.Empty()) return;
  if (with_sound == 1) PlayNamedSound(act.sound_on, 0);
  for (const std::string& entry : target.container) {
    const std::string type = Field(entry, 1);
    const int64_t count = ContainerEntryCount(entry);
    AddScreenMessage(
        "Added to Inventory :",
        object_types.ObjectTypes.Read(type).inventory_name + ", " + std::to_string(count), -1, -1);
    RaiseItemIcon(type);
    ApplyItemRules(type, count);
  }
  // The container is emptied only after the loop has finished walking target.container.
  EmptyActiveObjectContainer(target.name, false);
  RefreshCarriedCounts();
}

void TakeIntoTownInventory(ActiveObject& target, const ActType& act) {
  PlayNamedSound(act.sound_on, 0);
  for (const std::string& entry : target.container) {
    const std::string type = Field(entry, 1);
    RaiseItemIcon(type);
    ChangeInventoryItem(object_types.ObjectTypes.Read(type).inventory_name,
                        ContainerEntryCount(entry));
  }
  EmptyActiveObjectContainer(target.name, true);
}
