// The hero's hands: the lamp (L on and off, M point light or searchlight), firing with the left
// mouse button, throwing or letting go of the carried object, grenades (G; with the right button
// held they go off on impact) and the quick slots (the weapon by number key or wheel, the repair
// kit or medkit, the shield and the battery).
#pragma once

#include "model/actors.h"

// Once per frame behind the world-control gate while the enhancement screen is closed, right
// after object activation: lamp, fire, throw and grenade.
void UpdateHeroActions();
// Once per frame behind the world-control gate, after the editor's keys.
void UpdateHeroActionKeys();

// The HUD's counts of the hero's repair boxes, shields and batteries, after its items changed.
void RefreshCarriedCounts();
// The HUD's count of the town's medkits, after the town inventory changed.
void RefreshMedkitCount();

// Shows the hero's lights of the lamp's mode while the lamp is on ("point": the point lights,
// "spot": the searchlights), hides them all while it is off.
void ShowHeroLamp(const Actor& hero);
