// The interface assets: pictures, fonts and interface textures of the HUD, menus, town windows
// and battle panel, loaded once at start for the scene type.
#pragma once

void LoadInterfaceAssets();
