// The fixture of the town window tests: the town fixture with every window picture made at the
// demo location's sizes, the digit sprites, the slot background, and helpers that set the mouse
// of a frame and read back what the frame drew.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/colour.h"
#include "model/defs/trade_items.h"
#include "model/dialogue.h"
#include "model/frame_loop.h"
#include "model/glyph_text.h"
#include "model/interface_assets.h"
#include "model/settings.h"
#include "platform/image.h"
#include "platform/media/sprites.h"
#include "town_fixture.h"

class TownWindowTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    InterfaceAssetsState& a = interface_assets;
    int64_t next = 500;
    auto picture = [&next](int64_t& handle, int width, int height) {
      handle = next++;
      sprite_create(handle, width, height);
    };
    picture(a.sprite_dialog_win_diary, 476, 296);
    picture(a.sprite_dialog_win_inventory, 310, 372);
    picture(a.sprite_dialog_win_inventory_light, 36, 18);
    picture(a.sprite_dialog_win_trade, kTradeHalf, 328);
    picture(a.sprite_dialog_win_trade_trader, kTradeHalf, 328);
    picture(a.sprite_dialog_win_trade_yesno, 300, 132);
    picture(a.sprite_dialog_win_trade_txt_buy, 60, 18);
    picture(a.sprite_dialog_win_trade_txt_sale, 60, 18);
    picture(a.sprite_dialog_win_trade_close, 18, 18);
    picture(a.sprite_dialog_win_ico_creds, 12, 12);
    picture(a.sprite_dialog_win_ico_capacity, 12, 12);
    picture(a.sprite_jeep_info_win, 300, 132);
    picture(a.sprite_jeep_condition, 100, 5);
    picture(a.sprite_jeep_energy, 100, 5);
    picture(a.sprite_jeep_capacity, 100, 5);
    picture(a.sprite_jeep_capacity_over, 100, 5);
    picture(a.sprite_jeep_txt_warning, 160, 12);
    for (int d = 0; d <= 9; ++d) {
      sprite_create(kDigitSprite + d, 7, 9);
      glyph_text.DigitSprites.FindOrAdd(std::to_string(d)) = kDigitSprite + d;
    }
    a.trade_slot_image = 60;
    image_create(a.trade_slot_image, 256, 52, 24);
    for (int k = 0; k < 4; ++k) image_create(kIconImage + k, 40, 40, 24);
    sprite_create(number_pools.trade_total_sprite, 258, 42);
    settings.screen_width = 1024;
    settings.screen_height = 768;
  }

  static constexpr int kTradeHalf = 286;
  static constexpr int64_t kDigitSprite = 700;
  static constexpr int64_t kIconImage = 80;

  // The input of the next frame.
  static void Mouse(double x, double y, int64_t button = 0, int64_t wheel = 0) {
    frame_loop.mouse_pos_x = static_cast<float>(x);
    frame_loop.mouse_pos_y = static_cast<float>(y);
    frame_loop.mouse_left_button = button;
    frame_loop.mouse_wheel_delta = wheel;
  }

  // A catalogue entry.
  static void Catalogue(const std::string& item, float price, const std::string& title,
                        const std::string& category, int64_t icon = 0) {
    TradeItem& entry = trade_items.TradeItems.FindOrAdd(item);
    entry.price = price;
    entry.title = title;
    entry.category = category;
    interface_assets.TradeItemIcons.FindOrAdd(item) = icon;
  }

  // One frame of a window's update with the mouse of the frame; the shared click delay is spent
  // first unless kept. Returns what the frame drew.
  static std::vector<SpriteDraw> WindowFrame(void (*update)(), double x, double y,
                                             int64_t button = 0, int64_t wheel = 0,
                                             bool keep_delay = false) {
    if (!keep_delay) dialogue.click_delay = 0;
    Mouse(x, y, button, wheel);
    TakeDraws();
    update();
    return TakeDraws();
  }

  // The sprite draws of the frame so far, then forgotten.
  static std::vector<SpriteDraw> TakeDraws() {
    std::vector<SpriteDraw> draws = screen_state().frame;
    screen_state().frame.clear();
    return draws;
  }
  static std::vector<SpriteDraw> DrawsOf(const std::vector<SpriteDraw>& draws, int64_t sprite) {
    std::vector<SpriteDraw> out;
    for (const SpriteDraw& d : draws)
      if (d.sprite == sprite) out.push_back(d);
    return out;
  }
  static bool Drew(const std::vector<SpriteDraw>& draws, int64_t sprite) {
    return !DrawsOf(draws, sprite).empty();
  }
  // The numbers drawn with the digit sprites, as "x,y,colour:number", a number being digits 7
  // pixels apart on one line.
  static Texts Numbers(const std::vector<SpriteDraw>& draws) {
    Texts out;
    int next_x = -1, y = -1;
    uint32_t colour = 0;
    std::string number;
    int start_x = 0;
    auto flush = [&] {
      if (!number.empty())
        out.push_back(std::to_string(start_x) + "," + std::to_string(y) + "," +
                      std::to_string(colour) + ":" + number);
      number.clear();
    };
    for (const SpriteDraw& d : draws) {
      if (d.sprite < kDigitSprite || d.sprite > kDigitSprite + 9) continue;
      if (d.x != next_x || d.y != y || d.colour != colour) {
        flush();
        start_x = d.x;
        y = d.y;
        colour = d.colour;
      }
      number += static_cast<char>('0' + (d.sprite - kDigitSprite));
      next_x = d.x + 7;
    }
    flush();
    return out;
  }
};
