#include "ui/pause_menu.h"

#include "model/settings.h"
#include "platform/input.h"

void OpenPauseMenu() {
  pause_menu.pause_menu_open = 1;
  pause_menu.menu_phase = 1;
  pause_menu.menu_page = 1;
  pause_menu.menu_alpha = 0;
  pause_menu.menu_pointer_delay = 15;
  mouse_set_position(static_cast<int>(settings.screen_width / 100 * 70),
                     static_cast<int>(settings.screen_height / 100 * 40));
}
