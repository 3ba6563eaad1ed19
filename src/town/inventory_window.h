// The inventory window: what the hero carries in the town, one slot row per item with its icon,
// shown name, count, category and unit price, in four tabs (all, goods, resources, quest items),
// with the credits and the cargo load against the jeep's capacity.
#pragma once

// Rebuilds the rows of inventory_tab and their slot pictures.
void BuildInventoryList();
// Opens the window "inventory" on the tab of all items.
void OpenInventoryWindow();
// Each frame while the window "inventory" is open.
void UpdateInventoryWindow();
