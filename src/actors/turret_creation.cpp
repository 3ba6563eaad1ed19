/*
 * Builds a turret's engine objects from its TurretType and a scene line, and keeps their numbers
 * in the Turret record under the turret's name. AddSceneTurret checks the line and the type, and
 * frees the objects of an earlier turret of the same name. CreateTurret then builds a hidden root
 * box at the world position. The box carries a pivot, and around them come a base with a physics
 * body, a head, a hidden wreck and scorch, the casing model, gun marker points with an optional
 * flash, lights and health bars. Line positions are file units multiplied by world_scale, and the
 * destruction models are created once up front and parked hidden.
 */
#include "actors/turret_creation.h"

#include <cmath>

#include "actors/shot_values.h"
#include "actors/weapon_slots.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/defs/turret_types.h"
#include "model/defs/weapon_types.h"
#include "model/game_start.h"
#include "model/interface_assets.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/object_entities.h"
#include "scene/scene_line_check.h"
#include "services/resource_cache.h"

namespace {

// The size of the hidden root box and pivot cubes, which only carry children and positions.
constexpr float kBoxSize = 4.0f;
constexpr float kPointSize = 0.1f;
constexpr float kCasingPointSize = 0.02f;
constexpr float kGrenadeReach = 8.0f;  // world units behind the gun point, whatever the scale
// The coordinate on every axis where warmed-up destruction models are parked.
constexpr float kFarAway = -10000.0f;
constexpr int64_t kBarFrameBlending = 4;
constexpr int64_t kBarFrameFiltering = 2;
constexpr float kBarFrameWidth = 1.1f;   // × the fill's width
constexpr float kBarFrameHeight = 4.5f;  // × the fill's height
constexpr float kBarFrameRaiseUp = 0.15f;

// A hidden-to-be cube under new scene mesh and entity numbers.
int64_t NewCube(float size) {
  // Each cube gets a fresh scene mesh number and entity number, and its entity has material 0.
  const int64_t mesh = TakeSceneMeshNumber();
  const int64_t entity = TakeEntityNumber();
  CreateEntity(entity, CreateCube(mesh, size), 0);
  return entity;
}

// A hidden marker cube on the pivot, moved by the offset in the pivot's space.
int64_t NewPoint(int64_t pivot, float size, float dx, float dy, float dz) {
  const int64_t entity = NewCube(size);
  AttachEntityObject2(pivot, "", EntityID(entity));
  MoveEntity(entity, dx, dy, dz);
  HideEntity(entity, 1);
  return entity;
}

bool InstanceNumberInUse(int64_t n) {
  // One number k names a mesh, texture, material and entity at once in MakeCasingModel, so it must
  // be free as all four.
  return IsEntity(n) || IsMaterial(n) || IsTexture(n) || IsMesh(n);
}

// The casing model under the reserved entity number, with its mesh, material and texture under one
// number of the per-instance pool. It only serves as the source of the casing copies, so it stays
// hidden rather than stand in the scene.
void MakeCasingModel(Turret& t, const AmmoType& ammo) {
  // The entity number is taken even when the ammo has no casing. shell_entity is then nonzero with
  // no entity behind it, which FreeEntityNumber tolerates through its IsEntity check.
  t.shell_entity = TakeEntityNumber();
  if (ammo.shell.empty() || ammo.shell == "none") return;
  const std::string& type_name = weapon_types.ShellTypes.Read(ammo.shell).object_type;
  const ObjectType& type = object_types.ObjectTypes.Read(type_name);
  NumberPools& p = number_pools;
  // Numbers still held by casings and other turrets' models are passed over.
  const int64_t k = TakeWrappingNumber(p.instance_material_next, p.instance_material_first - 1,
                                       p.instance_material_last, InstanceNumberInUse);
  FetchTypeMeshInto(k, type_name, 0);
  FetchTextureInto(k, type.material, 0);
  // The material is built from the texture loaded under the same number k.
  CreateMaterial(k, TextureID(k));
  CreateEntity(t.shell_entity, MeshID(k), MaterialID(k));
  HideEntity(t.shell_entity, 1);
}

void MakeFlash(Turret& t, const AmmoType& ammo) {
  const float ws = world_values.world_scale;
  const int64_t mesh = TakeSceneMeshNumber();
  const int64_t entity = TakeEntityNumber();
  const int64_t material = TakeMaterialNumber();
  CreatePlane(mesh, 1, 1, 1, 1, 1, 1);
  MakeFlashMaterial(material, ammo.shot_flash_texture);
  CreateEntity(entity, MeshID(mesh), MaterialID(material));
  KeepGlowShadowless(entity);
  // The flash size is scaled by the world scale. Size 2 with world scale 10 gives 20.
  const float f = ammo.shot_flash_size * ws;
  ScaleEntity2(entity, f, f, f, kSpaceWorld);
  AttachEntityObject2(t.pivot_entity, "", EntityID(entity));
  RotateEntity2(entity, 90, 0, 0, kSpaceWorld);
  // The move comes after the attachment, so the gun coordinate, scaled by world scale, is an
  // offset from the pivot.
  MoveEntity(entity, t.gun_coord[0] * ws, t.gun_coord[1] * ws, t.gun_coord[2] * ws);
  // Shown by the update only while the gun fires.
  t.flash_entity = entity;
  t.flash_material = material;
}

void MakeGunPoints(Turret& t, const TurretType& type) {
  const float ws = world_values.world_scale;
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(t.ammo);
  const GunType& gun = weapon_types.GunTypes.Read(type.gun_type);
  const float gx = t.gun_coord[0] * ws, gy = t.gun_coord[1] * ws, gz = t.gun_coord[2] * ws;
  t.gun_entity = NewPoint(t.pivot_entity, kPointSize, gx, gy, gz);
  // The grenade point lies kGrenadeReach along -z from the gun point, in pivot space.
  t.grenade_point = NewPoint(t.pivot_entity, kPointSize, gx, gy, gz - kGrenadeReach);
  // The gun type's casing offset is used as given, without the world scale that the gun coordinate
  // gets.
  t.shell_point = NewPoint(t.pivot_entity, kCasingPointSize, gun.shell_point[0], gun.shell_point[1],
                           gun.shell_point[2]);
  // Without a flash texture, no flash is made and flash_entity keeps its value in the record.
  if (!ammo.shot_flash_texture.empty()) MakeFlash(t, ammo);
}

void MakeLights(Turret& t, const TurretType& type) {
  for (const TurretLight& l : type.light_type) {
    // A light number is taken for every entry, so each list position matches its entry in
    // light_type.
    const int64_t n = TakeLightNumber();
    t.lights.Append() = n;
    // Another kind only holds its place in the list.
    if (l.light_type != "point") continue;
    // The light stands at the turret's world position plus the entry's unscaled offset. It is not
    // attached to any entity.
    CreateLight3(n, l.light_color, t.x + l.light_coord[0], t.y + l.light_coord[1],
                 t.z + l.light_coord[2], 1);
    DisableLightShadows(n, l.light_dis_shadow);
    LightAttenuation(n, l.light_dist_atten[0], l.light_dist_atten[1]);
    SetLightColor(n, 1, 0);
  }
}

// One billboard in a new group, sized width by height and attached to the box so it moves with the
// turret.
int64_t NewBar(int64_t box, int64_t material, float width, float height) {
  const int64_t g = TakeBillboardGroupNumber();
  CreateBillboardGroup(g, MaterialID(material), 1.0f, 1.0f);
  AddBillboard(g, 0, 0, 0);
  ResizeBillboard(0, g, width, height);
  AttachEntityObject2(box, "", BillboardGroupID(g));
  return g;
}

void MakeHealthBars(Turret& t, const TurretType& type) {
  const WorldValues& w = world_values;
  const bool down = type.orientation == "down", up = type.orientation == "up";
  const int64_t fill_material = TakeMaterialNumber();
  // Copying the interface template gives this turret a fill material of its own.
  CopyMaterial(interface_assets.flash_material_template, fill_material);
  t.lifebar_fill =
      NewBar(t.box_entity, fill_material, w.flash_billboard_size, w.flash_billboard_height);
  // Only the "down" and "up" orientations raise the fill by title_height; otherwise it sits at the
  // box.
  if (down || up) MoveBillboardGroup(t.lifebar_fill, 0, type.title_height, 0);

  const int64_t frame_material = TakeMaterialNumber();
  // The frame shows the type's title image.
  CreateMaterial(frame_material, TextureID(FetchTexture(type.title, 0)));
  MaterialBlendingMode(frame_material, kBarFrameBlending);
  MaterialFilteringMode(frame_material, kBarFrameFiltering);
  DisableMaterialLighting(frame_material, 1);
  // With a billboard size of 10 and height of 1, the frame is 11 by 4.5.
  t.lifebar_frame = NewBar(t.box_entity, frame_material, w.flash_billboard_size * kBarFrameWidth,
                           w.flash_billboard_height * kBarFrameHeight);
  if (down) MoveBillboardGroup(t.lifebar_frame, 0, type.title_height, 0);
  if (up) MoveBillboardGroup(t.lifebar_frame, 0, type.title_height + kBarFrameRaiseUp, 0);
}

// Builds the models a destruction uses once, far away and hidden, so that the wreck's debris are
// copies made without a load.
void WarmUp(const List<std::string>& types) {
  for (const std::string& name : types) {
    const int64_t e = CreateObjectEntity(name, -1, 0);
    MoveEntity(e, kFarAway, kFarAway, kFarAway);
    HideEntity(e, 1);
  }
}

float Height(int64_t entity) {
  // Height is the sum of the absolute box extents on y. Min -1 and max 3 give 4.
  return std::fabs(EntityBoundingBox(entity, kBoxMinY)) +
         std::fabs(EntityBoundingBox(entity, kBoxMaxY));
}

void FreeEntityNumber(int64_t entity) {
  // Zero and numbers holding no entity are skipped, so fields never filled are harmless.
  if (entity != 0 && IsEntity(entity)) FreeEntity(entity);
}

// The engine objects of an earlier turret of the same name: left in place they would stand in the
// scene with bodies and lights that nothing updates.
void FreeTurretObjects(Turret& t) {
  for (int64_t e :
       {t.flash_entity, t.gun_entity, t.grenade_point, t.shell_point, t.head_entity, t.pivot_entity,
        t.box_entity, t.base_entity, t.wreck_entity, t.scorch_entity, t.shell_entity})
    FreeEntityNumber(e);
  for (int64_t g : {t.lifebar_fill, t.lifebar_frame})
    if (g != 0 && IsBillboardGroup(g)) FreeBillboardGroup(g);
  for (t.lights.Reset(); const int64_t* n = t.lights.Next();)
    if (IsLight(*n)) FreeLight(*n);
  // The record is reset to defaults, which also drops the lights list. CreateTurret then refills
  // the same record through FindOrAdd.
  t = Turret{};
  t.target_entity = 0;
}

}  // namespace

std::string PickTurretPart(const List<std::string>& names) {
  if (names.Empty()) return "";
  // The pick counts down while the list is walked. If it lies beyond the list, the result is empty
  // text.
  int64_t pick = rand_upto(names.Size() - 1);
  for (const std::string& name : names)
    if (pick-- == 0) return name;
  return "";
}

void CreateTurret(const std::string& name, const std::string& type_name, const std::string& faction,
                  float x, float y, float z) {
  const float ws = world_values.world_scale;
  const TurretType& type = turret_types.TurretTypes.Read(type_name);
  Turret& t = turrets.Turrets.FindOrAdd(name);
  t.turret_type = type_name;
  t.faction = faction;
  // File units become world units here. x = 12 with world scale 2 gives 24.
  t.x = x * ws;
  t.y = y * ws;
  t.z = z * ws;
  // A turret starts deployed (1) only when the fourth fire_pos value is zero; otherwise it starts
  // at 0.
  t.deployed = type.fire_pos[3] != 0.0f ? 0 : 1;
  const bool down = type.orientation == "down";
  // Entities are scaled by the type scale times world scale. The pivot offset below uses the type
  // scale alone.
  const float s = type.scale * ws;

  t.box_entity = NewCube(kBoxSize);
  MoveEntity2(t.box_entity, t.x, t.y, t.z, kSpaceWorld);
  HideEntity(t.box_entity, 1);

  t.base_entity = CreateObjectEntity(type.base_obj_type, -1, 0);
  MoveEntity2(t.base_entity, t.x, t.y, t.z, kSpaceWorld);
  ScaleEntity2(t.base_entity, s, s, s, kSpaceWorld);
  const ObjectType& base = object_types.ObjectTypes.Read(type.base_obj_type);
  CreateEntityBody3(t.base_entity, base.phys_type, base.phys_weight, 0.1f, 1.0f);
  // A "down" turret turns its base and box 180 degrees about x. The pivot, attached to the box, is
  // flipped with it.
  if (down) {
    RotateEntity2(t.base_entity, 180, 0, 0, kSpaceWorld);
    RotateEntity2(t.box_entity, 180, 0, 0, kSpaceWorld);
  }

  t.pivot_entity = NewCube(kBoxSize);
  HideEntity(t.pivot_entity, 1);
  // The pivot is attached before it is moved, so its offset is in the box's space.
  AttachEntityObject2(t.box_entity, "", EntityID(t.pivot_entity));
  MoveEntity(t.pivot_entity, type.top_obj_coord[0] * type.scale, type.top_obj_coord[1] * type.scale,
             type.top_obj_coord[2] * type.scale);

  // The update puts the head on the pivot every frame.
  t.head_entity = CreateObjectEntity(type.top_obj_type, -1, 0);
  ScaleEntity2(t.head_entity, s, s, s, kSpaceWorld);
  CreateEntityBody2(t.head_entity, 1, 1.0f);

  // A wreck is built only when the type lists destroyed bases. One is picked at random, placed
  // like the base, then hidden with its body disabled.
  if (!type.destr_base.Empty()) {
    const int64_t e = CreateObjectEntity(PickTurretPart(type.destr_base), -1, 0);
    ScaleEntity2(e, s, s, s, kSpaceWorld);
    MoveEntity2(e, t.x, t.y, t.z, kSpaceWorld);
    if (down) RotateEntity2(e, 180, 0, 0, kSpaceWorld);
    t.wreck_entity = e;
    HideEntity(e, 1);
    CreateEntityBody3(e, 1, 10.0f, 0.1f, 1.0f);
    DisableEntityBody(e, 1);
  }

  // The scorch uses the fixed object type "exp_dirt_1", scaled by the world scale only.
  t.scorch_entity = CreateObjectEntity("exp_dirt_1", -1, 0);
  ScaleEntity2(t.scorch_entity, ws, ws, ws, kSpaceWorld);
  HideEntity(t.scorch_entity, 1);

  t.gun = type.gun_type;
  t.ammo = type.ammo;
  // Life is maxlife times life_rate. 100 with a rate of 0.5 gives 50.
  t.life = static_cast<float>(type.maxlife) * game_start.life_rate;
  t.gun_coord = type.gun_coord;
  // The casing model reads t.ammo, so it must come after the ammo is set.
  MakeCasingModel(t, weapon_types.AmmoTypes.Read(t.ammo));

  // Summed model heights 2 and 1 with world scale 10 and a top y offset of 5 give 25.
  t.base_height = (Height(t.base_entity) + Height(t.head_entity)) * ws - type.top_obj_coord[1];
  t.home_x = t.x;
  t.home_y = t.y;
  t.home_z = t.z;
  t.fire_pos = type.fire_pos;
  if (!type.fire_pos_mv_sound.empty()) FetchSound(type.fire_pos_mv_sound, 0);

  // Gun points need the pivot and gun_coord set above, and are made only for a recognised gun
  // name.
  if (IsGunName(t.gun)) MakeGunPoints(t, type);
  MakeLights(t, type);
  if (!type.title.empty()) MakeHealthBars(t, type);
  WarmUp(type.destr_top);
  WarmUp(type.destr_top2);
  WarmUp(type.destr_pieces);
}

void AddSceneTurret(const std::string& value) {
  // A line with fewer than six fields or an empty name is logged and dropped.
  if (CountFields(value, ",") < 6 || Field(value, 1).empty()) {
    WriteLog("! Turret line incomplete : " + value + " !");
    return;
  }
  // Fields 4 to 6 must also pass as a place within the world.
  if (!CheckSceneLine(value, ",", 6, {4, 5, 6}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {4, 5, 6}))
    return;
  const std::string name = Field(value, 1);
  const std::string type = Field(value, 2);
  // As an actor line: a type that is not configured would build a turret of nothing.
  if (!turret_types.TurretTypes.Find(type)) {
    WriteLog("! Unknown turret type : " + type + " (turret " + name + ") !");
    return;
  }
  // A repeated name logs a warning and frees the old objects. The same record is then overwritten
  // by CreateTurret.
  if (Turret* old = turrets.Turrets.Find(name)) {
    WriteLog("! Turret same name " + name + " !");
    FreeTurretObjects(*old);
  }
  CreateTurret(name, type, Field(value, 3), FloatField(value, 4), FloatField(value, 5),
               FloatField(value, 6));
}

// Only the records are dropped here; their engine objects are not freed by this call.
void ClearTurrets() { turrets.Turrets.Clear(); }
