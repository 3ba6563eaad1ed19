// The droid-battle status displays: the unit tooltip with its figures and skills, the unit
// columns with their bars, hit marks and fading rows, and the centre panel's turn order, all of
// it above the bottom bar drawn over it.
#include "ui/battle_status.h"

#include <algorithm>

#include "battle_panel_fixture.h"
#include "core/colour.h"
#include "model/battle_panel.h"
#include "model/battle_pointer.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/commander_skills.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "model/turn_order.h"

namespace {

constexpr int64_t kCyan = PackColour(0, 160, 180), kRed = PackColour(255, 0, 0);

class StatusTest : public BattlePanelTest {
 protected:
  void SetUp() override {
    BattlePanelTest::SetUp();
    LoadBattle("battle_small.scn", kSmallLaunch);
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); const BattleUnit* u = units.Next();) {
      if (u->droid_type == kCommanderType) continue;
      (u->team == 1 ? own_ : enemy_) = units.CurrentKey();
    }
    ASSERT_FALSE(own_.empty());
    ASSERT_FALSE(enemy_.empty());
  }

  // What one step draws, made the last frame for the readers.
  template <class Step>
  static void Draw(Step step) {
    screen_state().frame.clear();
    step();
    screen_flip();
  }

  // The colours of the glyphs drawn at y.
  static std::vector<uint32_t> ColoursAt(int y, int from_x) {
    std::vector<uint32_t> colours;
    for (const SpriteDraw& d : screen_state().last_frame)
      if (d.y == y && d.x >= from_x && d.mode == SpriteDrawMode::kTinted)
        colours.push_back(d.colour);
    return colours;
  }

  static BattleUnit& Unit(const std::string& key) {
    return battle_units.BattleUnits.FindOrAdd(key);
  }

  std::string own_, enemy_;
};

TEST_F(StatusTest, TheTooltipShowsTheHoveredDroidsFiguresAndSkillsAfterItsDelay) {
  BattleUnit& u = Unit(own_);
  weapon_types.GunTypes.FindOrAdd(u.weapons[0].gun).damage = 2.5f;
  weapon_types.GunTypes.FindOrAdd(u.weapons[0].gun).accuracy = 70;
  weapon_types.GunTypes.FindOrAdd(u.weapons[0].gun).crit_chance = 5;
  weapon_types.AmmoTypes.FindOrAdd(u.ammo).add_damage = 0.5f;
  u.defence = 2.0f;
  u.life = 7.4f;
  u.buffs.FindOrAdd("attack") = {"2ap", 10.0f, 100, 0};
  u.buffs.FindOrAdd("shield") = {"4dm", -20.0f, 100, 0};
  u.buffs.FindOrAdd("recovery") = {"5rpr", 0.0f, 0, 0};  // over: not listed
  battle_pointer.hovered_unit = own_;
  battle_pointer.mouse_on_grid = 1;
  frame_loop.mouse_pos_x = 300;
  frame_loop.mouse_pos_y = 300;
  const InterfaceAssetsState& a = interface_assets;

  battle_panel.unit_tip_delay = engine_config.cdrd_show_tip_delay;
  for (int64_t i = 0; i < engine_config.cdrd_show_tip_delay; ++i) {
    Draw(DrawUnitTooltip);
    ASSERT_FALSE(Drawn(a.sprite_btl_cdrd_tip_1)) << i;
  }
  Draw(DrawUnitTooltip);
  const int x = 332, y = 264;
  EXPECT_EQ(PlaceOf(a.sprite_btl_cdrd_tip_1), std::make_pair(x, y));
  EXPECT_EQ(TextAt(y + 3, x), "light raider");
  EXPECT_EQ(TextAt(y + 18, x), "num : 7 / 10");
  EXPECT_EQ(TextAt(y + 30, x), "attack : 33.0");
  EXPECT_EQ(ColoursAt(y + 30, x).front(), static_cast<uint32_t>(kCyan));
  EXPECT_EQ(TextAt(y + 42, x), "defence : 16.0");
  EXPECT_EQ(ColoursAt(y + 42, x).front(), static_cast<uint32_t>(kRed));
  EXPECT_EQ(TextAt(y + 54, x), "accuracy : 70");
  EXPECT_EQ(TextAt(y + 66, x), "crt. chance : 5%");
  // The two skills at work, in map order, the last with the closing connector.
  std::vector<std::string> lines;
  for (int i = 1; i <= 3; ++i) lines.push_back(TextAt(y + 14 * i + 108, x));
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"", "attack plus 20%", "defence minus -20%"}));
  EXPECT_EQ(DrawsOf(a.sprite_btl_cdrd_tip_bot_mid).size(), 1u);
  EXPECT_EQ(PlaceOf(a.sprite_btl_cdrd_tip_bot_fin), std::make_pair(x, y + 28 + 106));

  // Near the screen's edge the box stays on screen; over the enemy its own background.
  frame_loop.mouse_pos_x = 1010;
  battle_pointer.hovered_unit = enemy_;
  Draw(DrawUnitTooltip);
  EXPECT_EQ(PlaceOf(a.sprite_btl_cdrd_tip_2).first, 1024 - 14 - 180);

  // No tip over a commander, with the tips switched off, off the grid or after the battle.
  auto no_tip = [&](const char* why) {
    Draw(DrawUnitTooltip);
    EXPECT_FALSE(Drawn(a.sprite_btl_cdrd_tip_2)) << why;
    EXPECT_EQ(battle_panel.unit_tip_delay, engine_config.cdrd_show_tip_delay) << why;
  };
  battle_pointer.hovered_unit = battle_field.commander_unit;
  no_tip("commander");
  battle_pointer.hovered_unit = enemy_;
  battle_values.show_unit_tips = 0;
  no_tip("switched off");
  battle_values.show_unit_tips = 1;
  battle_pointer.mouse_on_grid = 0;
  no_tip("off the grid");
  battle_pointer.mouse_on_grid = 1;
  battle_values.battle_over = 1;
  no_tip("battle over");
}

TEST_F(StatusTest, UnitRowsShowBarsAndHitsAndADestroyedUnitsRowFadesOut) {
  const InterfaceAssetsState& a = interface_assets;
  BattleUnit& own = Unit(own_);
  BattleUnit& enemy = Unit(enemy_);
  ASSERT_EQ(own.life_max, 10);  // below 100: the bars must not divide by a whole-number 0
  own.life = 5.0f;
  own.shield_time = 900;
  own.shield_value = 900;
  own.hit_flash = 1;
  own.emi_stun = 10;
  battle_turn.turn_unit = own_;
  battle_panel.turn_gear_angle = 358;
  Draw(DrawUnitColumns);
  // A row for each droid: the player's on the left, the enemy's on the right.
  EXPECT_EQ(DrawsOf(a.sprite_btl_ui_info_pan_pan1).size(), 2u);
  const RosterPanelRow& row = *battle_panel.Team1RosterPanel.First();
  ASSERT_EQ(row.unit, own_);
  const int x = 9, y = 35;
  EXPECT_EQ(DrawsOf(a.sprite_btl_ui_info_pan_life1).front().clip.width, 25);
  EXPECT_EQ(PlaceOf(a.sprite_btl_ui_info_pan_life1), std::make_pair(x + 72, y + 23));
  EXPECT_EQ(DrawsOf(a.sprite_btl_ui_info_pan_shield).front().clip.width, 49);
  EXPECT_EQ(PlaceOf(a.sprite_btl_ui_info_pan_electro), std::make_pair(x + 87, y + 5));
  EXPECT_EQ(PlaceOf(a.sprite_btl_ui_info_pan_splash), std::make_pair(x + 5, y + 4));
  EXPECT_EQ(own.hit_flash, 0);
  EXPECT_EQ(row.highlight, 29);
  // The acting unit's gear turns and wraps; the others' stand, half as visible.
  const std::vector<SpriteDraw> gears = DrawsOf(a.sprite_btl_ui_info_pan_gear);
  ASSERT_EQ(gears.size(), 2u);
  EXPECT_EQ(gears[0].angle, 360.0f);
  EXPECT_EQ(gears[0].alpha, 200);
  EXPECT_EQ(gears[1].angle, 0.0f);
  EXPECT_EQ(gears[1].alpha, 100);
  // The enemy's row on the right, with its own life bar.
  EXPECT_EQ(PlaceOf(a.sprite_btl_ui_info_pan_life2),
            std::make_pair(static_cast<int>(battle_panel.unit_panel_right_x) + 72, y + 23));
  EXPECT_EQ(DrawsOf(a.sprite_btl_ui_info_pan_life2).front().clip.width, 50);

  // A hit within the splash restarts it.
  for (int i = 0; i < 10; ++i) Draw(DrawUnitColumns);
  own.hit_flash = 1;
  Draw(DrawUnitColumns);
  EXPECT_EQ(battle_panel.Team1RosterPanel.First()->highlight, 29);

  // Destroyed: the dead background, no bars or gear, fading 2 a frame until the row goes.
  own.life = 0.5f;
  Draw(DrawUnitColumns);
  EXPECT_EQ(PlaceOf(a.sprite_btl_ui_info_pan_pan0), std::make_pair(x, y));
  EXPECT_EQ(DrawsOf(a.sprite_btl_ui_info_pan_pan0).front().alpha, 198);
  EXPECT_FALSE(Drawn(a.sprite_btl_ui_info_pan_life1));
  EXPECT_FALSE(Drawn(a.sprite_btl_ui_info_pan_shield));
  EXPECT_EQ(DrawsOf(a.sprite_btl_ui_info_pan_gear).size(), 1u);
  EXPECT_TRUE(Drawn(a.sprite_btl_ui_info_pan_life2));
  for (int i = 0; i < 98; ++i) Draw(DrawUnitColumns);
  EXPECT_EQ(battle_panel.Team1RosterPanel.Size(), 1);
  Draw(DrawUnitColumns);
  EXPECT_TRUE(battle_panel.Team1RosterPanel.Empty());
  EXPECT_EQ(battle_panel.Team2RosterPanel.Size(), 1);
  (void)enemy;
}

TEST_F(StatusTest, TheCentrePanelListsTheTurnOrderFromTheActingUnitWrappingRound) {
  const InterfaceAssetsState& a = interface_assets;
  auto names = [&] {
    std::vector<std::string> shown;
    const int64_t bx = a.btl_center_panel_x + 108, by = a.btl_center_panel_shown_y + 11;
    for (int i = 0; i < 5; ++i) {
      const std::string name =
          TextAt(static_cast<int>(by + 14 * i + 18), static_cast<int>(bx + 60));
      if (!name.empty()) shown.push_back(name);
    }
    return shown;
  };
  auto name_of = [](const TurnOrderEntry& e) {
    std::string name =
        combat_droid_types.CombatDroidTypes
            .Read(battle_units.BattleUnits.Read(std::to_string(e.unit_number)).droid_type)
            .name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
  };
  // Three entries: all three, from the acting one.
  std::vector<TurnOrderEntry> order = Items(turn_order.TurnOrder);
  ASSERT_EQ(order.size(), 3u);
  battle_turn.turn_unit = own_;
  turn_order.turn_index = 2;
  Draw(DrawCentreInfoPanel);
  EXPECT_EQ(names(),
            (std::vector<std::string>{name_of(order[2]), name_of(order[0]), name_of(order[1])}));
  // The acting unit's life by the base point.
  const int bx = static_cast<int>(a.btl_center_panel_x + 108);
  const int by = static_cast<int>(a.btl_center_panel_shown_y + 11);
  EXPECT_EQ(TextAt(by + 1, bx - 2, bx + 20), "10");

  // The built-in battle: twelve entries, four shown, wrapping past the end.
  LoadBattle("battle_small.scn", "Loc;Ground;10,10,10,10,10,1;10,10,10,10,10,1;;;x;1");
  order = Items(turn_order.TurnOrder);
  ASSERT_EQ(order.size(), 12u);
  turn_order.turn_index = 10;
  battle_turn.turn_unit = std::to_string(order[10].unit_number);
  Draw(DrawCentreInfoPanel);
  EXPECT_EQ(names(), (std::vector<std::string>{name_of(order[10]), name_of(order[11]),
                                               name_of(order[0]), name_of(order[1])}));
  int arrows = 0;
  for (int i : {10, 11, 0, 1})
    arrows += battle_units.BattleUnits.Read(std::to_string(order[i].unit_number)).team == 1;
  EXPECT_EQ(static_cast<int>(DrawsOf(a.sprite_btl_center_info_arrow).size()), arrows);
}

// Played through the frame loop on the demo's pictures, the centre panel's figures, its bottom row
// (action points, critical chance, accuracy), the control mode and the fourth name of the turn
// order all stand above the bottom bar, which is drawn over them.
TEST_F(StatusTest, TheCentrePanelShowsEveryRowAboveTheBottomBar) {
  LoadBattle("battle_small.scn", "Loc;Ground;10,10,10,10,10,1;10,10,10,10,10,1;;;x;1");
  Rest(2);
  const InterfaceAssetsState& a = interface_assets;
  const std::vector<SpriteDraw>& frame = screen_state().last_frame;
  const auto bar = std::find_if(frame.begin(), frame.end(), [&](const SpriteDraw& d) {
    return d.sprite == a.sprite_btl_intro_panel;
  });
  ASSERT_NE(bar, frame.end());
  const int bar_top = 720;  // of 768
  const int top = static_cast<int>(a.btl_center_panel_shown_y);
  int drawn = 0, lowest = 0;
  for (auto d = frame.begin(); d != bar; ++d) {
    if (d->y < top || d->sprite == a.sprite_btl_center_info_pan) continue;
    ++drawn;
    lowest = std::max(lowest, d->y + d->height);
  }
  const int by = top + 11;
  EXPECT_FALSE(TextAt(by + 78).empty()) << "the bottom row";
  EXPECT_FALSE(TextAt(by + 14 * 3 + 18).empty()) << "the fourth name";
  EXPECT_TRUE(Drawn(a.sprite_btl_center_info_mode2));
  EXPECT_GT(drawn, 20);
  EXPECT_LE(lowest, bar_top);
}

}  // namespace
