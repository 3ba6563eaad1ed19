// The battle grid: its size by the scene type, the grids the battle and the path search work on,
// and the conversion between cells and world positions. The grid is centred on the world origin:
// cell c (fractions allowed) lies at world (c - (half - 0.5)) x cell size x world scale.
#pragma once

#include <cstdint>

// Cells per side of a battle scene's grid: 8 in a small battle, 16 in a big one, 0 otherwise.
int64_t BattleGridSide(int64_t scene_type);
// The sizes and the two battle grids (all cells free) by the current scene type.
void SetBattleGridSizes();
// The path search's byte grid (all free) and its settings record path_grid.
void CreatePathGrid();
// Once a frame of a battle, from scratch: the scene's blocked cells, then the living droids on
// them, into BattleGrid, and every taken cell as blocked into the path search's grid.
void RefreshBattleGridOccupancy();

// Whether the cell lies on the battle grid.
bool IsBattleCell(int64_t cell_x, int64_t cell_z);
// A cell on the grid is free in BattleGrid from now until the next refresh: a destroyed unit
// leaves its cell at once. A cell off the grid is left alone.
void FreeBattleCell(int64_t cell_x, int64_t cell_z);
// World position of a cell coordinate, and the cell coordinate of a world position (the centre of
// cell c gives c + 0.5).
float CellToWorld(float cell);
float WorldToCell(float world);
