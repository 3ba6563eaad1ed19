// The battle cell and the living unit under the mouse, found by a pick ray from the main camera.
#pragma once

// Writes hovered_cell_x, hovered_cell_z, mouse_on_grid and hovered_unit; a ray that hits nothing
// leaves the hovered cell and unit as they were. The current element of BattleUnits is kept.
void PickCellUnderMouse();

// Forgets the hovered cell and unit (the battle is over).
void ClearBattlePointer();
