// The buttons of the droid-battle command panel: which one the pointer is over, and what a click on
// each does to the battle (control modes, skipping or automating a turn, the slide of the centre
// panel and the unit columns, the options and their switches, the retreat and the leave).
#pragma once

#include <cstdint>

// The button numbers, the values of battle_panel_hovered.
inline constexpr int64_t kButtonAutoBattle = 1;
inline constexpr int64_t kButtonSkipTurn = 2;
inline constexpr int64_t kButtonAutoTurn = 3;
inline constexpr int64_t kButtonCentrePanel = 4;
inline constexpr int64_t kButtonUnitColumns = 5;
inline constexpr int64_t kButtonLeave = 6;
inline constexpr int64_t kButtonMarkers = 7;
inline constexpr int64_t kButtonTitles = 8;
inline constexpr int64_t kButtonDamage = 9;
inline constexpr int64_t kButtonTips = 10;
inline constexpr int64_t kButtonOptions = 11;
inline constexpr int64_t kButtonRetreat = 12;

// The panel's layout is made for 1024 x 768 and scaled by the screen size.
struct PanelScale {
  float sx;
  float sy;
};
PanelScale CurrentPanelScale();

// Where the pointer is (field, bottom bar or options pop-up), the pop-up's closing countdown and
// the button under the pointer.
void FindHoveredPanelButton(const PanelScale& scale);
// The hovered button's command, when the left button is held and the click delay is over.
void TakePanelClick();
// After a click on the panel or the battle field, neither takes another for a few frames. A
// longer hold the pause menu set since the field's click stays.
void HoldBattleClicks();
void HoldClicksAfterFieldClick();
void RunPanelCommand(int64_t button);

// The seven buttons of the bottom bar, each as hovered or not.
void DrawPanelBarButtons(const PanelScale& scale);
