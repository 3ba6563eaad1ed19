/*
 * Runs the pause menu once a frame from the shared pause_menu state. UpdatePauseMenu fades the
 * logo in and then draws the rows of the current page, recording the row under the pointer. It
 * then draws the pointer after a short delay and acts on a click on the hovered row. Row
 * rectangles are given in menu units and placed from the menu logo's origin, scaled by ui_scale.
 * HandleClick reads the hover item that DrawRows wrote in the same frame, so drawing has to come
 * before the click. In the frame a click closes the menu, the settings are saved and a delay is
 * set on the battle panel's clicks.
 */
#include "ui/pause_menu.h"

#include <algorithm>
#include <optional>

#include "actors/hero_motion.h"
#include "actors/hero_weapons.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "defs/settings.h"
#include "model/battle_panel.h"
#include "model/environment.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/interface_assets.h"
#include "model/scene_settings.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "services/frame_input.h"
#include "services/sound_playback.h"
#include "ui/exit_request.h"
#include "ui/screen_effects.h"

namespace {

// Tint for the row under the pointer; every other row gets kRowTint, and the row's setting bar
// uses the same tint.
constexpr int64_t kHoverTint = PackColour(92, 39, 208);
constexpr int64_t kRowTint = PackColour(36, 132, 189);
// Any page above kMainPage gets five rows in DrawRows, but only kOptionsPage selects the options
// pictures and the setting bars.
constexpr int64_t kMainPage = 1;
constexpr int64_t kOptionsPage = 3;
// Row 5 is only hover-tested on pages above the main page, so this item can only be clicked there.
constexpr int64_t kBackItem = 5;
// Counted down by one each frame in UpdatePauseMenu; a click is only acted on once it is back at
// 0.
constexpr int64_t kClickCooldown = 13;
constexpr int64_t kSettingStep = 10;

// A rectangle in menu units: left and top from the menu origin, all four scaled by ui_scale.
struct MenuRect {
  float left, top, width, height;
};

// Indexed by row - 1; the fifth rectangle is reached only when the page shows five rows.
constexpr MenuRect kRows[] = {
    {371, 315, 272, 57}, {371, 388, 272, 57}, {371, 461, 272, 57},
    {371, 534, 272, 57}, {540, 634, 171, 57},  // back, options page only
};
// The trailing 0 keeps the array the same length as kRows; the main page stops at row 4, so it is
// never drawn.
constexpr int64_t kMainPictures[] = {kMenuContinueSprite, kMenuLoadGameSprite, kMenuOptionsSprite,
                                     kMenuExitSprite, 0};
// Row 4 of the options page has no picture but still takes the pointer and the click.
constexpr int64_t kOptionsPictures[] = {kMenuSoundSprite, kMenuMusicSprite, kMenuBrightnessSprite,
                                        0, kMenuBackSprite};
// The options rows' bars, and the tops of their minus and plus buttons.
constexpr float kBarLeft = 502;
// Indexed by row - 1 for rows 1 to 3 only, the rows that have a setting.
constexpr float kBarTops[] = {334, 407, 480};
constexpr float kButtonTops[] = {329, 402, 475};
constexpr float kMinusLeft = 475, kPlusLeft = 605, kButtonWidth = 24, kButtonHeight = 26;

float Scale() { return interface_assets.ui_scale; }
float OriginX() { return interface_assets.menu_logo_x; }
float OriginY() { return interface_assets.menu_logo_y; }

// Example: with origin (100, 50) and ui_scale 0.5, kRows[0] {371, 315, 272, 57} becomes {285.5,
// 207.5, 136, 28.5}.
MenuRect Placed(const MenuRect& r) {
  const float s = Scale();
  return {OriginX() + r.left * s, OriginY() + r.top * s, r.width * s, r.height * s};
}

// The test uses the rectangle as placed on screen, so hovering follows the logo's position and the
// UI scale.
bool PointerIn(const MenuRect& r) {
  const MenuRect p = Placed(r);
  return IsPointInRect(p.left, p.top, p.width, p.height, frame_loop.mouse_pos_x,
                       frame_loop.mouse_pos_y) == 1;
}

// The settings the options rows change, by row; rows 4 and 5 have none.
std::optional<SettingLevel> OptionSetting(int64_t row) {
  switch (row) {
    case 1:
      return SettingLevel::kSoundVolume;
    case 2:
      return SettingLevel::kMusicVolume;
    case 3:
      return SettingLevel::kBrightness;
    default:
      return std::nullopt;
  }
}

// The closing click must not fire the hero's weapon.
void CloseMenu() {
  pause_menu.pause_menu_open = 0;
  HoldHeroFire(20);
  TakeLeftClick();
}

void DrawRows() {
  PauseMenuState& m = pause_menu;
  // menu_alpha rises to at most 250 in UpdatePauseMenu; the clamp keeps whatever value it holds
  // inside the sprite alpha range.
  const int64_t alpha = std::clamp<int64_t>(m.menu_alpha, 0, 255);
  const bool options = m.menu_page == kOptionsPage;
  // Cleared before the loop, so a pointer over no row leaves 0 and HandleClick does nothing.
  m.menu_hover_item = 0;
  const int64_t rows = m.menu_page > kMainPage ? 5 : 4;
  for (int64_t row = 1; row <= rows; ++row) {
    const MenuRect& rect = kRows[row - 1];
    if (PointerIn(rect)) {
      m.menu_item_tint = kHoverTint;
      m.menu_hover_item = row;
    } else {
      m.menu_item_tint = kRowTint;
    }
    m.menu_item_sprite = options ? kOptionsPictures[row - 1] : kMainPictures[row - 1];
    const MenuRect at = Placed(rect);
    // A 0 picture skips only the drawing; the row above was still hover-tested and can still be
    // clicked.
    if (m.menu_item_sprite != 0)
      sprite_draw_tinted(m.menu_item_sprite, RoundToInt(at.left), RoundToInt(at.top),
                         static_cast<int>(alpha), m.menu_item_tint);
    const std::optional<SettingLevel> setting =
        options ? OptionSetting(row) : std::optional<SettingLevel>();
    if (!setting) continue;
    // The bar picture is clipped to the setting's current level as its width and 19 as its height,
    // so the visible length follows the level.
    sprite_set_clip(kMenuSettingBarSprite, 0, 0, static_cast<int>(ReadSettingLevel(*setting)), 19);
    sprite_draw_tinted(kMenuSettingBarSprite, RoundToInt(OriginX() + kBarLeft * Scale()),
                       RoundToInt(OriginY() + kBarTops[row - 1] * Scale()), static_cast<int>(alpha),
                       m.menu_item_tint);
  }
}

void DrawPointer() {
  PauseMenuState& m = pause_menu;
  // The delay falls by one a frame and stays at 0. OpenPauseMenu sets it to 15, so the first call
  // leaves 14 and the pointer first appears on the fifteenth call.
  m.menu_pointer_delay = std::max<int64_t>(0, m.menu_pointer_delay - 1);
  if (m.menu_pointer_delay == 0)
    sprite_draw(kMenuPointerSprite, RoundToInt(frame_loop.mouse_pos_x),
                RoundToInt(frame_loop.mouse_pos_y), 240);
}

// Minus and plus move a setting by 10 within 0 ... 100; elsewhere on the row nothing changes.
void StepSetting(int64_t row) {
  const std::optional<SettingLevel> setting = OptionSetting(row);
  if (!setting) return;
  // These button rectangles are in menu units and get placed by PointerIn just like the rows.
  const float top = kButtonTops[row - 1];
  if (PointerIn({kMinusLeft, top, kButtonWidth, kButtonHeight}))
    StepSettingLevel(*setting, -kSettingStep);
  else if (PointerIn({kPlusLeft, top, kButtonWidth, kButtonHeight}))
    StepSettingLevel(*setting, kSettingStep);
}

// The music, the ambient sound and the weather's sound play at the music volume.
void ApplyMusicVolumes() {
  // Each name that is empty is skipped, so only sounds that are set get the volume.
  for (const std::string* name : {&scene_settings.music_name, &scene_settings.ambient_sound_name,
                                  &environment.weather_state.sound})
    if (!name->empty()) ApplyMusicVolume(*name);
}

void ClickMainPage(int64_t item) {
  switch (item) {
    case 1:  // continue
      CloseMenu();
      break;
    case 2:  // load game: the hero restarts as after a death once the button is let go
      CloseMenu();
      RequestReleaseWait();
      StartFadeIn();
      break;
    case 3:  // options: the page fades in
      pause_menu.menu_page = kOptionsPage;
      pause_menu.menu_alpha = 0;
      break;
    case 4:  // exit
      pause_menu.pause_menu_open = 0;
      RequestLeave();
      break;
    default:
      break;
  }
}

void ClickOptionsPage(int64_t item) {
  if (item == kBackItem) {
    CloseMenu();
  } else {
    StepSetting(item);
    // Row 3 is the brightness row, so the camera effect is refreshed right after its level steps.
    if (item == 3) ApplyBrightness();
  }
  // Runs after every options-page click, including Back, so a volume step is heard at once.
  ApplyMusicVolumes();
}

// The button is tested as held: keeping it down repeats the action every 13 frames.
void HandleClick() {
  PauseMenuState& m = pause_menu;
  // Nothing happens while the button is up, no row is hovered or the cooldown is still running.
  if (frame_loop.mouse_left_button == 0 || m.menu_hover_item <= 0 || m.menu_click_cooldown != 0)
    return;
  PlayNamedSound("button_click", 0);
  m.menu_click_cooldown = kClickCooldown;
  if (m.menu_page == kOptionsPage)
    ClickOptionsPage(m.menu_hover_item);
  else
    ClickMainPage(m.menu_hover_item);
}

}  // namespace

// DeriveBrightnessColour fills settings.brightness_color first; its four components are then
// handed to the brightness effect's "ColorValue" parameter.
void ApplyBrightness() {
  DeriveBrightnessColour();
  const ColorValue& c = settings.brightness_color;
  CompositorEffectParameter(game_start.brightness_effect, 0, 0, "ColorValue", 7, c.red, c.green,
                            c.blue, c.alpha);
}

void OpenPauseMenu() {
  pause_menu.pause_menu_open = 1;
  pause_menu.menu_phase = 1;
  pause_menu.menu_page = kMainPage;
  pause_menu.menu_alpha = 0;
  pause_menu.menu_pointer_delay = 15;
  // Example: at 1920 by 1080 the pointer is placed at 1344, 432.
  mouse_set_position(static_cast<int>(settings.screen_width / 100 * 70),
                     static_cast<int>(settings.screen_height / 100 * 40));
}

void UpdatePauseMenu() {
  PauseMenuState& m = pause_menu;
  // The hero is stopped every frame for as long as the menu runs.
  StopHero();
  // The phase check skips the opening frame, because the phase only becomes 2 further down.
  if (frame_loop.escape_released == 1 && m.menu_phase == 2 && m.menu_page == kOptionsPage)
    CloseMenu();
  // Rises 10 a frame from the 0 set on opening or on a page change, reaching its 250 cap after 25
  // frames.
  m.menu_alpha = std::min<int64_t>(250, m.menu_alpha + 10);
  if (m.menu_click_cooldown > 0) --m.menu_click_cooldown;
  if (m.menu_phase == 1) m.menu_phase = 2;
  sprite_draw(kMenuLogoSprite, RoundToInt(OriginX()), RoundToInt(OriginY()),
              static_cast<int>(std::clamp<int64_t>(m.menu_alpha, 0, 255)));
  DrawRows();
  DrawPointer();
  HandleClick();
  // Checked after HandleClick, so a click that closed the menu this frame saves the settings in
  // the same frame.
  if (m.pause_menu_open == 0) {
    SaveSettings();
    battle_panel.click_delay = 16;
  }
}
