// The dungeon's search droid: W and S drive it, A and D strafe it, E and Q lift and drop it, and
// it glides on after the last key while the actor update slows it; Shift sprints, Caps Lock
// jumps, R cools the guns, F takes an object with the gravity catcher and I shows the droid's
// inventory.
#pragma once

// Once per frame in dungeon scenes, behind both control gates.
void UpdateDungeonControl();
