// The fixture of the battle tests: the scene tests' headless engine in a small battle (8 x 8 grid),
// with plain cube models and a small set of combat-droid types whose geometry the tests know.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_grid.h"
#include "battle/battle_units.h"
#include "core/vec3.h"
#include "model/battle_field.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "model/turn_order.h"
#include "scene/scene_fixture.h"

// Whether the point lies in the frame of a camera at the eye looking at the look point: 45
// degrees from top to bottom, a 4:3 screen.
inline bool InCameraFrame(const Vec3& eye, const Vec3& look, const Vec3& point) {
  const Vec3 f = Difference(look, eye), v = Difference(point, eye);
  const float length = Length(f), flat = std::hypot(f[0], f[2]);
  const Vec3 forward{f[0] / length, f[1] / length, f[2] / length};
  const Vec3 right{-f[2] / flat, 0.0f, f[0] / flat};
  const Vec3 up{-right[2] * forward[1], right[2] * forward[0] - right[0] * forward[2],
                right[0] * forward[1]};
  auto dot = [](const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  const float depth = dot(v, forward), half = std::tan(22.5f * 0.0174533f) * 1.01f;
  return depth > 0.0f && std::fabs(dot(v, right)) <= depth * half * 4.0f / 3.0f &&
         std::fabs(dot(v, up)) <= depth * half;
}

// The scene tests' folder on the game tests' fixture: the fixtures built on this one stay
// shallow.
class BattleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    PrepareSceneFolder(dir_);
    EnableWorldPhysics(1);
    UseGrid(kSceneSmallBattle);
    engine_config.cdrd_move_speed_add_rate = 1.0f;
    engine_config.cdrd_max_types_in_battle = 5;
    Type("cube_body", "create,cube,1").phys_type = 1;
    Type("cube_top", "create,cube,0.5").phys_type = 1;
    Type("part", "create,cube,0.2");
    Type("shield", "create,sphere,1,8,8").pre_scale = 1.5f;
    Type("case", "create,cube,0.05", "none");
    for (const char* marker : {"btl_ground_grid", "btl_frame_red", "btl_selframe",
                               "btl_frame_attack", "btl_path_arrow_1"})
      Type(marker);
    weapon_types.GunTypes.FindOrAdd("gun").max_dist = 5;
    weapon_types.AmmoTypes.FindOrAdd("cased").shell = "shell";
    weapon_types.ShellTypes.FindOrAdd("shell").object_type = "case";
    DroidType("plain", false);
    DroidType("turreted", true);
    DroidType(kCommanderType, false);
  }

  // The grids of the battle scene type, all free.
  static void UseGrid(int64_t scene_type) {
    world_values.scene_type = scene_type;
    SetBattleGridSizes();
    CreatePathGrid();
  }

  // A droid type of a 1.0 cube body, with a 0.5 cube top 10 world units up when top is set, one
  // gun at (0, 0.3, 0.6) and a part on the base.
  static CombatDroidType& DroidType(const std::string& name, bool top) {
    CombatDroidType& t = combat_droid_types.CombatDroidTypes.FindOrAdd(name);
    t.name = name;
    t.entity_base = {"cube_body", 0, 0, 0};
    t.entity_top = {top ? "cube_top" : "none", 0, top ? 10.0f : 0.0f, 0};
    t.gun[0] = {"gun", 0.0f, 0.3f, 0.6f};
    t.active_point = 4;
    t.initiative = 0.3f;
    t.defence = 2;
    t.move_speed = 0.5f;
    t.turn_speed = 10;
    t.turn_top_speed = 15;
    t.title_height = 1.2f;
    t.attach_gun.Clear();
    DroidPartType& part = t.attach_gun.Append();
    part.object_type = "part";
    part.shift = {0.5f, 0.1f, 0.4f};
    part.moving_mode = 12;
    part.moving.FindOrAdd("move_forward") = "wheel_roll";
    return t;
  }

  // A unit of the type on the cell, as the spawner makes one there.
  static std::string Spawn(int8_t team, const std::string& type, int32_t x, int32_t z,
                           float life = 10.0f) {
    List<GridCell>& cells = team == 1 ? battle_field.Team1SpawnCells : battle_field.Team2SpawnCells;
    cells.Clear();
    cells.Append() = {x, z};
    return std::to_string(SpawnBattleUnit(team, type, life));
  }

  static BattleUnit& Unit(const std::string& key) { return *battle_units.BattleUnits.Find(key); }

  using GameTest::Items;
  // A map's records in its walking order.
  template <class T>
  static std::vector<T> Items(Map<T>& map) {
    std::vector<T> items;
    for (map.Reset(); T* item = map.Next();) items.push_back(*item);
    return items;
  }

  static kengine::Vec3 WorldPosition(int64_t entity) {
    return kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kEntity, entity))
        .position;
  }

  // The path search's grid as the battle refreshes it: blocked cells and living units.
  static void MarkOccupiedCells() {
    BattleGridState& g = battle_grid;
    for (int64_t x = 0; x < g.battle_grid_width; ++x)
      for (int64_t z = 0; z < g.battle_grid_height; ++z) g.PathGrid(x, z) = 0;
    List<BlockedCell>& blocked = battle_field.BlockedBattleCells;
    for (blocked.Reset(); const BlockedCell* b = blocked.Next();)
      if (b->value != 0) g.PathGrid(b->cell_x, b->cell_z) = 1;
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); const BattleUnit* u = units.Next();)
      if (u->life > 0 && u->droid_type != kCommanderType) g.PathGrid(u->cell_x, u->cell_z) = 1;
  }

  // The cells of a list, as "x,z x,z ...".
  static std::string CellsText(List<GridCell>& cells) {
    std::string text;
    for (const GridCell& c : Items(cells))
      text += (text.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.z);
    return text;
  }
};
