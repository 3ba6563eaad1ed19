/*
 * Shows the inventory window and keeps its filtered copy of the inventory. BuildInventoryList
 * copies the rows the current tab takes into InventoryView, numbers their slot pictures from 0 and
 * draws each slot once. UpdateInventoryWindow only places those pictures, so the rows shown
 * reflect the inventory as of the last build, on opening or on a tab click. The credits and cargo
 * load, though, are read live each frame. inventory_scroll picks which five rows of the view are
 * drawn.
 */
#include "town/inventory_window.h"

#include "model/data_model.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/inventory_window.h"
#include "model/town_windows.h"
#include "services/glyph_text.h"
#include "town/inventory.h"
#include "town/item_slots.h"
#include "town/window_frame.h"

namespace {

constexpr double kCornerX = 34.66;
constexpr double kCornerY = 28.65;
constexpr int64_t kShownRows = 5;
constexpr int64_t kRowHeight = 58;
constexpr int64_t kTabCount = 4;

// Tab 0 takes every row, tabs 1 to 3 filter on the category, and any other tab takes none.
bool IsOnTab(const InventoryEntry& row, int64_t tab) {
  switch (tab) {
    case 0:
      return true;
    case 1:
      return row.category == "goods";
    case 2:
      return row.category == "resource";
    case 3:
      return row.category == "quest";
    default:
      return false;
  }
}

// With scroll 2, view rows 2 to 6 are drawn at y + 38, y + 96 and so on, each 58 pixels lower.
void DrawRows(int64_t x, int64_t y) {
  const int64_t scroll = inventory_window.inventory_scroll;
  int64_t i = 0;
  List<InventoryEntry>& view = inventory_window.InventoryView;
  for (view.Reset(); InventoryEntry* row = view.Next(); ++i)
    if (i >= scroll && i < scroll + kShownRows)
      DrawPictureOpaque(row->slot_sprite, x + 27, y + 38 + kRowHeight * (i - scroll));
}

}  // namespace

void BuildInventoryList() {
  InventoryWindowState& w = inventory_window;
  // The view is emptied first, so repeated builds do not pile up rows.
  w.InventoryView.Clear();
  int64_t position = 0;
  List<InventoryEntry>& rows = inventory.Inventory;
  for (rows.Reset(); InventoryEntry* row = rows.Next();) {
    if (!IsOnTab(*row, w.inventory_tab)) continue;
    InventoryEntry& shown = w.InventoryView.Append();
    shown.item = row->item;
    shown.category = row->category;
    shown.count = row->count;
    shown.price = CatalogueItem(row->item).price;
    // Numbering restarts at 0 on each build, so the tabs reuse the same slot pictures.
    shown.slot_sprite = ItemSlotSprite(position++);
    DrawItemRowSlot(shown, shown.price);
  }
}

void OpenInventoryWindow() {
  inventory_window.inventory_tab = 0;
  town_windows.current_window = kTownWindowInventory;
  BuildInventoryList();
}

void UpdateInventoryWindow() {
  InventoryWindowState& w = inventory_window;
  const TownValues& town = town_values;
  const int64_t x = WindowCornerX(kCornerX);
  const int64_t y = WindowCornerY(kCornerY);
  // Recounted every frame; the load digits turn red once it is above the jeep capacity.
  const int64_t load = UpdateCargoLoad();
  const int64_t limit = ColumnScrollLimit(w.InventoryView.Size());

  const InterfaceAssetsState& a = interface_assets;
  DrawPicture(a.sprite_dialog_win_inventory, x, y);
  // The tab highlight moves 42 pixels per tab.
  DrawPicture(a.sprite_dialog_win_inventory_light, x + 42 * w.inventory_tab + 66, y + 343);
  DrawDigitSprites(town.credits, x + 108, y + 5, 255, kTownYellow);
  DrawDigitSprites(load, x + 190, y + 5, 255, load > town.jeep_capacity ? kTownRed : kTownYellow);
  DrawDigitSprites(town.jeep_capacity, x + 220, y + 5, 255, kTownGreen);
  DrawRows(x, y);

  // The wheel scrolls wherever the mouse is.
  w.inventory_scroll -= frame_loop.mouse_wheel_delta;
  // The upper clamp comes first, so a limit below 0 still leaves the scroll at 0.
  if (w.inventory_scroll > limit) w.inventory_scroll = limit;
  if (w.inventory_scroll < 0) w.inventory_scroll = 0;

  // No click delay: a held button on a tab rebuilds the list every frame.
  if (!IsLeftButtonDown()) return;
  // The hit boxes are 36 pixels wide at a 44-pixel spacing, so one press meets at most one tab.
  for (int64_t tab = 0; tab < kTabCount; ++tab) {
    if (IsMouseIn(x + 43 + 44 * tab, y + 342, 36, 13)) {
      w.inventory_tab = tab;
      BuildInventoryList();
    }
  }
  // The close box is the 20 x 20 square at the window's top-left corner.
  if (IsMouseIn(x, y, 20, 20)) CloseTownWindow();
}
