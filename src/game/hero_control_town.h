// The town's walker: W and S walk, A and D step aside, Ctrl crouches, Shift sprints, Caps Lock
// jumps, R cools the guns and F takes an object with the gravity catcher; a camera hero also
// rises and sinks with E and Q.
#pragma once

// Once per frame in town scenes, behind both control gates.
void UpdateTownControl();
