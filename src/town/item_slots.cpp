/*
 * Hands out picture numbers for list rows and draws each row into its picture. Positions inside
 * the fixed span map onto a contiguous range from item_list_sprite. Later positions take numbers
 * from TakeSpriteNumber once and keep them in ExtraSlotSprites in position order, so a position
 * always gets the same number. Drawing creates the sprite, then lays down the background, the
 * icon, three coloured text fields and the price line.
 */
#include "town/item_slots.h"

#include <charconv>

#include "core/colour.h"
#include "core/containers.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/interface_assets.h"
#include "model/item_slots.h"
#include "platform/draw2d.h"
#include "platform/screen.h"

namespace {

constexpr int kSlotWidth = 256;
constexpr int kSlotHeight = 52;

}  // namespace

int64_t ItemSlotSprite(int64_t position) {
  const NumberPools& pools = number_pools;
  // With item_list_sprite 100 and trade_total_sprite 110 there are 10 fixed positions, and
  // position 3 gets 103.
  const int64_t fixed = pools.trade_total_sprite - pools.item_list_sprite;
  if (position < fixed) return pools.item_list_sprite + position;
  List<int64_t>& extra = item_slots.ExtraSlotSprites;
  int64_t i = fixed;
  // Element k of ExtraSlotSprites belongs to position fixed + k.
  for (extra.Reset(); int64_t* number = extra.Next(); ++i)
    if (i == position) return *number;
  // Any positions skipped get numbers too: a first request for fixed + 3 takes four, keeping
  // element and position aligned.
  for (; i < position; ++i) extra.Append() = TakeSpriteNumber();
  return extra.Append() = TakeSpriteNumber();
}

void DrawTradeItemSlot(int64_t slot, int64_t icon, const std::string& line,
                       const std::string& price_line) {
  sprite_create(slot, kSlotWidth, kSlotHeight);
  // When drawing into the sprite cannot begin, the sprite stays created but empty.
  if (draw_begin_sprite(slot) != 1) return;
  draw_font(town_values.trade_font);
  draw_image(interface_assets.trade_slot_image, 0, 0);
  draw_image_scaled(icon, 6, 6, 40, 40);
  const std::string name = TextField(line, 1, " ");
  const std::string count = " " + TextField(line, 2, " ");
  const std::string category = "  " + TextField(line, 3, " ");
  draw_text(54, 6, name, PackColour(0, 180, 0));
  // Each field starts where the previous one ends, measured in the trade font set above, so the
  // font must be set before measuring.
  draw_text(54 + text_width(name), 6, count, PackColour(0, 140, 180));
  draw_text(54 + text_width(name + count), 6, category, PackColour(80, 150, 150));
  draw_text(62, 24, price_line, PackColour(180, 180, 0));
  draw_end();
}

void DrawItemRowSlot(const InventoryEntry& row, float unit_price) {
  const TradeItem& item = CatalogueItem(row.item);
  const std::string line =
      item.title + " " + std::to_string(row.count) + " (" + item.category + ")";
  DrawTradeItemSlot(row.slot_sprite, interface_assets.TradeItemIcons.Read(row.item), line,
                    PricePerUnitText(unit_price));
}

const TradeItem& CatalogueItem(const std::string& item) {
  return trade_items.TradeItems.Read(item);
}

std::string PricePerUnitText(float unit_price) {
  char text[64];
  // Fixed notation with one decimal: 7 gives "price per unit 7.0".
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, unit_price, std::chars_format::fixed, 1);
  return "price per unit " + std::string(text, end.ptr);
}
