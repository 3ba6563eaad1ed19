/*
 * Creates the battle units and answers lookups on them. Both spawns take the next number from
 * droid_name_counter, which is also the unit's BattleUnits key, build the visuals, fill the shared
 * fields and turn order entry through FillUnit, and raise the counter only on success. Droids are
 * placed on a cell drawn from their team's spawn list and get a casing model; commanders hover
 * beside the grid with an optional idle particle. KeepCurrentBattleUnit restores the map's current
 * element that lookups move.
 */
#include "battle/battle_units.h"

#include <algorithm>
#include <vector>

#include "battle/unit_moves.h"
#include "battle/unit_visuals.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/battle_field.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "model/turn_order.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "scene/particles.h"
#include "services/resource_cache.h"

namespace {

// Saturates to the int8_t range: 300 becomes 127, -200 becomes -128.
int8_t ClampToI8(int64_t value) {
  return static_cast<int8_t>(std::clamp<int64_t>(value, -128, 127));
}

// A number is taken when an entity, material, texture or mesh of that number exists.
bool InstanceNumberInUse(int64_t n) {
  return IsEntity(n) || IsMaterial(n) || IsTexture(n) || IsMesh(n);
}

// What droids and commanders alike take from the run and their type; the unit joins the turn
// order.
BattleUnit& FillUnit(const std::string& key, int8_t team, const std::string& droid_type) {
  const CombatDroidType& type = combat_droid_types.CombatDroidTypes.Read(droid_type);
  BattleUnit& u = battle_units.BattleUnits.FindOrAdd(key);
  // The unit number and the map key both come from droid_name_counter, which is how FindBattleUnit
  // finds a unit by its number.
  u.unit_number = battle_values.droid_name_counter;
  u.droid_type = droid_type;
  u.team = team;
  u.action_step = 0;
  u.action_points = ClampToI8(type.active_point);
  u.action_points_left = u.action_points;
  u.initiative = type.initiative;
  u.move_speed = type.move_speed;
  u.turn_speed = type.turn_speed;
  u.top_turn_speed = type.turn_top_speed;
  turn_order.TurnOrder.Append() = {u.unit_number, u.team, u.initiative, 0.0f};
  return u;
}

// The model of the ammunition's casing, which the unit's shots copy.
void CreateCasingModel(BattleUnit& u) {
  BattleUnitWeapon& slot = u.weapons[0];
  // Slot 0 gets a casing entity number even when the ammunition has no shell.
  slot.casing_entity = TakeEntityNumber();
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(u.ammo);
  if (ammo.shell.empty() || ammo.shell == "none") return;
  NumberPools& p = number_pools;
  // Skipping numbers still in use keeps the casing models of other units alive.
  const int64_t n = TakeWrappingNumber(p.instance_material_next, p.instance_material_first - 1,
                                       p.instance_material_last, InstanceNumberInUse);
  const std::string& type_name = weapon_types.ShellTypes.Read(ammo.shell).object_type;
  const ObjectType& type = object_types.ObjectTypes.Read(type_name);
  FetchTypeMeshInto(n, type_name, 0);
  int64_t material = 0;
  if (!type.material.empty() && type.material != "none") {
    FetchTextureInto(n, type.material, 0);
    CreateMaterial(n, TextureID(n));
    material = MaterialID(n);
  }
  CreateEntity(slot.casing_entity, MeshID(n), material);
}

// A random free spawn cell of the team; false when none is left.
bool TakeSpawnCell(int8_t team, GridCell& cell) {
  // Any team other than 1 draws from the team 2 list.
  List<GridCell>& cells = team == 1 ? battle_field.Team1SpawnCells : battle_field.Team2SpawnCells;
  std::vector<GridCell> copy;
  for (cells.Reset(); const GridCell* c = cells.Next();) copy.push_back(*c);
  if (copy.empty()) return false;
  // Example: with five cells left one is drawn by rand_upto(4), taken out, and the list rebuilt
  // from the other four, so no cell is handed out twice.
  const size_t picked = static_cast<size_t>(rand_upto(static_cast<int64_t>(copy.size()) - 1));
  cell = copy[picked];
  copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(picked));
  cells.Clear();
  for (const GridCell& c : copy) cells.Append() = c;
  return true;
}

// A type that is not configured (a garbled type file, a misspelt name) would make a unit of
// nothing that never acts: it is logged and left out, and a side left empty cannot start.
bool DroidTypeConfigured(int8_t team, const std::string& droid_type) {
  if (combat_droid_types.CombatDroidTypes.Find(droid_type)) return true;
  WriteLog("! Unknown combat droid type : " + droid_type + " of team " + std::to_string(team) +
           " : unit left out !");
  return false;
}

}  // namespace

int64_t SpawnBattleUnit(int8_t team, const std::string& droid_type, float life) {
  BattleValues& b = battle_values;
  // The key is taken before the checks and the counter only rises at the end, so a refused spawn
  // leaves its number to the next one.
  const std::string key = std::to_string(b.droid_name_counter);
  if (!DroidTypeConfigured(team, droid_type)) return 0;
  // The set-up gives each team five cells for its five droid types; a roster or a scene that
  // asks for more spawns nothing rather than stacking units.
  GridCell cell{};
  if (!TakeSpawnCell(team, cell)) {
    WriteLog("! ! No free spawn cell for " + droid_type + " of team " + std::to_string(team) +
             " !");
    return 0;
  }
  CreateBattleUnitVisuals(team, droid_type, key, 0.0f, b.droid_title_height, 0.0f);

  const CombatDroidType& type = combat_droid_types.CombatDroidTypes.Read(droid_type);
  BattleUnit& u = FillUnit(key, team, droid_type);
  u.cell_x = cell.x;
  u.cell_z = cell.z;
  u.life = life;
  // life_max is the rounded starting life, the whole that BattleUnitLifePercent and the repair
  // tick measure against.
  u.life_max = RoundHalfEven(life);
  for (size_t i = 0; i < u.weapons.size(); ++i) {
    const DroidGunMount& mount = type.gun[i];
    u.weapons[i].position = {mount.x, mount.y, mount.z};
    u.weapons[i].gun = mount.gun_type;
  }
  u.ammo = type.ammo;
  u.defence = type.defence;

  int64_t cell_x = cell.x, cell_z = cell.z;
  // Without a scene start for the droid type, team 1 faces 90 degrees, team 2 faces 270, and the
  // droid moves at random.
  float yaw = team == 1 ? 90.0f : 270.0f;
  int64_t move_mode = kMoveModeRandomMove;
  Map<DroidStart>* starts = team == 1   ? &battle_field.PlayerDroidStarts
                            : team == 2 ? &battle_field.EnemyDroidStarts
                                        : nullptr;
  // A scene start for the type overrides the drawn cell for the placement, as well as the facing
  // and the move mode.
  if (const DroidStart* start = starts ? starts->Find(droid_type) : nullptr) {
    cell_x = start->cell_x;
    cell_z = start->cell_z;
    yaw = static_cast<float>(start->facing);
    move_mode = start->move_mode;
  }
  PlaceBattleUnitAtCell(key, static_cast<float>(cell_x), static_cast<float>(cell_z));
  // world_x and world_z hold cell coordinates; the frame update turns them into world positions
  // through CellToWorld.
  u.world_x = static_cast<float>(cell_x);
  u.world_z = static_cast<float>(cell_z);
  CreateCasingModel(u);
  SetBattleUnitYaw(key, yaw, 1);
  u.move_mode = ClampToI8(move_mode);

  ++b.droid_name_counter;
  return b.droid_name_counter - 1;
}

int64_t SpawnBattleCommander(int8_t team, const std::string& droid_type) {
  BattleValues& b = battle_values;
  const std::string key = std::to_string(b.droid_name_counter);
  if (!DroidTypeConfigured(team, droid_type)) return 0;
  CreateBattleUnitVisuals(team, droid_type, key, 0.0f, b.droid_title_height, 0.0f);

  const CombatDroidType& type = combat_droid_types.CombatDroidTypes.Read(droid_type);
  BattleUnit& u = FillUnit(key, team, droid_type);
  // A commander spawns with 1 life out of 1 and takes no spawn cell.
  u.life = 1.0f;
  u.life_max = 1;

  // One and a half cells beyond the outer edge of the team's side, level with the centre line.
  const BattleGridState& g = battle_grid;
  // Example: a grid 8 wide with half 4, a cell size of 10 and world scale 1 gives (8 - 3.5 + 1) ×
  // 10 = 55, so team 1 hovers at x = -55 and team 2 at 55.
  const double edge = (static_cast<double>(g.battle_grid_width) -
                       (static_cast<double>(g.battle_grid_half) - 0.5) + 1.0) *
                      b.battle_cell_size * world_values.world_scale;
  const float x = team == 1   ? static_cast<float>(RoundHalfEven(-edge))
                  : team == 2 ? static_cast<float>(RoundHalfEven(edge))
                              : 0.0f;
  const float yaw = team == 1 ? 90.0f : team == 2 ? 270.0f : 0.0f;
  u.world_x = x;
  // commander_spawn_y serves as the z coordinate; idle_home and next hold x, z, y in the order
  // Hover and MoveBattleUnit use.
  u.world_z = b.commander_spawn_y;
  u.world_y = 0.0f;
  u.idle_home = {u.world_x, u.world_z, u.world_y};
  u.next_x = u.world_x;
  u.next_z = u.world_z;
  u.next_y = u.world_y;
  u.idle_shift = type.idle_move_shift;
  u.idle_speed = type.idle_move_speed;
  u.idle_particle = type.idle_particle.name;
  u.idle_offset = {type.idle_particle.x, type.idle_particle.y, type.idle_particle.z};
  MoveBattleUnit(key, x, b.commander_spawn_y, 0.0f);
  RotateEntity2(u.base_entity, 0.0f, yaw, 0.0f, kSpaceWorld);

  if (!u.idle_particle.empty()) {
    const float scale = world_values.world_scale;
    // The hidden cube rides on the unit's node at the scaled particle offset, and the idle effect
    // starts at the cube's world position.
    u.idle_anchor = CreateHiddenCube();
    AttachNodeObject(u.node, EntityID(u.idle_anchor));
    MoveEntity2(u.idle_anchor, u.idle_offset[0] * scale, u.idle_offset[1] * scale,
                u.idle_offset[2] * scale, kSpaceParent);
    u.idle_emitter = SpawnParticleEffect("any", u.idle_particle, EntityX(u.idle_anchor),
                                         EntityY(u.idle_anchor), EntityZ(u.idle_anchor), -1, 0);
  }
  if (!type.ico_type.empty()) FetchSprite("cdrd_spr\\" + type.ico_type, kSpriteKeepAlpha);
  // A commander starts at full readiness; the frame update raises it one point a frame up to
  // max_able_resp.
  u.readiness = type.max_able_resp;

  ++b.droid_name_counter;
  return b.droid_name_counter - 1;
}

BattleUnit* FindBattleUnit(int64_t unit_number) {
  return battle_units.BattleUnits.Find(std::to_string(unit_number));
}

float BattleUnitLifePercent(const BattleUnit& u) {
  return ClampedPercent(u.life, static_cast<float>(u.life_max));
}

float ClampedPercent(float part, float whole) {
  // The negated test also sends a NaN whole to 0. Example: 30 of 40 gives 75, and 50 of 40 is
  // clamped to 100.
  if (!(whole > 0.0f)) return 0.0f;
  return std::clamp(part * 100.0f / whole, 0.0f, 100.0f);
}

KeepCurrentBattleUnit::KeepCurrentBattleUnit() : key_(battle_units.BattleUnits.CurrentKey()) {}

KeepCurrentBattleUnit::~KeepCurrentBattleUnit() {
  Map<BattleUnit>& units = battle_units.BattleUnits;
  // An empty saved key resets the map rather than looking up an empty key.
  if (key_.empty())
    units.Reset();
  else
    units.Find(key_);
}
