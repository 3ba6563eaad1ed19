/*
 * Saving a game calls SaveSettings, so the settings are stored along with it.
 */
#include "frame/saved_game.h"

#include "frame/settings.h"

void SaveGame() { SaveSettings(); }
