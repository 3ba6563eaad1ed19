#include "game/pending_updaters.h"

#include "core/data_file.h"
#include "model/battle_panel.h"
#include "model/battle_turn.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "model/pause_menu.h"
#include "model/screen_effects.h"
#include "platform/screen.h"

// Filled by their subsystems: until then each does nothing at its place in the frame.

// Until the command panel lands it only counts the click delay down, so that the battle field
// takes more than one click, and draws the battle's mouse cursor.
void UpdateBattleCommandPanel() {
  if (hero_values.hud_visible != 1 || screen_effects.clip_playing != 0) return;
  if (battle_panel.click_delay > 0) --battle_panel.click_delay;
  if (pause_menu.pause_menu_open == 0)
    sprite_draw(battle_turn.battle_cursor_sprite, RoundToInt(frame_loop.mouse_pos_x),
                RoundToInt(frame_loop.mouse_pos_y), 200);
}
