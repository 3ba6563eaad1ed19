// The droid-battle command panel over the 3D view of a battle, once a frame: the buttons and the
// options pop-up, the status displays, the commander's readiness gauge, the time left of the
// player's turn, the skill list and the battle's mouse cursor.
#pragma once

void UpdateBattleCommandPanel();
// The battle's teardown: the next battle's panel starts as at program start, with empty unit
// columns, no result window and no leave or retreat pending.
void ClearBattlePanel();
