// The player's choice for a unit of the player's side: the selection frame over the unit, the
// preview of the walk toward the cell under the mouse (green arrows within the points left, red
// beyond), the attack frame over an enemy under the mouse, and the orders a click gives: attack,
// move, turn in place (with Alt) or, for a commander, the skill chosen on the command panel.
#pragma once

// Once a frame while the player chooses; an order moves the turn on to its execution.
void ChooseBattleUnitActionManually();
