// Mouse look: the mouse turns the view outside battles (in the race it only pitches, the keys
// steer the flyer), and in the battle scenes while the right button is held.
#pragma once

// Once per frame behind the world-control gate, in this order.
void UpdateMouseLook();
void UpdateBattleMouseLook();
