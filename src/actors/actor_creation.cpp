#include "actors/actor_creation.h"

#include "actors/actor_numbers.h"
#include "actors/shot_values.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "defs/engine_config.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "model/game_start.h"
#include "model/interface_assets.h"
#include "platform/draw2d.h"
#include "platform/engine.h"
#include "scene/object_entities.h"
#include "scene/particles.h"
#include "services/resource_cache.h"

namespace {

constexpr int64_t kNamePlateColour = 0xFFFF;  // yellow
constexpr int64_t kBlendColour = 4;

struct Build {
  Actor& actor;
  const ActorType& type;
  const std::string& name;
  bool hero;
  float x, y, z;      // file units: the entity calls take the position unscaled
  float model_scale;  // type scale × world scale
  int64_t pick_mask;
};

// A cube of the edge under new actor mesh and entity numbers.
int64_t NewCube(float size) {
  const int64_t mesh = TakeActorMeshNumber();
  const int64_t entity = TakeActorEntityNumber();
  CreateCube(mesh, size);
  CreateEntity(entity, MeshID(mesh), 0);
  return entity;
}

void HangOn(int64_t parent, int64_t handle) {
  if (parent != 0) AttachEntityObject2(parent, "", handle);
}

// The body's pick group 1, 2 or 3 as the engine's mask bit; any other group picks nothing.
int64_t PickMaskBit(int64_t pick_mask) {
  return pick_mask >= 1 && pick_mask <= 3 ? int64_t{1} << (pick_mask - 1) : 0;
}

void LoadModelMesh(int64_t mesh, const std::string& file) {
  if (LoadMesh(mesh, file) == 0) WriteLog("! ! Can't load model : " + file + " !");
}

// The body's material: a script material, or one made from the type's texture, colours and
// layers. False when the type has none.
bool MakeBodyMaterial(int64_t material, const ObjectType& body) {
  if (body.material.empty() || body.material == "none") return false;
  if (Field(body.material, 1) == "get_material") {
    const std::string script = body.material.substr(body.material.find(',') + 1);
    if (GetScriptMaterial(material, script) == 0)
      WriteLog("! ! Can't get material : " + script + " !");
  } else {
    CreateMaterial(material, TextureID(FetchTexture(body.material, 0)));
    ApplyObjectTypeColours(material, body);
    for (const MatLayer& layer : body.mat_layer)
      AddMaterialLayer2(material, TextureID(FetchTexture(layer.texture, 0)), layer.mode);
  }
  MaterialFilteringMode2(material, engine_config.material_filter_mode,
                         engine_config.material_filter_value);
  MaterialShadingMode(material, 4);
  return true;
}

// 2. and 3. The body model and the legs, when the body's object type exists: without it nothing
// hangs on a body and the rest stands free.
void MakeModels(Build& b) {
  const ObjectType* body = object_types.ObjectTypes.Find(b.type.body_entity);
  if (!body) return;
  const int64_t mesh = TakeActorMeshNumber();
  const int64_t entity = TakeActorEntityNumber();
  const int64_t material = TakeActorMaterialNumber();
  LoadModelMesh(mesh, body->mesh);
  const bool has_material = MakeBodyMaterial(material, *body);
  b.pick_mask = PickMaskBit(body->pick_mask);
  CreateEntity3(entity, MeshID(mesh), has_material ? MaterialID(material) : 0, b.x, b.y, b.z,
                b.pick_mask);
  EntityRenderMode(entity, body->cast_shadow == 1 ? 4 : 8);
  HideEntity(entity, body->hide);
  ScaleEntity(entity, b.model_scale, b.model_scale, b.model_scale);
  b.actor.model_entity = entity;

  const std::string legs_name = LowerCase(b.type.legs_entity);
  if (legs_name.empty() || legs_name == "none") return;
  const ObjectType& legs = object_types.ObjectTypes.Read(b.type.legs_entity);
  const int64_t legs_mesh = TakeActorMeshNumber();
  const int64_t legs_entity = TakeActorEntityNumber();
  const int64_t legs_material = TakeActorMaterialNumber();
  LoadModelMesh(legs_mesh, legs.mesh);
  CreateMaterial(legs_material, TextureID(FetchTexture(legs.material, 0)));
  CreateEntity(legs_entity, MeshID(legs_mesh), MaterialID(legs_material));
  ScaleEntity(legs_entity, b.model_scale, b.model_scale, b.model_scale);
  b.actor.legs_model_entity = legs_entity;
}

// 4. The hero's movement settings come from its type; every creation starts them afresh.
void ApplyHeroSettings(const Build& b) {
  HeroValues& h = hero_values;
  h.hero_speed_factor = 1.0f;
  h.hero_turn_factor = 1.0f;
  h.hero_pitch_locked = 0;
  if (!b.hero) return;
  const ActorType& t = b.type;
  if (t.speed_rate != 0.0f) h.hero_speed_factor = t.speed_rate;
  if (t.rot_speed_rate != 0.0f) h.hero_turn_factor = t.rot_speed_rate;
  h.hero_pitch_locked = t.block_cam_axe_x_rot;
  if (t.speed_sprint_limit != 0.0f) ReplaceSprintSpeedLimit(t.speed_sprint_limit);
  const auto& shift = t.carry_object_shift;
  if (shift[0] != 0.0f || shift[1] != 0.0f || shift[2] != 0.0f)
    ReplaceCarryObjectShift(shift[0], shift[1], shift[2]);
}

// 5. The camera rides on the body; the gun points hang on the anchor, which the actor update keeps
// at the camera. A type without a camera hangs the anchor on the body, so its gun points follow
// the body.
void MakeCamera(Build& b) {
  Actor& a = b.actor;
  if (b.type.camera == 1) {
    int64_t camera = number_pools.main_camera_number;
    if (!b.hero) {
      camera = TakeActorCameraNumber();
      CreateCamera(camera, 0, 0, 40, 40);
    }
    CameraFOV(camera, static_cast<float>(engine_config.actor_camera_fov));
    CameraRange(camera, engine_config.actor_camera_range_min, engine_config.actor_camera_range_max);
    HangOn(a.model_entity, CameraID(camera));
    const float ws = world_values.world_scale;
    const auto& shift = b.type.camera_shift;
    MoveCamera(camera, shift[0] * ws, shift[1] * ws, shift[2] * ws);
    a.camera = camera;
  }
  a.camera_anchor = NewCube(0.3f);
  HideEntity(a.camera_anchor, 1);
  if (b.type.camera != 1) HangOn(a.model_entity, EntityID(a.camera_anchor));
}

// 6. The hidden collision body: what is moved, pushed and hit by rays.
void MakeCollisionBody(Build& b) {
  const int64_t mesh = TakeActorMeshNumber();
  const int64_t entity = TakeActorEntityNumber();
  const std::string& shape = b.type.phys_body;
  const float radius = b.type.phys_body_radius;
  if (shape == "cylinder" || shape == "cylinder_nob") {
    CreateCylinder(mesh, radius, b.type.phys_body_height);
    CreateEntity3(entity, MeshID(mesh), 0, b.x, b.y, b.z, b.pick_mask);
    if (shape == "cylinder") CreateEntityBody3(entity, kBodyActor, 1.0f, 1.0f, 1.0f);
  } else if (shape == "sphere") {
    CreateSphere2(mesh, radius, 16, 8);
    CreateEntity3(entity, MeshID(mesh), 0, b.x, b.y, b.z, b.pick_mask);
    CreateEntityBody3(entity, kBodyActor, 1.0f, 1.0f, 1.0f);
  } else if (shape == "mesh") {
    const ObjectType& body = object_types.ObjectTypes.Read(b.type.body_entity);
    FetchTypeMeshInto(mesh, b.type.body_entity, 0);
    CreateEntity2(entity, MeshID(mesh), 0, b.x, b.y, b.z, b.pick_mask);
    ScaleEntity(entity, b.model_scale, b.model_scale, b.model_scale);
    // Elasticity and friction go in the other order than the object types give them, as the
    // actor bodies have always been made.
    CreateEntityBody3(entity, body.phys_type, body.phys_weight, body.phys_frict, body.phys_elast);
  } else {
    return;
  }
  HideEntity(entity, 1);
  b.actor.phys_entity = entity;
  b.actor.body_height = EntityBoundingBox(entity, kBoxMaxY);
}

// 7. Muzzle and casing points of the type's guns; every slot reserves its casing-model number.
void MakeWeaponPoints(Build& b) {
  Actor& a = b.actor;
  for (size_t i = 0; i < a.weapons.size(); ++i) {
    ActorWeaponSlot& slot = a.weapons[i];
    const ActorTypeGun& gun = b.type.guns[i];
    if (IsGunName(gun.gun_name)) {
      slot.gun_entity = NewCube(0.3f);
      HangOn(a.camera_anchor, EntityID(slot.gun_entity));
      MoveEntity(slot.gun_entity, gun.gun_point[0], gun.gun_point[1], gun.gun_point[2]);
      HideEntity(slot.gun_entity, 1);
      slot.gun_point = gun.gun_point;
      slot.gun = gun.gun_name;
      const auto& shell = weapon_types.GunTypes.Read(gun.gun_name).shell_point;
      slot.shell_point = NewCube(0.02f);
      HangOn(a.model_entity, EntityID(slot.shell_point));
      MoveEntity(slot.shell_point, shell[0], shell[1], shell[2]);
      HideEntity(slot.shell_point, 1);
    }
    slot.shell_entity = TakeActorEntityNumber();
  }
}

// A hidden cube hung on the body at an offset.
int64_t MakeBodyPoint(const Build& b, float size, float dx, float dy, float dz) {
  const int64_t cube = NewCube(size);
  HangOn(b.actor.model_entity, EntityID(cube));
  MoveEntity(cube, dx, dy, dz);
  HideEntity(cube, 1);
  return cube;
}

// 10. An empty shield type is no shield, like "none": there is no shield model to make.
void MakeShield(Build& b) {
  Actor& a = b.actor;
  a.shield_type = b.type.en_shield_type;
  if (a.shield_type.empty() || a.shield_type == "none") {
    a.shield_entity = 0;
    return;
  }
  const ShieldType& shield = weapon_types.ShieldTypes.Read(a.shield_type);
  a.shield_entity = CreateObjectEntity(shield.entity_type, -1, 0);
  const float ws = world_values.world_scale;
  ScaleEntity2(a.shield_entity, ws, ws, ws, kSpaceWorld);
  HangOn(a.model_entity, EntityID(a.shield_entity));
  a.shield_off = 1;
  HideEntity(a.shield_entity, 1);
}

// 12. Emitters that follow the body, started where the actor stands.
void MakeEmitters(Build& b) {
  Actor& a = b.actor;
  const float ws = world_values.world_scale;
  for (const std::string& line : b.type.particle_move) {
    ActorEmitter& e = a.emitters.Append();
    e.script = Field(line, 2);
    e.kind = Field(line, 1);
    e.offset = {FloatField(line, 3), FloatField(line, 4), FloatField(line, 5)};
    HideEntity(a.aim_entity, 1);
    e.anchor_entity = a.aim_entity;
    e.emitter = SpawnParticleEffect("any", e.script, b.x * ws, b.y * ws, b.z * ws, -1, 0);
    if (e.emitter == 0) continue;
    HangOn(a.model_entity, ParticleEmitterID(e.emitter));
    MoveParticleEmitter(e.emitter, e.offset[0], e.offset[1], e.offset[2]);
  }
}

int64_t MakeBillboard(const Build& b, int64_t material, float raise) {
  const int64_t group = TakeActorBillboardNumber();
  CreateBillboardGroup(group, MaterialID(material), 1.0f, 1.0f);
  AddBillboard(group, 0, 0, 0);
  HangOn(b.actor.model_entity, BillboardGroupID(group));
  MoveBillboardGroup(group, 0, raise, 0);
  return group;
}

// 13. and 14. The health bar and the name plate above the body.
void MakeBars(Build& b) {
  const int64_t bar_material = TakeMaterialNumber();
  CopyMaterial(interface_assets.flash_material_template, bar_material);
  b.actor.life_bar = MakeBillboard(b, bar_material, 0.24f);

  const int64_t plate_material = TakeMaterialNumber();
  const int64_t texture = TakeSceneTextureNumber();
  CopyTexture(interface_assets.actor_texture_template, texture);
  LockTexture(texture);
  draw_font(interface_assets.label_font);
  draw_text(10, 2, b.name, kNamePlateColour);
  draw_end();
  CreateMaterial(plate_material, TextureID(texture));
  MaterialBlendingMode(plate_material, kBlendColour);
  MaterialFilteringMode(plate_material, 2);
  DisableMaterialLighting(plate_material, 1);
  b.actor.name_plate = MakeBillboard(b, plate_material, 0.26f);
}

// 19. The bodies go where the actor stands. The legs stand under the body until the actor update
// takes them over.
void PlaceBodies(const Build& b) {
  const Actor& a = b.actor;
  if (a.phys_entity != 0) MoveEntity2(a.phys_entity, a.x, a.y, a.z, kSpaceWorld);
  if (a.model_entity == 0) return;
  MoveEntity2(a.model_entity, a.x, a.y, a.z, kSpaceWorld);
  RotateEntity2(a.model_entity, a.rot_x, a.rot_y, a.rot_z, kSpaceWorld);
  if (a.legs_model_entity == 0) return;
  MoveEntity2(a.legs_model_entity, a.x, a.y + b.type.legs_entity_to_body_shift_y, a.z, kSpaceWorld);
  RotateEntity2(a.legs_model_entity, 0, a.rot_y, 0, kSpaceWorld);
}

int64_t OwnSound(const std::string& name) {
  if (name.empty()) return 0;
  const int64_t sound = FetchSound(name, 1);
  return sound > 0 ? sound : 0;
}

// 20. Step and jump sounds are loaded ahead; the move and turn sounds are the actor's own copies.
void LoadSounds(Build& b) {
  const ActorType& type = b.type;
  for (const List<std::string>* list : {&type.snd_step, &type.snd_jump_up})
    for (const std::string& name : *list) FetchSound(name, 0);
  b.actor.move_sound = OwnSound(type.move_sound_forward);
  b.actor.turn_sound = OwnSound(type.move_sound_rotate);
}

}  // namespace

void CreateActor(const std::string& name, const std::string& actor_type, const std::string& faction,
                 float x, float y, float z, float rot_x, float rot_y, float rot_z) {
  // 1. The record, and the type it is built from.
  Actor& actor = actors.Actors.FindOrAdd(name);
  // A type no file defines reads as all zeros, without adding it to the definitions.
  const ActorType& type = actor_types.ActorTypes.Read(actor_type);
  const float ws = world_values.world_scale;
  const float scale = (type.entity_scale == 0.0f ? 1.0f : type.entity_scale) * ws;
  Build b{actor, type, name, name == actors.hero_actor_name, x, y, z, scale, 0};

  MakeModels(b);
  ApplyHeroSettings(b);
  MakeCamera(b);
  MakeCollisionBody(b);
  MakeWeaponPoints(b);
  // 8. and 9. The carry point of the gravity catcher and the aim cube ahead of the body.
  const EngineConfig& c = engine_config;
  actor.carry_point = MakeBodyPoint(b, 0.1f, c.carry_object_shift_x, c.carry_object_shift_y,
                                    c.carry_object_shift_z);
  actor.aim_entity = MakeBodyPoint(b, 3.1f, 0.0f, 0.0f, -5.0f);
  MakeShield(b);
  // 11. Full energy.
  actor.energy = static_cast<float>(type.energy_max);
  MakeEmitters(b);
  MakeBars(b);
  // 15. The HUD's weapon icon of the first gun.
  if (!type.guns[0].gun_name.empty())
    actors.weapon_icon_sprite = weapon_types.GunTypes.Read(type.guns[0].gun_name).interf_ico;
  // 16. to 18. Life (other actors' by the difficulty), faction, type, regeneration, the scan
  // countdown and the place.
  actor.life = static_cast<float>(type.life_max);
  if (!b.hero) actor.life *= game_start.life_rate;
  actor.faction = faction;
  actor.actor_type = actor_type;
  actor.life_regen = type.life_regen;
  actor.scan_countdown = hero_values.actor_scan_period;
  actor.x = x * ws;
  actor.y = y * ws;
  actor.z = z * ws;
  actor.rot_x = rot_x;
  actor.rot_y = rot_y;
  actor.rot_z = rot_z;
  actor.grenade_slot = 1;
  PlaceBodies(b);
  LoadSounds(b);
}
