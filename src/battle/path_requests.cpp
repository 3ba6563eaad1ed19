/*
 * Runs FindGridPath searches on path_grid and copies their leading points into either the shared
 * TempPath preview or a unit's own path, capped by its action points left; CheckPathToCell only
 * counts the steps.
 */
#include "battle/path_requests.h"

#include <algorithm>
#include <vector>

#include "battle/NewFindPath/grid_path_search.h"
#include "core/data_file.h"
#include "model/battle_units.h"
#include "model/path_grid.h"
#include "model/path_requests.h"

namespace {

constexpr int64_t kTempPathCells = 6;

// The point's Y becomes the cell's second coordinate, z.
GridCell PointOf(const PathBuffer& walk, int64_t i) {
  return {static_cast<int32_t>(GetPathPointX(walk, i)),
          static_cast<int32_t>(GetPathPointY(walk, i))};
}

// The unit walks at most one cell per action point left, from its position rounded to a cell.
int64_t FillUnitPath(const std::string& unit, int64_t target_x, int64_t target_z, bool replace,
                     const char* caller) {
  BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u) return 0;
  // Starts from the unit's world position rounded half to even, unlike FindTempPath, which starts
  // from cell_x and cell_z.
  const PathBuffer walk = FindGridPath(RoundHalfEven(u->world_x), RoundHalfEven(u->world_z),
                                       target_x, target_z, path_grid, 0);
  // Negative counts from the search are treated as no walk.
  const int64_t count = std::max<int64_t>(GetPathPointCount(walk, caller), 0);
  path_requests.last_path_count = count;
  if (count == 0) return 0;
  // Example: 3 points left and a 10-point walk copy indices 0 to 2; 0 points left gives -1, so
  // nothing is appended yet 1 is returned.
  const int64_t last = std::min<int64_t>(u->action_points_left - 1, count - 1);
  if (replace) u->path.Clear();
  for (int64_t i = 0; i <= last; ++i) u->path.Append() = PointOf(walk, i);
  return 1;
}

}  // namespace

int64_t FindTempPath(const std::string& unit, int64_t target_x, int64_t target_z) {
  List<GridCell>& temp = path_requests.TempPath;
  temp.Clear();
  const BattleUnit& u = battle_units.BattleUnits.Read(unit);
  const PathBuffer walk = FindGridPath(u.cell_x, u.cell_z, target_x, target_z, path_grid, 0);
  // Unlike the unit requests, a count below 1 leaves last_path_count unchanged.
  const int64_t count = GetPathPointCount(walk, "FindTempPath");
  if (count < 1) return 0;
  path_requests.last_path_count = count;
  // kTempPathCells caps the preview: a 10-point walk keeps indices 0 to 5.
  const int64_t last = std::min(count - 1, kTempPathCells - 1);
  for (int64_t i = 0; i <= last; ++i) temp.Append() = PointOf(walk, i);
  return 0;
}

int64_t CheckPathToCell(int64_t start_x, int64_t start_z, int64_t target_x, int64_t target_z) {
  const PathBuffer walk = FindGridPath(start_x, start_z, target_x, target_z, path_grid, 0);
  path_requests.last_path_count = std::max<int64_t>(GetPathPointCount(walk, "CheckPathToCell"), 0);
  return path_requests.last_path_count;
}

int64_t CalcPathToTarget(const std::string& unit) {
  const BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u) return 0;
  return FillUnitPath(unit, u->dest_x, u->dest_z, false, "CalcPathToTarget");
}

int64_t CalcPathToCell(const std::string& unit, int64_t target_x, int64_t target_z) {
  return FillUnitPath(unit, target_x, target_z, true, "CalcPathToCell");
}
