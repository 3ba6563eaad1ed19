// The HUD: the hero's status panels (life, gun heat, weapon, ammunition, grenades, compass, lamp,
// energy, artefacts, quick items), the weapon panel, the danger icons, the rising pick-up icons,
// the activation and carry prompts, the arrows at attackers, the screen messages, the damage
// overlay and the cross-hairs, drawn over the 3D picture in the scene types without a battle.
#pragma once

#include "model/hud.h"

// One of the 2D layers, once a frame. Draws nothing in the droid battles. Changes no game state
// except its own counters and the expiry of the messages, danger icons and rising icons it shows.
void DrawHud();

// Shown (1) or hidden (0) by the HUD keys; the battle panel follows it too.
void ShowHud(int64_t visible);
// The weapon cross-hair shows for the next 150 frames: the hero fired, changed weapons or aims
// at a turret.
void ShowCrosshair();
// The weapon panel shows for 120 frames, fading over its last 30.
void ShowWeaponPanel();
// The life bar blinks for 20 frames after a repair.
void FlashLifeBar();
