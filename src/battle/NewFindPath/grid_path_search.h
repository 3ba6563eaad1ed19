// The grid path search: a shortest walk between two cells of a byte grid, by A* over a binary-heap
// open list, with an optional straight first try, diagonal steps, step weights and extra obstacles.
// It knows nothing of battles; the path requests hand it path_grid.
#pragma once

#include <cstdint>

#include "battle/NewFindPath/path_buffer.h"
#include "core/containers.h"
#include "model/path_grid.h"

// The value of cell (x, y) for passability: the grid's byte, or the obstacle grid's byte where the
// grid holds 0, XOR 1 when invert is set; 0 when neither grid is given. A cell outside a grid's
// own size reads 0 from that grid.
int8_t GetPathCell(const Array2D<uint8_t>* grid, int64_t x, int64_t y,
                   const Array2D<uint8_t>* obstacle_grid, int8_t invert);

// The straight walk from one cell toward another, one cell on x per step and on y when x did not
// move or diagonal is 1. It stops only at a cell whose value is exactly 1 (no inversion), which
// gives no path. The from cell is stored first; the to cell is neither tested nor stored.
PathBuffer FindStraightPath(int64_t from_x, int64_t from_y, int64_t to_x, int64_t to_y,
                            const Array2D<uint8_t>* grid, int64_t diagonal,
                            const Array2D<uint8_t>* obstacle_grid);

// A shortest walk from start to target under the settings, or no path (start equal to target, an
// empty or too small grid, a cell off the grid, or no walk at all). A skipped record above 0
// replaces the settings' skip_obstacle.
PathBuffer FindGridPath(int64_t start_x, int64_t start_y, int64_t target_x, int64_t target_y,
                        const PathSearchSettings& settings, int32_t skipped_record);
