// The hero's hands: the lamp keys, firing, throwing the carried object, grenades and the quick
// slots.
#pragma once

#include <cstdint>
#include <string>

struct HeroActionsState {
  int64_t crosshair_timer = 0;     // frames the HUD shows the weapon cross-hair
  int64_t fire_delay = 0;          // frames before the fire button acts again
  int64_t weapon_panel_timer = 0;  // frames and transparency of the HUD weapon panel
  int64_t weapon_panel_alpha = 0;
  int64_t repair_flash_timer = 0;  // frames the life bar blinks after a repair
  // Counts of the hero's "repair box", "shield" and "battery" items and the town's medkits.
  int64_t repair_box_count = 0;
  int64_t shield_count = 0;
  int64_t battery_count = 0;
  int64_t medkit_count = 0;
  // The current throw or release of the carried object: its impulse factor and direction.
  float carry_release_impulse = 0.0f;
  float throw_dir_x = 0.0f;
  float throw_dir_y = 0.0f;
  float throw_dir_z = 0.0f;
  int64_t grenade_throw_delay = 0;  // frames before the next grenade
  // The quick slots: the wheel steps the weapon at most once in wheel_cooldown frames.
  int64_t wheel_cooldown = 0;
  int64_t wheel_weapon_choice = 0;  // slot chosen by the wheel this frame, 0 none
  std::string quick_key;            // key of NumberKeyActions chosen this frame, empty none
};
// Owner: game/hero_actions
inline HeroActionsState hero_actions;
