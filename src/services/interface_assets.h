// The interface assets: every 2-D picture, font, work sprite and preloaded sound the HUD, the
// menus, the editor, the screen effects, the town windows and the battle panel need, and the
// interface textures that actor models, shots and turret flashes copy. Loaded once at start, for
// the scene type of the first scene; later users find them through the handles kept here. A handle
// of -1 is "none": the picture is missing, or belongs to another scene type (sprite 0 is the menu
// logo).
#pragma once

#include <cstdint>

#include "model/interface_assets.h"

// The fonts LoadInterfaceAssets will load are opened ahead and the pictures it will load for the
// scene type read ahead (see ReadSpritesAhead): the start-up's step once the sprite folder and the
// scene type are known.
void InterfaceAssetsAhead();

// The start-up step, after the definition files and once the screen is open (the screen size and
// the scene type are final). Draws nothing; a missing file is logged by the cache that loads it
// and leaves its handle at -1.
void LoadInterfaceAssets();

// The cross-hair of the hero's weapon slot 1 to 4 becomes the current one; another slot keeps it.
void ShowWeaponCrosshair(int64_t slot);
