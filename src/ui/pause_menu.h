// The pause and options menu: opened by Escape over the running game, it shows the main page
// (continue, load game, options, exit) and the options page (sound and music volume, brightness,
// back). The world keeps running; the hero stands still while it is open.
#pragma once

#include "model/pause_menu.h"

// Opens the menu on its main page, fading in, and puts the mouse pointer at the menu's buttons.
void OpenPauseMenu();
// The "Brightness" camera effect takes its colour from brightness_level: level / 50 for red, green
// and blue. The game start and the options page apply it.
void ApplyBrightness();
// One of the 2D layers, once a frame while the menu is open: draws the menu, takes its clicks and
// writes the settings file in the frame in which it closes.
void UpdatePauseMenu();
