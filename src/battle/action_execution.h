// The execution of the acting unit's chosen action, one step a frame: turning toward the next
// cell, walking cell by cell along its path, stopping to aim and queue its shots once the target
// is in range and in the line of fire, turning in place, or applying a commander skill; with the
// looping sounds of walking and turning and the markers of its path and target.
#pragma once

// Acts on the unit of turn_unit and leaves its action_step in turn_action_step (0: the action is
// over).
void ExecuteBattleUnitAction();

// Forgets the action under way (the battle is over).
void ClearBattleAction();
