#include "battle/unit_visuals.h"

#include "battle/battle_grid.h"
#include "battle/unit_titles.h"
#include "core/body_groups.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "model/object_entities.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "scene/object_entities.h"
#include "services/resource_cache.h"

namespace {

constexpr int64_t kSpotLight = 3;
constexpr int64_t kPointLight = 1;

bool Named(const std::string& text) { return !text.empty() && text != "none"; }

// Hangs an engine object (by handle) on the unit's top, or on its node when on_top is false.
void Hang(const BattleUnit& u, bool on_top, int64_t handle) {
  if (on_top)
    AttachEntityObject2(u.top_entity, "", handle);
  else
    AttachNodeObject(u.node, handle);
}

// A type model scaled by the world scale, or 0 when the type names none.
int64_t CreateModel(const std::string& object_type) {
  if (!Named(object_type)) return 0;
  const float scale = world_values.world_scale;
  const int64_t e = CreateObjectEntity(object_type, -1, 0);
  ScaleEntity2(e, scale, scale, scale, kSpaceWorld);
  return e;
}

// A part on the top takes the top's world scale through the attachment, so its own scale and
// shift stay in the top's units; a part on the node is scaled and shifted by the world scale.
void CreateParts(BattleUnit& u, const CombatDroidType& t) {
  const float world = world_values.world_scale;
  for (const DroidPartType& type : t.attach_gun) {
    const bool on_top = type.mount == "gun" && u.top_entity > 0;
    const float scale = on_top ? 1.0f : world;
    DroidPart& part = u.parts.Append();
    part.entity = CreateObjectEntity(type.object_type, -1, 1);
    ScaleEntity2(part.entity, scale, scale, scale, kSpaceWorld);
    part.shift = {type.shift[0] * scale, type.shift[1] * scale, type.shift[2] * scale};
    Hang(u, on_top, EntityID(part.entity));
    MoveEntity(part.entity, part.shift[0], part.shift[1], part.shift[2]);
    part.move_duration = type.moving_mode;
    part.move_particle = type.move_particle;
    part.moving_keys = type.moving;
  }
}

// A hidden marker at a point of the type: in the top's space as written, or on the node scaled.
int64_t CreateMarkerAt(const BattleUnit& u, float x, float y, float z) {
  const bool on_top = u.top_entity > 0;
  const float scale = on_top ? 1.0f : world_values.world_scale;
  const int64_t e = CreateHiddenCube();
  Hang(u, on_top, EntityID(e));
  MoveEntity2(e, x * scale, y * scale, z * scale, kSpaceParent);
  return e;
}

void CreateGunPoints(BattleUnit& u, const CombatDroidType& t) {
  for (size_t i = 0; i < u.weapons.size(); ++i) {
    const DroidGunMount& mount = t.gun[i];
    if (!Named(mount.gun_type)) continue;
    u.weapons[i].gun_point = CreateMarkerAt(u, mount.x, mount.y, mount.z);
  }
}

void CreateSpotLight(BattleUnit& u, const CombatDroidType& t) {
  const DroidLightSpot& s = t.light_spot;
  if (!(s.range > 0.0f)) return;
  const bool on_top = u.top_entity > 0;
  const float scale = on_top ? 1.0f : world_values.world_scale;
  u.light = TakeLightNumber();
  CreateLight3(u.light, PackColour(s.red, s.green, s.blue), 0.0f, 0.0f, 0.0f,
               s.light_spot_kind == kSpotLight ? kSpotLight : kPointLight);
  LightAttenuation(u.light, s.range, s.attenuation);
  SpotLightRange(u.light, static_cast<float>(s.inner_angle), static_cast<float>(s.outer_angle));
  DisableLightShadows(u.light, s.shadows_off);
  u.light_target = CreateMarkerAt(u, s.aim[0], s.aim[1], s.aim[2]);
  Hang(u, on_top, LightID(u.light));
  MoveLight2(u.light, s.position[0] * scale, s.position[1] * scale, s.position[2] * scale,
             kSpaceOffset);
  LightLookAt(u.light, EntityX(u.light_target), EntityY(u.light_target), EntityZ(u.light_target));
  // Commanders keep theirs on; the droids' follow the time of day.
  u.light_on = u.droid_type == kCommanderType ? 1 : 0;
  HideLight(u.light, u.light_on == 1 ? 0 : 1);
}

// Moves a model to the unit's position plus its type offset (world units) and gives it the body
// of its object type, in the droids' group.
void PlaceModelWithBody(int64_t e, const NamePoint& model, float x, float y, float z) {
  if (e <= 0) return;
  MoveEntity2(e, x + model.x, y + model.y, z + model.z, kSpaceWorld);
  const ObjectType& type = object_types.ObjectTypes.Read(model.name);
  EntityBodyGroup(e, kDroidBodies);
  CreateEntityBody2(e, type.phys_type, type.phys_weight);
}

void CreateShield(BattleUnit& u, const CombatDroidType& t) {
  if (t.shield_obj_type.empty()) return;
  const float scale =
      object_types.ObjectTypes.Read(t.shield_obj_type).pre_scale * world_values.world_scale;
  u.shield_entity = CreateObjectEntity(t.shield_obj_type, -1, 1);
  ScaleEntity2(u.shield_entity, scale, scale, scale, kSpaceWorld);
  AttachNodeObject(u.node, EntityID(u.shield_entity));
  HideEntity(u.shield_entity, 1);
  u.shield_material = object_entities.last_entity_material;
}

// The height of the top's (or the body's) highest point above the base height.
float UnitHeight(const BattleUnit& u, const CombatDroidType& t) {
  const float scale = world_values.world_scale;
  float h = EntityBoundingBox(u.base_entity, kBoxMaxY) + t.entity_base.y / scale;
  if (u.top_entity > 0) h = EntityBoundingBox(u.top_entity, kBoxMaxY) + t.entity_top.y / scale;
  return h * scale;
}

void LoadSounds(BattleUnit& u, const CombatDroidType& t) {
  for (auto [from, to] :
       {std::pair{&t.move_sound, &u.move_sound}, std::pair{&t.turn_sound, &u.turn_sound},
        std::pair{&t.top_turn_sound, &u.top_turn_sound}}) {
    if (from->empty()) continue;
    *to = *from;
    FetchSound(*from, 1);
  }
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(t.ammo);
  for (const std::string* sound : {&ammo.shot_sound, &ammo.hit_sound})
    if (Named(*sound)) FetchSound(*sound, 0);
}

// Wreck models made once now are copied when the unit is destroyed.
void PreloadWrecks(const CombatDroidType& t) {
  for (const NamePoint& wreck : t.destr_entity) {
    const int64_t e = CreateObjectEntity(wreck.name, -1, 0);
    MoveEntity2(e, -10000.0f, -10000.0f, -10000.0f, kSpaceWorld);
    HideEntity(e, 1);
  }
}

}  // namespace

int64_t CreateHiddenCube() {
  const int64_t mesh = TakeSceneMeshNumber();
  const int64_t e = TakeEntityNumber();
  CreateEntity(e, CreateCube(mesh, 1.0f), 0);
  HideEntity(e, 1);
  return e;
}

void CreateBattleUnitVisuals(int8_t team, const std::string& droid_type, const std::string& unit,
                             float x, float y, float z) {
  const CombatDroidType& t = combat_droid_types.CombatDroidTypes.Read(droid_type);
  BattleUnit& u = battle_units.BattleUnits.FindOrAdd(unit);
  u.team = team;
  u.droid_type = droid_type;
  for (size_t i = 0; i < u.weapons.size(); ++i)
    u.weapons[i].position = {t.gun[i].x, t.gun[i].y, t.gun[i].z};

  const float scale = world_values.world_scale;
  x *= scale;
  y *= scale;
  z *= scale;
  u.node = ++number_pools.node_number;
  CreateNode(u.node);
  MoveNode2(u.node, x, y, z, kSpaceWorld);
  u.base_entity = CreateModel(t.entity_base.name);
  u.top_entity = CreateModel(t.entity_top.name);
  CreateParts(u, t);
  CreateGunPoints(u, t);
  CreateSpotLight(u, t);
  if (!weapon_types.AmmoTypes.Read(t.ammo).shell.empty())
    u.shell_point = CreateMarkerAt(u, t.shell_point[0], t.shell_point[1], t.shell_point[2]);
  PlaceModelWithBody(u.base_entity, t.entity_base, x, y, z);
  PlaceModelWithBody(u.top_entity, t.entity_top, x, y, z);

  u.ground_y = y;
  u.cell_x = RoundHalfEven(WorldToCell(x));
  u.cell_z = RoundHalfEven(WorldToCell(z));
  CreateShield(u, t);
  u.height = UnitHeight(u, t);
  CreateBattleUnitTitle(u);
  LoadSounds(u, t);
  if (!t.ico_type.empty()) FetchSprite("cdrd_spr\\" + t.ico_type, kSpriteKeepAlpha);
  PreloadWrecks(t);
}
