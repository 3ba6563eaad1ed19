// The HUD: the hero's status panels (life, gun heat, weapon, ammunition, grenades, compass, lamp,
// energy, artefacts, quick items), the weapon panel, the danger icons, the rising pick-up icons,
// the activation and carry prompts, the arrows at attackers, the screen messages, the damage
// overlay and the cross-hairs, drawn over the 3D picture in the scene types without a battle.
#pragma once

#include "model/hud.h"

// One of the 2D layers, once a frame. Draws nothing in the droid battles. Changes no game state
// except its own counters and the expiry of the messages, danger icons and rising icons it shows.
void DrawHud();
