/*
 * Builds the visible parts of an actor's weapon slots: a hidden, additive muzzle-flash plane at
 * the slot's gun point, and a hidden casing model under slot 0's reserved entity, which shots
 * copy. Mesh, entity and material numbers come from the actor counters. EquipActorWeapon sets the
 * gun and ammunition, then either gives an existing flash entity a rebuilt material or builds the
 * visuals through CreateWeaponSlotVisuals.
 */
#include "actors/weapon_slots.h"

#include "actors/actor_numbers.h"
#include "core/log.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "platform/engine.h"
#include "services/resource_cache.h"

namespace {

constexpr int64_t kNoCulling = 1;
constexpr int64_t kAdditive = 1;
constexpr int64_t kNoShadows = 8;  // the render mode of an entity that casts no shadow

// The slot of the low byte of the argument; nullptr (logged) for a byte outside 0 ... 2.
ActorWeaponSlot* FindSlot(const std::string& name, int64_t slot) {
  Actor* actor = actors.Actors.Find(name);
  if (!actor) return nullptr;
  // Only the low byte counts: 258 selects slot 2, while -1 gives 255 and is logged.
  const int64_t index = slot & 0xFF;
  if (index > 2) {
    WriteLog("! Actor " + name + " has no weapon slot " + std::to_string(index) + " !");
    return nullptr;
  }
  return &actor->weapons[static_cast<size_t>(index)];
}

void FreeEntityIfAny(int64_t entity) {
  if (entity != 0 && IsEntity(entity)) FreeEntity(entity);
}

void MakeFlash(const Actor& actor, ActorWeaponSlot& slot, size_t index, const AmmoType& ammo) {
  // The earlier flash is freed first, so rebuilding a slot leaves no stray plane.
  FreeEntityIfAny(slot.flash_entity);
  const int64_t mesh = TakeActorMeshNumber();
  const int64_t entity = TakeActorEntityNumber();
  const int64_t material = TakeActorMaterialNumber();
  CreatePlane(mesh, 1.0f, 1.0f, 1, 1, 1.0f, 1.0f);
  MakeFlashMaterial(material, ammo.shot_flash_texture);
  CreateEntity(entity, MeshID(mesh), MaterialID(material));
  KeepGlowShadowless(entity);
  const float s = ammo.shot_flash_size * world_values.world_scale;
  ScaleEntity2(entity, s, s, s, kSpaceWorld);
  // The gun point comes from the actor type's gun at the same index as the slot.
  const auto& point = actor_types.ActorTypes.Read(actor.actor_type).guns[index].gun_point;
  MoveEntity(entity, point[0], point[1], point[2]);
  // Shown only while the gun fires.
  HideEntity(entity, 1);
  slot.flash_entity = entity;
  slot.flash_material = material;
}

// The casing model of the actor under slot 0's reserved entity number, with a mesh and a material
// of the actor counters. It stays hidden: the shots copy it.
void MakeCasingModel(Actor& actor) {
  ActorWeaponSlot& first = actor.weapons[0];
  const std::string& shell = weapon_types.AmmoTypes.Read(first.ammo).shell;
  // Nothing is built without a shell, for "none", or when slot 0 has no reserved entity number.
  if (shell.empty() || shell == "none" || first.shell_entity == 0) return;
  const ObjectType& type =
      object_types.ObjectTypes.Read(weapon_types.ShellTypes.Read(shell).object_type);
  const int64_t mesh = TakeActorMeshNumber();
  const int64_t material = TakeActorMaterialNumber();
  // A failed load is logged, and the entity is still created from that mesh number.
  if (LoadMesh(mesh, type.mesh) == 0) WriteLog("! ! Can't load model : " + type.mesh + " !");
  CreateMaterial(material, TextureID(FetchTexture(type.material, 0)));
  CreateEntity(first.shell_entity, MeshID(mesh), MaterialID(material));
  HideEntity(first.shell_entity, 1);
}

}  // namespace

void MakeFlashMaterial(int64_t material, const std::string& texture) {
  CreateMaterial(material, TextureID(FetchTexture(texture, 0)));
  MaterialCullingMode(material, kNoCulling);
  MaterialBlendingMode(material, kAdditive);
  DisableMaterialLighting(material, 1);
}

void KeepGlowShadowless(int64_t entity) { EntityRenderMode(entity, kNoShadows); }

void CreateWeaponSlotVisuals(const std::string& name, int64_t slot, const std::string& ammo) {
  ActorWeaponSlot* s = FindSlot(name, slot);
  if (!s) return;
  Actor& actor = *actors.Actors.Find(name);
  s->ammo = ammo;
  const AmmoType& type = weapon_types.AmmoTypes.Read(ammo);
  // The casing model is made whether or not a flash texture exists; it always works from slot 0.
  if (!type.shot_flash_texture.empty())
    MakeFlash(actor, *s, static_cast<size_t>(slot & 0xFF), type);
  MakeCasingModel(actor);
}

void EquipActorWeapon(const std::string& name, int64_t slot, const std::string& gun,
                      const std::string& ammo) {
  ActorWeaponSlot* s = FindSlot(name, slot);
  if (!s) return;
  Actor& actor = *actors.Actors.Find(name);
  s->gun = gun;
  s->ammo = ammo;
  const std::string& flash = weapon_types.AmmoTypes.Read(ammo).shot_flash_texture;
  if (!flash.empty()) {
    // An existing flash keeps its entity, scale and place; only the material is rebuilt under the
    // same number.
    if (s->flash_entity != 0 && IsEntity(s->flash_entity)) {
      MakeFlashMaterial(s->flash_material, flash);
      SetEntityMaterial(s->flash_entity, MaterialID(s->flash_material));
    } else {
      CreateWeaponSlotVisuals(name, slot, ammo);
    }
  }
  // The icon follows the newly equipped gun, whichever slot it went to.
  actors.weapon_icon_sprite = weapon_types.GunTypes.Read(gun).interf_ico;
  // Every slot's reload, not only this one, starts again from its gun's delay.
  for (ActorWeaponSlot& each : actor.weapons)
    each.reload = weapon_types.GunTypes.Read(each.gun).delay;
}
