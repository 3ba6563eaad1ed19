// The HUD's own values: whether it is shown, its vertical layout unit and the counters of its
// pulses, spinning prompt icons, damage noise, weapon panel, life-bar flash and cross-hair, kept
// from frame to frame and across scene loads. Also the corner of the technical overlay.
#pragma once

#include <cstdint>

struct HudState {
  int64_t hud_visible = 1;
  float hud_height = 0.0f;  // the vertical unit of HUD positions: the screen height in use
  int64_t life_bar_alpha = 0;
  int64_t heart_alpha = 0;
  float heart_size = 0.0f;
  int64_t heat_symbol_alpha = 0;
  float heat_symbol_size = 0.0f;
  int64_t talk_icon_alpha = 0;
  int64_t act_icon_angle = 0;
  int64_t carry_icon_angle_a = 0;
  int64_t carry_icon_angle_b = 0;
  int64_t carry_prompt_offset = 0;
  int64_t noise_frame_delay = 0;
  int64_t noise_frame = 0;
  int64_t weapon_panel_timer = 0;  // frames and transparency of the weapon panel
  int64_t weapon_panel_alpha = 0;
  int64_t repair_flash_timer = 0;  // frames the life bar blinks after a repair
  int64_t crosshair_timer = 0;     // frames the weapon cross-hair is shown
  // Starts inside the 60 ... 80 swing of the aimed-at cross-hair: from 0 the swing would turn back
  // and forth below 60 and hand the sprite draw a negative transparency.
  int64_t crosshair_alpha = 60;
  int64_t crosshair_alpha_step = 1;
  int64_t crosshair_tint = 0;
  float crosshair_y_shift = 0.0f;
  // Top-left corner of the technical overlay.
  int64_t tech_info_x = 20;
  int64_t tech_info_y = 140;
};
// Owner: ui/hud
inline HudState hud;
