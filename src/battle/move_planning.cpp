/*
 * Plans a computer droid's move by rating every living unit in battle_choice.BattleUnitsSnapshot,
 * walking toward a free cell beside the best-scored one seen or heard whose cell is reachable, and
 * otherwise following the unit's move_mode. Results are written into the BattleUnit in place. The
 * cell pickers collect candidate cells and take one at a random index, leaving their outputs
 * untouched when none qualify.
 */
#include "battle/move_planning.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/battle_grid.h"
#include "battle/battle_units.h"
#include "battle/path_requests.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/battle_choice.h"
#include "model/battle_field.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace {

constexpr int8_t kStepWalk = 1;
constexpr int8_t kStepTurnInPlace = 5;
// The sight ray starts this far toward the enemy, outside the planner's own body.
constexpr float kClearOwnBody = 14.0f;

// One enemy as the planner rates it.
struct TargetCandidate {
  int64_t unit_number;
  int64_t cell_x;
  int64_t cell_z;
  std::string droid_type;
  int64_t distance;  // in cells, rounded
  int8_t heard;
  int8_t seen;
  int64_t life_percent;
  // Sum of bonuses; higher scores are tried first by Approach.
  int64_t score;
};

using Cells = std::vector<std::pair<int64_t, int64_t>>;

// A cell is free when it lies on the battle field and its grid entry is 0.
bool FreeCell(int64_t x, int64_t z) {
  return IsBattleCell(x, z) && battle_grid.BattleGrid(x, z) == 0;
}

// An empty list leaves the results untouched, so the callers preset them to -1 to detect that no
// cell was found.
void PickCell(const Cells& cells, int64_t& result_x, int64_t& result_z) {
  if (cells.empty()) return;
  const auto& [x, z] =
      cells[static_cast<size_t>(rand_upto(static_cast<int64_t>(cells.size()) - 1))];
  result_x = x;
  result_z = z;
}

// Whether the ray from the middle of the planner's body reaches the enemy's body or top, or
// nothing in between.
bool Sees(const BattleUnit& u, const BattleUnit& enemy) {
  // Ray heights are half of each body height, not offset by the entities' Y.
  float sx = EntityX(u.base_entity), sy = u.height / 2.0f, sz = EntityZ(u.base_entity);
  const float ex = EntityX(enemy.base_entity), ey = enemy.height / 2.0f,
              ez = EntityZ(enemy.base_entity);
  MoveToward3D(sx, sy, sz, ex, ey, ez, kClearOwnBody);
  const int64_t hit = RayCollide(sx, sy, sz, ex, ey, ez);
  // The top is matched only when the enemy has one (top_entity above 0).
  return hit == -1 || hit == enemy.base_entity || (enemy.top_entity > 0 && hit == enemy.top_entity);
}

std::vector<TargetCandidate> RateEnemies(const BattleUnit& u) {
  const CombatDroidType& type = combat_droid_types.CombatDroidTypes.Read(u.droid_type);
  std::vector<TargetCandidate> candidates;
  Map<BattleUnit>& snapshot = battle_choice.BattleUnitsSnapshot;
  for (snapshot.Reset(); const BattleUnit* e = snapshot.Next();) {
    if (e->life < 1.0f) continue;
    TargetCandidate c{e->unit_number, e->cell_x, e->cell_z, e->droid_type, 0, 0, 0, 0, 0};
    const double dx = static_cast<double>(e->cell_x - u.cell_x);
    const double dz = static_cast<double>(e->cell_z - u.cell_z);
    // Straight-line distance in cells, rounded half to even: offsets 3 and 4 give 5, offsets 1 and
    // 1 give 1.414 and so 1.
    c.distance = RoundHalfEven(std::sqrt(dx * dx + dz * dz));
    c.life_percent = RoundHalfEven(BattleUnitLifePercent(*e));
    c.heard = c.distance <= RoundHalfEven(type.hear_dist) ? 1 : 0;
    if (c.distance <= RoundHalfEven(type.view_distance) && Sees(u, *e)) c.seen = 1;
    // Example: a bonus-damage enemy at 8 percent life, 4 cells from a unit with 6 action points,
    // scores 18.
    if (!type.bonus_damage.name.empty() && c.droid_type == type.bonus_damage.name) c.score += 10;
    if (c.life_percent < 10) c.score += 3;
    // Uses the full action_points, not action_points_left.
    if (c.distance <= u.action_points) c.score += 5;
    candidates.push_back(c);
  }
  // Equal scores keep the map's order.
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const TargetCandidate& a, const TargetCandidate& b) { return a.score > b.score; });
  return candidates;
}

// 3. The first candidate seen or heard with a free cell beside it that the unit can reach decides
// the plan: a walk toward that cell, or, when the walk cannot be computed, none. False when no
// walk was planned.
bool Approach(const std::string& key, BattleUnit& u, const std::vector<TargetCandidate>& rated) {
  for (const TargetCandidate& c : rated) {
    if (c.seen == 0 && c.heard == 0) continue;
    int64_t x = -1, z = -1;
    ChooseFreeNeighbourCell(c.cell_x, c.cell_z, x, z);
    // Candidates with no free neighbour or no path to it are skipped, and the next best is tried.
    if (x <= -1 || CheckPathToCell(u.cell_x, u.cell_z, x, z) <= 0) continue;
    u.target = c.unit_number;
    u.dest_x = x;
    u.dest_z = z;
    // CalcPathToCell replaces the unit's path with at most one cell per action point left.
    if (CalcPathToCell(key, x, z) > 0) {
      u.action_step = kStepWalk;
      return true;
    }
    // A failed walk ends the search: the target is cleared, dest_x and dest_z keep that cell, and
    // false sends the unit to FallBack.
    u.target = 0;
    return false;
  }
  return false;
}

// 4. No enemy to approach: the unit's movement mode decides.
void FallBack(const std::string& key, BattleUnit& u) {
  switch (u.move_mode) {
    case kMoveModeNoMove:
      u.target = 0;
      u.action_step = 0;
      break;
    case kMoveModeRandomMove: {
      int64_t x = -1, z = -1;
      ChooseReachableCellNear(key, x, z);
      // No reachable cell leaves action_step, target and path as they were.
      if (x <= -1) break;
      u.path.Clear();
      u.target = 0;
      u.action_step = CalcPathToCell(key, x, z) > 0 ? kStepWalk : 0;
      break;
    }
    case kMoveModeRandomTurn:
      u.body_target_yaw = rand_upto(360);
      u.body_turn_dir =
          static_cast<int8_t>(CalcTurnDirection(RoundHalfEven(u.body_yaw), u.body_target_yaw));
      u.action_step = kStepTurnInPlace;
      u.action_points_left = 0;
      u.target = 0;
      break;
    default:
      break;
  }
}

}  // namespace

void PlanBattleUnitMove(const std::string& unit) {
  KeepCurrentBattleUnit keep;
  BattleUnit* found = battle_units.BattleUnits.Find(unit);
  if (!found) return;
  BattleUnit& u = *found;
  const std::vector<TargetCandidate> rated = RateEnemies(u);
  if (!Approach(unit, u, rated)) FallBack(unit, u);
}

void ChooseFreeNeighbourCell(int64_t x, int64_t z, int64_t& result_x, int64_t& result_z) {
  Cells cells;
  for (int64_t dz = -1; dz <= 1; ++dz)
    for (int64_t dx = -1; dx <= 1; ++dx)
      if (FreeCell(x + dx, z + dz)) cells.push_back({x + dx, z + dz});
  PickCell(cells, result_x, result_z);
}

void ChooseReachableCellNear(const std::string& unit, int64_t& result_x, int64_t& result_z) {
  const BattleUnit& u = battle_units.BattleUnits.Read(unit);
  // The square's half-width: action_points 4 gives r = 3, a 7 by 7 square; action_points 0 or less
  // gives an empty loop and no result.
  const int64_t r = u.action_points - 1;
  const int64_t cx = RoundHalfEven(u.world_x), cz = RoundHalfEven(u.world_z);
  Cells cells;
  for (int64_t di = -r; di <= r; ++di)
    for (int64_t dj = -r; dj <= r; ++dj) {
      const int64_t x = cx + dj, z = cz + di;
      // Each free cell costs one path search, up to 49 for a 7 by 7 square.
      if (FreeCell(x, z) && CheckPathToCell(cx, cz, x, z) > 0) cells.push_back({x, z});
    }
  PickCell(cells, result_x, result_z);
}
