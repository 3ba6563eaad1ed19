#include "battle/manual_control.h"

#include <algorithm>
#include <cmath>

#include "battle/auto_choice.h"
#include "battle/line_of_fire.h"
#include "battle/move_planning.h"
#include "battle/path_requests.h"
#include "battle/unit_moves.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/battle_choice.h"
#include "model/battle_field.h"
#include "model/battle_panel.h"
#include "model/battle_pointer.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/weapon_types.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/path_requests.h"
#include "model/pause_menu.h"
#include "platform/engine.h"

namespace {

constexpr int64_t kEmissive = 3;
constexpr float kFrameHeight = 0.14f;

// A pulsing scale: the step changes sign outside the bounds.
void Pulse(float& scale, float& step, float low, float high) {
  scale += step;
  if (scale > high || scale < low) step = -step;
}

// 1. The arrows over the first cells of the walk toward the hovered cell.
void PreviewPath(const std::string& key, const BattleUnit& u) {
  const FrameLoopState& f = frame_loop;
  const BattlePointerState& p = battle_pointer;
  if (battle_choice.path_preview_allowed != 1 || battle_panel.battle_panel_hover != 0 ||
      f.battle_camera_free != 1 || p.mouse_on_grid != 1)
    return;
  FindTempPath(key, RoundHalfEven(p.hovered_cell_x), RoundHalfEven(p.hovered_cell_z));
  BattleFieldState& field = battle_field;
  const PathArrow* arrow = field.PathArrows.First();
  List<GridCell>& cells = path_requests.TempPath;
  int64_t i = 0;
  for (const GridCell* cell = cells.First(); cell && arrow; cell = cells.Next(), ++i) {
    const bool within = i <= u.action_points_left - 1;
    SetMaterialColor(arrow->material, kEmissive,
                     within ? PackColour(0, 255, 0) : PackColour(255, 0, 0));
    field.path_arrow_height += field.path_arrow_step;
    if (field.path_arrow_height > field.path_arrow_height_base ||
        field.path_arrow_height < field.path_arrow_height_min)
      field.path_arrow_step = -field.path_arrow_step;
    MoveEntityToCell(arrow->entity, static_cast<float>(cell->x), static_cast<float>(cell->z), 0.0f,
                     field.path_arrow_height, 0.0f);
    HideEntity(arrow->entity, 0);
    RotateEntity2(arrow->entity, 0.0f, 3.0f, 0.0f, kSpaceOffset);
    arrow = field.PathArrows.Next();
  }
}

// 2. The selection frame drops onto the unit and pulses.
void ShowSelectionFrame(const BattleUnit& u) {
  BattleValues& v = battle_values;
  Pulse(v.selframe_scale, v.selframe_scale_step, v.selframe_scale_min, v.selframe_scale_max);
  const int64_t frame = battle_field.selframe_entity;
  HideEntity(frame, 0);
  RotateEntity2(frame, 0.0f, -2.0f, 0.0f, kSpaceOffset);
  ScaleEntity2(frame, v.selframe_scale, v.selframe_scale, v.selframe_scale, kSpaceWorld);
  v.selframe_drop = std::max(v.selframe_drop - v.selframe_drop_step, 0.0f);
  MoveEntityToCell(frame, static_cast<float>(u.cell_x), static_cast<float>(u.cell_z), 0.0f,
                   v.selframe_drop + kFrameHeight, 0.0f);
}

// 4. An enemy droid under the mouse: the target cursor and the attack frame over it.
void MarkHoveredEnemy() {
  TakeEnemySnapshot(true);
  const std::string& hovered = battle_pointer.hovered_unit;
  const BattleUnit* enemy = hovered.empty() ? nullptr : battle_units.BattleUnits.Find(hovered);
  if (!enemy || enemy->team != battle_turn.opposing_team || enemy->life < 1.0f ||
      enemy->droid_type == kCommanderType)
    return;
  battle_turn.battle_cursor_sprite = interface_assets.sprite_btl_ms_curs_targ;
  BattleValues& v = battle_values;
  Pulse(v.attack_frame_scale, v.attack_frame_scale_step, v.attack_frame_scale_min,
        v.attack_frame_scale_max);
  const int64_t frame = battle_field.attack_frame_entity;
  RotateEntity2(frame, 0.0f, 2.0f, 0.0f, kSpaceOffset);
  ScaleEntity2(frame, v.attack_frame_scale, v.attack_frame_scale, v.attack_frame_scale,
               kSpaceWorld);
  MoveEntityToCell(frame, static_cast<float>(enemy->cell_x), static_cast<float>(enemy->cell_z),
                   0.0f, kFrameHeight, 0.0f);
  HideEntity(frame, 0);
  battle_choice.hovered_target = hovered;
  battle_choice.path_preview_allowed = 0;
}

void GiveOrder(BattleUnit& u, int8_t action_step) {
  u.action_step = action_step;
  battle_values.manual_idle_frames = 0;
  battle_turn.turn_phase = kPhaseExecute;
  battle_turn.turn_chosen_automatically = 0;
}

// 6.1. A turn in place toward the hovered cell, unless the unit faces it already.
void OrderTurn(BattleUnit& u) {
  const BattlePointerState& p = battle_pointer;
  const float heading =
      CalcHeadingToPoint(RoundHalfEven(u.world_x), RoundHalfEven(u.world_z),
                         RoundHalfEven(p.hovered_cell_x), RoundHalfEven(p.hovered_cell_z));
  if (IsInRange(heading, u.body_yaw, 1.0f) == 1) return;
  u.body_target_yaw = RoundHalfEven(heading);
  u.body_turn_dir =
      static_cast<int8_t>(CalcTurnDirection(RoundHalfEven(u.body_yaw), u.body_target_yaw));
  u.action_step = 6;
  battle_turn.turn_phase = kPhaseExecute;
  battle_turn.turn_chosen_automatically = 0;
}

// 6.2. Fire at once when the enemy is in range and in the line of fire; otherwise walk toward a
// free cell beside it (firing on the way when it can). Without such a cell or a walk the click
// only leaves the target and the destination set.
void OrderAttack(const std::string& key, BattleUnit& u) {
  const BattleUnit& enemy = battle_units.BattleUnits.Read(battle_choice.hovered_target);
  u.target = enemy.unit_number;
  u.dest_x = enemy.cell_x;
  u.dest_z = enemy.cell_z;
  int64_t nx = -1, nz = -1;
  ChooseFreeNeighbourCell(enemy.cell_x, enemy.cell_z, nx, nz);
  const int64_t reach = weapon_types.GunTypes.Read(u.weapons[0].gun).max_dist;
  const double dx = static_cast<double>(u.dest_x - u.cell_x);
  const double dz = static_cast<double>(u.dest_z - u.cell_z);
  if (static_cast<double>(reach) >= std::sqrt(dx * dx + dz * dz) && CheckLineOfFire(key) >= 1) {
    u.path.Clear();
    GiveOrder(u, 3);
    return;
  }
  if (nx > -1 && CheckPathToCell(u.cell_x, u.cell_z, nx, nz) > 0) {
    u.dest_x = nx;
    u.dest_z = nz;
    if (CalcPathToTarget(key) > 0) {
      path_requests.TempPath.Clear();
      GiveOrder(u, 1);
    }
  }
}

// 6.3. A walk along the previewed cells, one per point left.
void OrderMove(BattleUnit& u) {
  List<GridCell>& temp = path_requests.TempPath;
  const int64_t n = std::min<int64_t>(temp.Size(), u.action_points_left);
  u.path.Clear();
  int64_t i = 0;
  for (const GridCell* cell = temp.First(); cell && i < n; cell = temp.Next(), ++i)
    u.path.Append() = *cell;
  temp.Clear();
  GiveOrder(u, 1);
}

// 6.4. The skill chosen on the command panel, on a unit of the side it is for.
void OrderSkill(const std::string& key, BattleUnit& u) {
  BattleChoiceState& c = battle_choice;
  const std::string& hovered = battle_pointer.hovered_unit;
  if (c.skill_selected != 1 || hovered.empty() || hovered == key) return;
  if (battle_units.BattleUnits.Read(hovered).team != c.skill_target_team) return;
  c.skill_target = hovered;
  u.readiness = 0;
  GiveOrder(u, 10);
}

void TakeClick(const std::string& key, BattleUnit& u, bool commander) {
  const FrameLoopState& f = frame_loop;
  const BattlePanelState& panel = battle_panel;
  BattleChoiceState& c = battle_choice;
  // The panel holds the next clicks after one the field took, from its next frame on.
  const bool held = panel.click_delay != 0 || panel.field_clicks_seen != c.field_clicks;
  if (f.mouse_left_button != 1 || panel.battle_panel_hover != 0 ||
      pause_menu.pause_menu_open != 0 || held)
    return;
  ++c.field_clicks;
  if (f.battle_alt_held == 1) {
    OrderTurn(u);
  } else if (commander) {
    OrderSkill(key, u);
  } else if (!battle_choice.hovered_target.empty()) {
    OrderAttack(key, u);
  } else if (!path_requests.TempPath.Empty()) {
    OrderMove(u);
  }
}

}  // namespace

void ChooseBattleUnitActionManually() {
  const std::string key = battle_turn.turn_unit;
  BattleUnit* found = battle_units.BattleUnits.Find(key);
  if (!found) return;
  BattleUnit& u = *found;
  const bool commander = u.droid_type == kCommanderType;
  if (!commander) {
    PreviewPath(key, u);
    ShowSelectionFrame(u);
    battle_choice.path_preview_allowed = 1;
    battle_choice.hovered_target = "";
    MarkHoveredEnemy();
  }
  if (frame_loop.battle_alt_held == 1)
    battle_turn.battle_cursor_sprite = interface_assets.sprite_btl_ms_curs_turn;
  TakeClick(key, u, commander);
}
