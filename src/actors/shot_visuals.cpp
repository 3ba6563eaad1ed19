#include "actors/shot_visuals.h"

#include "actors/weapon_slots.h"
#include "core/body_groups.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/actors.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/defs/special_effect_types.h"
#include "model/defs/weapon_types.h"
#include "model/interface_assets.h"
#include "model/particles.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "scene/particles.h"
#include "scene/ring_objects.h"
#include "services/sound_playback.h"

namespace {

constexpr int64_t kLaunchEffectFrames = 50;
constexpr int64_t kDiffuse = 0;
constexpr int64_t kEmissive = 3;

bool EntityAlive(int64_t n) { return IsEntity(n) != 0; }

// A casing takes only an entity under its number, but the pool's other users (world labels, the
// battle's casing models) hold meshes, materials and textures under theirs.
bool InstanceNumberInUse(int64_t n) {
  return IsEntity(n) || IsMaterial(n) || IsTexture(n) || IsMesh(n);
}

// A trail or hit effect named "" or "none" (an empty list value gives one) starts nothing.
bool IsScript(const std::string& name) { return !name.empty() && LowerCase(name) != "none"; }

// Cube, sphere and cylinder under one shot number: mesh, material and entity.
int64_t MakePrimitive(const AmmoType& a, int64_t n) {
  if (a.bullet_form == "cube")
    CreateCube(n, a.bullet_size);
  else if (a.bullet_form == "sphere")
    CreateSphere2(n, a.bullet_size, 6, 6);
  else
    CreateCylinder(n, a.bullet_size / 10.0f, a.bullet_size);
  CopyMaterial(interface_assets.shot_material_template, n);
  if (a.bullet_dif_color != 0) SetMaterialColor(n, kDiffuse, a.bullet_dif_color);
  if (a.bullet_emis_color != 0) SetMaterialColor(n, kEmissive, a.bullet_emis_color);
  CreateEntity(n, MeshID(n), MaterialID(n));
  return n;
}

void MakeProjectile(Shot& s, const AmmoType& a) {
  if (a.bullet_form.empty() || a.bullet_form == "none") return;
  NumberPools& p = number_pools;
  // Numbers whose projectile still flies are passed over; with every one in flight the shot flies
  // unseen rather than take another shot's model.
  const int64_t n =
      TakeWrappingNumber(p.shot_number_next, p.shot_number_first, p.shot_number_last, EntityAlive);
  const std::string& form = a.bullet_form;
  if (form == "cube" || form == "sphere" || form == "cylinder") {
    if (!EntityAlive(n)) s.entity = MakePrimitive(a, n);
  } else if (object_types.ObjectTypes.Find(form)) {
    s.entity = CreateRingObjectEntity(form);
    const float k = a.bullet_size * world_values.world_scale;
    ScaleEntity2(s.entity, k, k, k, kSpaceWorld);
  } else {
    WriteLog("! Unknown bullet form : " + form + " !");
  }
  if (s.entity == 0) return;
  HideEntity(s.entity, a.bullet_hide);
  KeepGlowShadowless(s.entity);
}

// The trails leave backward, from the aim point toward the launch point.
void MakeTrails(Shot& s, AmmoType& a) {
  const Vec3 d = Difference(s.start, s.aim);
  const float length = Length(d);
  for (a.bullet_emitter.Reset(); const NameValue* entry = a.bullet_emitter.Next();) {
    if (!IsScript(entry->name)) continue;
    const std::string effect = UniqueEffectName("any");
    const int64_t emitter =
        SpawnParticleEffect(effect, entry->name, s.pos[0], s.pos[1], s.pos[2], -1, 0);
    if (emitter == 0) continue;
    if (length > 0.0f)
      ParticleEmitterDirection(emitter, d[0] / length, d[1] / length, d[2] / length);
    s.trail_emitters.Append() = {emitter, entry->value, effect};
  }
}

void MakeLaunchEffects(Shot& s, AmmoType& a) {
  for (a.shot_emitter.Reset(); const std::string* script = a.shot_emitter.Next();) {
    if (script->empty() || LowerCase(*script) == "none") continue;
    const std::string name = NumberedEffectName("gun_shot");
    s.launch_emitters.Append() = name;
    SpawnParticleEffect(name, *script, s.start[0], s.start[1], s.start[2], kLaunchEffectFrames, 0);
  }
}

void MakeRibbon(Shot& s, const AmmoType& a) {
  if (a.ribbon.empty()) return;
  const RibbonType* r = special_effect_types.RibbonTypes.Find(a.ribbon);
  if (!r) return;
  s.ribbon_material = GetScriptMaterial(-1, r->material);
  const int64_t eff = CreateRibbonEffect(-1, MaterialID(s.ribbon_material), r->chains, r->elements,
                                         static_cast<float>(r->length));
  RibbonEffectColor(eff, 0, r->color, r->fade_color);
  RibbonEffectWidth(eff, 0, r->width, r->fadewidth);
  s.ribbon_effect = eff;
  s.ribbon_node = CreateNode2(-1, s.pos[0], s.pos[1], s.pos[2]);
  AttachRibbonEffect(eff, NodeID(s.ribbon_node));
}

// The entity the shooter built for its shots to copy as casings; 0 for a shooter that is gone.
int64_t CasingModel(const Shot& s) {
  if (s.shooter_kind == kShooterActor) {
    const Actor* actor = actors.Actors.Find(s.shooter);
    return actor ? actor->weapons[0].shell_entity : 0;
  }
  if (s.shooter_kind == kShooterTurret) {
    const Turret* turret = turrets.Turrets.Find(s.shooter);
    return turret ? turret->shell_entity : 0;
  }
  if (s.shooter_kind == kShooterCombatDroid) {
    const BattleUnit* unit = battle_units.BattleUnits.Find(s.shooter);
    return unit ? unit->weapons[0].casing_entity : 0;
  }
  return 0;
}

void EjectCasing(const Shot& s, const AmmoType& a) {
  if (a.shell == "none" || a.shell.empty()) return;
  // Without a model to copy there is no casing, rather than a copy of whatever entity 0 is.
  const int64_t model = CasingModel(s);
  if (model == 0 || !IsEntity(model)) return;
  NumberPools& p = number_pools;
  const int64_t c = TakeWrappingNumber(p.instance_material_next, p.instance_material_first - 1,
                                       p.instance_material_last, InstanceNumberInUse);
  // Every number held: a new casing would take over a living object.
  if (InstanceNumberInUse(c)) return;
  const ShellType& shell = weapon_types.ShellTypes.Read(a.shell);
  const ObjectType& type = object_types.ObjectTypes.Read(shell.object_type);

  CopyEntity(model, c);
  const float k = type.pre_scale * world_values.world_scale;
  ScaleEntity(c, k, k, k);
  MoveEntity2(c, EntityX(s.shell_point), EntityY(s.shell_point), EntityZ(s.shell_point),
              kSpaceWorld);
  EntityBodyGroup(c, kCasingBodies);
  CreateEntityBody2(c, type.phys_type, type.phys_weight);

  // The shot's heading, turned by the casing type's angles.
  const float heading = static_cast<float>(
      RoundHalfEven(CalcAngleToPoint(RoundHalfEven(s.start[0]), RoundHalfEven(s.start[2]),
                                     RoundHalfEven(s.aim[0]), RoundHalfEven(s.aim[2]), 0) -
                    90.0f));
  float x = s.start[0], y = s.start[1], z = s.start[2];
  MoveByAngle3D(x, y, z, heading + static_cast<float>(shell.angle_xz),
                static_cast<float>(shell.angle_y), shell.speed);
  // Pushed off its centre, the casing tumbles.
  const float j = shell.imp_shift + RollSignedFloat(shell.imp_shift / 2.0f);
  ApplyEntityImpulse2(c, x - s.start[0], y - s.start[1], z - s.start[2], 0.0f, j, 0.0f);
  // The type's factor weighs gravity only: held across as well, a casing would keep its throw's
  // speed for good, neither slowed by the floor nor stopped by a wall.
  EntityLinearFactor(c, 1.0f, shell.gravi_factor, 1.0f);
  shots.Shells.Append() = {c, a.shell, shell.lifetime};
}

}  // namespace

void CreateShotVisual(Map<Shot>& all) {
  Shot* s = all.Current();
  if (!s) return;
  AmmoType* a = weapon_types.AmmoTypes.Find(s->ammo);
  if (!a) return;
  MakeProjectile(*s, *a);
  MakeTrails(*s, *a);
  MakeLaunchEffects(*s, *a);
  if (a->shot_sound != "none" && !a->shot_sound.empty())
    PlayNamedSound3D(a->shot_sound, s->start[0], s->start[1], s->start[2], 0);
  MakeRibbon(*s, *a);
  EjectCasing(*s, *a);
}

void FreeShotVisual(Shot& s) {
  for (s.trail_emitters.Reset(); const TrailEmitter* trail = s.trail_emitters.Next();) {
    if (IsParticleEmitter(trail->emitter)) FreeParticleEmitter(trail->emitter);
    // The endless record would otherwise stay, holding a name and an emitter number for good.
    ForgetParticleEffect(trail->effect, trail->emitter);
  }
  s.trail_emitters.Clear();
  if (s.entity > 0 && IsEntity(s.entity)) FreeEntity(s.entity);
  if (s.ribbon_node != 0 && IsNode(s.ribbon_node)) FreeNode(s.ribbon_node);
  if (s.ribbon_effect != 0 && IsEffect(s.ribbon_effect)) FreeEffect(s.ribbon_effect);
  if (s.ribbon_material > 0 && IsMaterial(s.ribbon_material)) FreeMaterial(s.ribbon_material);
  s.entity = s.ribbon_node = s.ribbon_effect = s.ribbon_material = 0;
}

void AgeShells() {
  List<Shell>& all = shots.Shells;
  for (all.Reset(); Shell* shell = all.Next();) {
    const ShellType& type = weapon_types.ShellTypes.Read(shell->shell_type);
    const float v = GetEntityAttribute(shell->entity, kAttributeBodySpeed);
    // A limit of 0 bounds nothing (it would divide by zero).
    if (type.velos_limit > 0.0f && v > type.velos_limit)
      SetEntityAttribute(shell->entity, kAttributeSetBodySpeed, v / type.velos_limit);
    if (--shell->frames_left >= 0) continue;
    if (IsEntity(shell->entity)) FreeEntity(shell->entity);
    all.DeleteCurrent();
  }
}

void ClearShells() {
  List<Shell>& all = shots.Shells;
  for (all.Reset(); const Shell* shell = all.Next();)
    if (IsEntity(shell->entity)) FreeEntity(shell->entity);
  all.Clear();
}
