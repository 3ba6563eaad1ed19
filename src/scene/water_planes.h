// Water planes: a generated grid mesh of a water-plane type whose vertices rise and fall in a sine
// wave, with its own material, hung on a node that places, scales and turns it. The frame
// advances each plane's phase and rewrites its mesh with one of the two grid builders.
#pragma once

#include <cstdint>
#include <string>

#include "model/water_planes.h"

// The largest grid the 16-bit triangle corners reach: (columns + 1) x (rows + 1) vertices.
inline constexpr int64_t kMaxWaveGridVertices = 65536;

// True when a grid of that many cells can be built: at least one column and one row, and no more
// vertices than the triangle corners can name.
bool IsWaveGridSize(int64_t columns, int64_t rows);

// Builds a plane of the type at x, y, z in data units. A material text with a "." is a texture
// (with the type's transparency at alpha), otherwise a script material; non-zero scroll speeds
// scroll it. A type that is not configured or has an impossible grid is logged and skipped.
void CreateWaterPlane(const std::string& type_name, float x, float y, float z,
                      const std::string& material_text, int64_t texture_repeat, float scale,
                      int64_t alpha, float scroll_u, float scroll_v);
// The scene teardown's part: the planes' records go (their engine objects go with the scene's
// number ranges).
void ClearWaterPlanes();

// The vertices and triangles of a grid of unit cells centred on the node, at the wave phase, into
// the mesh being built or updated (the caller opens and finishes it). A grid of an impossible
// size writes nothing.
void BuildWaveGrid(int64_t columns, int64_t rows, float phase, int64_t column_step,
                   int64_t row_step, float amplitude, int64_t texture_repeat);
// The same grid with every crest leaning along the columns by 0.7 x its height.
void BuildRollingWaveGrid(int64_t columns, int64_t rows, float phase, int64_t column_step,
                          int64_t row_step, float amplitude, int64_t texture_repeat);
