// The pause and options menu: opened by Escape, it shows the main page (continue, load game,
// options, exit) and the options page (volumes and brightness).
#pragma once

#include "model/pause_menu.h"

// Opens the menu on its main page, fading in, and puts the mouse pointer at the menu's buttons.
void OpenPauseMenu();
