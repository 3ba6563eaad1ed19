// The hero's hands: the lamp and its mode, the counts of the quick items the HUD shows, the delay
// between grenades and the quick slots. The fire button's rest, the weapons and the carried object
// are the actors'; the cross-hair and weapon-panel timers are the HUD's.
#pragma once

#include <cstdint>
#include <string>

struct HeroActionsState {
  // The lamp: on or off, and "point" (the point lights) or "spot" (the searchlights).
  int64_t lamp_on = 1;
  std::string hero_light_mode = "point";
  // Counts of the hero's "repair box", "shield" and "battery" items and the town's medkits.
  int64_t repair_box_count = 0;
  int64_t shield_count = 0;
  int64_t battery_count = 0;
  int64_t medkit_count = 0;
  int64_t grenade_throw_delay = 0;  // frames before the next grenade
  // The quick slots: the wheel steps the weapon at most once in wheel_cooldown frames.
  int64_t wheel_cooldown = 0;
  int64_t wheel_weapon_choice = 0;  // slot chosen by the wheel this frame, 0 none
  std::string quick_key;            // key of NumberKeyActions chosen this frame, empty none
};
// Owner: game/hero_actions
inline HeroActionsState hero_actions;
