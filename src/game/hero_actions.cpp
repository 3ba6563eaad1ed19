/*
 * Handles the hero's hand actions and quick slots each frame. UpdateHeroActions looks up the hero
 * once per frame and passes it to the lamp keys, firing, throwing a carried object and grenade
 * throwing; each of these returns early when there is no hero. UpdateHeroActionKeys turns the
 * mouse wheel, or a number key's release, into a quick-key string. It then looks that string up in
 * the hero's number-key table to set a weapon, repair, raise the shield or use a battery. The
 * hero_actions state keeps the lamp mode, grenade delay, wheel cooldown and carried item counts
 * between frames.
 */
#include "game/hero_actions.h"

#include <algorithm>
#include <string>

#include "actors/actors.h"
#include "actors/carried_object.h"
#include "actors/firing.h"
#include "actors/hero.h"
#include "actors/hero_grace.h"
#include "actors/hero_maximum.h"
#include "actors/hero_weapons.h"
#include "actors/world_collisions.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/random_geometry.h"
#include "model/active_objects.h"
#include "model/clip_playback.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "model/editor.h"
#include "model/engine_config.h"
#include "model/frame_loop.h"
#include "model/hero_actions.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "scene/particles.h"
#include "scene/ring_objects.h"
#include "services/interface_assets.h"
#include "services/sound_playback.h"
#include "town/inventory.h"
#include "ui/hud.h"
#include "world/active_objects.h"

namespace {

// The quick-slot keys in the order they are tested, each later one overriding: 1 to 4, 0, 9, 8.
constexpr struct {
  // The key string is also the lookup key into NumberKeyActions and, once parsed, decides whether
  // the weapon panel is shown.
  int scan_code;
  const char* key;
} kQuickKeys[] = {{2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {11, "0"}, {10, "9"}, {9, "8"}};

bool ClipPlays() { return clip_playback.clip_playing != 0; }

// --- lamp ---

void UpdateLamp(const Actor* hero) {
  HeroActionsState& h = hero_actions;
  if (key_released(kKeyL)) {
    // Each release of L flips the lamp; any nonzero value counts as on.
    h.lamp_on = h.lamp_on != 0 ? 0 : 1;
    if (hero) ShowHeroLamp(*hero);
  }
  if (key_released(kKeyM)) {
    // Any mode other than "point" becomes "point", so an unknown mode is repaired by one press of
    // M.
    h.hero_light_mode = h.hero_light_mode == "point" ? "spot" : "point";
    // A lamp that is off stays hidden; the new mode takes effect when it is next switched on.
    if (hero && h.lamp_on == 1) ShowHeroLamp(*hero);
  }
}

// --- fire, throw ---

void UpdateFire(const Actor* hero) {
  // The hold is run down every frame, before any early return, so it keeps counting even while
  // nothing fires.
  const bool held = RunDownHeroFireHold();
  // A carried object blocks firing; the left button throws it instead.
  if (!hero || frame_loop.mouse_left_button < 1 || hero->carried_entity != 0 || ClipPlays() || held)
    return;
  ShowCrosshair();
  EndHeroGrace();
  FireActorWeapons(actors.hero_actor_name, 0);
}

// The left button throws the carried object, the right one lets it go.
void UpdateThrow(const Actor* hero) {
  const FrameLoopState& f = frame_loop;
  if (!hero || (f.mouse_left_button != 1 && f.mouse_right_button != 1) ||
      hero->carried_entity < 1 || ClipPlays())
    return;
  const EngineConfig& c = engine_config;
  // When both buttons are down, the right button wins and the object is only released.
  ThrowCarriedObject(f.mouse_right_button == 1 ? c.carry_object_release_imp
                                               : c.carry_object_throw_imp);
}

// --- grenades ---

// Where a grenade leaves the hand: the first gun's muzzle, or for a hero without a gun the point
// ahead of its body rather than the world's origin.
void GrenadeStart(const Actor& hero, float& x, float& y, float& z) {
  int64_t from = hero.weapons[0].gun_entity;
  // A zero or stale gun entity falls back to the aim entity.
  if (from == 0 || !IsEntity(from)) from = hero.aim_entity;
  x = EntityX(from);
  y = EntityY(from);
  z = EntityZ(from);
}

void ThrowGrenade(const Actor& hero, const GrenadeType& type) {
  HeroActionsState& a = hero_actions;
  const ObjectType& object_type = object_types.ObjectTypes.Read(type.object_type);
  // The right button arms the grenade with fuse_only 0; any other throw arms it with 1.
  const int8_t fuse_only = frame_loop.mouse_right_button == 1 ? 0 : 1;
  a.grenade_throw_delay = type.throw_delay;

  const int64_t entity = CreateRingObjectEntity(type.object_type);
  float sx = 0.0f, sy = 0.0f, sz = 0.0f;
  GrenadeStart(hero, sx, sy, sz);
  MoveEntity2(entity, sx, sy, sz, kSpaceWorld);
  const int64_t aim = hero.aim_entity, body = hero.model_entity;
  // The direction from body to aim is not normalised, so its length scales the throw: an offset of
  // (0, 0, 2) with impulse 10 gives (0, 0, 20).
  const float dx = EntityX(aim) - EntityX(body);
  const float dy = EntityY(aim) - EntityY(body);
  const float dz = EntityZ(aim) - EntityZ(body);
  const float impulse =
      type.throw_impulse * actor_types.ActorTypes.Read(hero.actor_type).gren_throw_imp_kf;
  const float scale = object_type.pre_scale;
  ScaleEntity2(entity, scale, scale, scale);
  CreateEntityBody3(entity, object_type.phys_type, object_type.phys_weight, object_type.phys_elast,
                    object_type.phys_frict);

  const std::string name = NumberedObjectName("f_grenade-");
  RegisterActiveObject(name, entity, object_type.action_type, type.object_type, RoundHalfEven(sx),
                       RoundHalfEven(sy), RoundHalfEven(sz));
  // The emitter name is unique per entity, tying the flight particles to this grenade.
  const std::string emitter = "gren" + std::to_string(entity);
  ArmThrownGrenade(name, emitter);
  SpawnParticleEffect(emitter, type.fly_particle, sx, sy, sz, -1, 0);
  // The last component adds a random spin of up to 0.1 either way.
  ApplyEntityImpulse2(entity, dx * impulse, dy * impulse, dz * impulse, 0.0f, 0.1f,
                      RollSignedFloat(0.1f));
  WatchLiveGrenade(name, entity, fuse_only);
  PlayNamedSound(type.shot_sound, 0);
  TakeHeroGrenade();
}

void UpdateGrenade(const Actor* hero) {
  HeroActionsState& a = hero_actions;
  // The delay counts down before the key test, so a throw delay of 3 blocks the next throw for
  // three frames in which this step runs.
  if (a.grenade_throw_delay >= 1) --a.grenade_throw_delay;
  // The release is taken whenever the step runs, so that one made too early is not kept.
  if (!key_released(kKeyG) || a.grenade_throw_delay != 0 || ClipPlays() || !hero) return;
  const GrenadeStock& stock = *SelectHeroGrenades();
  if (stock.count < 1) return;
  const GrenadeType* type = weapon_types.GrenadeTypes.Find(stock.grenade_type);
  // A missing grenade type, an empty object type or an unknown object type is logged, and no
  // grenade is thrown or taken.
  if (!type || type->object_type.empty() || !object_types.ObjectTypes.Find(type->object_type)) {
    WriteLog("! Grenade type not configured : " + stock.grenade_type + " !");
    return;
  }
  EndHeroGrace();
  ThrowGrenade(*hero, *type);
}

// --- quick slots ---

void ChooseByWheel() {
  HeroActionsState& a = hero_actions;
  // The choice is reset every frame, so a wheel turn acts for one frame only.
  a.wheel_weapon_choice = 0;
  a.wheel_cooldown = std::max<int64_t>(0, a.wheel_cooldown - 1);
  const int64_t wheel = frame_loop.mouse_wheel_delta;
  if (wheel == 0 || a.wheel_cooldown != 0 || editor.editor_active != 0) return;
  // After a turn, the wheel is ignored for 30 frames.
  a.wheel_cooldown = 30;
  // The slot wraps around: slot 4 plus one gives 1, and slot 1 minus one gives 4.
  int64_t choice = hero_values.hero_weapon_slot + (wheel > 0 ? 1 : -1);
  if (choice > 4) choice = 1;
  if (choice < 1) choice = 4;
  a.wheel_weapon_choice = choice;
}

// The owned weapon slot of the gun, unless that gun is already in the hand; only with rounds.
void SetWeapon(const Actor* hero, const NumberKeyAction& action) {
  const HeroValues& h = hero_values;
  int64_t slot = 0;
  for (int64_t i = 1; i <= 9 && i < h.HeroWeapons.Size(); ++i) {
    if (!action.gun.empty() && h.HeroWeapons[i].gun == action.gun) {
      slot = i;
      break;
    }
  }
  // A gun already in hand gives slot 0, which ends the change.
  if (hero && hero->weapons[0].gun == action.gun) slot = 0;
  if (slot < 1) return;
  const int64_t rounds = h.HeroWeapons[slot].ammo_count;
  // A slot with no rounds is refused, but a count of -1 passes.
  if (rounds < 1 && rounds != -1) return;
  TakeHeroWeapon(slot, action.gun, action.ammo);
  PlayNamedSound("change_gun", 0);
  ShowWeaponCrosshair(slot);
}

// A repair kit in the dungeon, a medkit in the town. Only a living hero is mended, and only with
// an item in hand, up to the maximum that the enhancements raised.
void Repair(const Actor* hero) {
  const EngineConfig& c = engine_config;
  const int64_t scene = world_values.scene_type;
  if (scene == kSceneDungeon) {
    if (hero && hero->life > 0.0f && UseHeroItem("repair_box_1")) {
      MendHero(static_cast<float>(c.repair_box_add_point));
      FlashLifeBar();
      PlayNamedSound("repair_droid", 0);
    }
    // The count is refreshed even when nothing was used, so the stored figure follows the
    // inventory.
    hero_actions.repair_box_count = GetActorInventoryCount("repair box", "");
  } else if (scene == kSceneTown) {
    if (hero && hero->life > 0.0f && GetInventoryCount("medkit") >= 1) {
      MendHero(static_cast<float>(c.medkit_add_point));
      FlashLifeBar();
      PlayNamedSound("repair_droid", 0);
      ChangeInventoryItem("medkit", -1);
    }
    RefreshMedkitCount();
  }
}

void RaiseShield(const Actor* hero) {
  // The shield is raised only while shield_off is exactly 1.
  if (!hero || hero->shield_off != 1) return;
  RaiseHeroShield();
  hero_actions.shield_count = GetActorInventoryCount("shield", "");
}

void UseBattery(const Actor* hero) {
  if (hero && UseHeroItem("battery_1")) {
    RechargeHero(25.0f);
    PlayNamedSound("battery_recharge", 0);
  }
  hero_actions.battery_count = GetActorInventoryCount("battery", "");
}

}  // namespace

void ShowHeroLamp(const Actor& hero) {
  const std::string& mode = hero_actions.hero_light_mode;
  const bool on = hero_actions.lamp_on != 0;
  // With the lamp on and an unknown mode, the lights are left as they are; with the lamp off,
  // every light is hidden whatever the mode.
  if (on && mode != "point" && mode != "spot") return;
  for (const ActorLight& light : hero.lights) {
    const bool shown =
        on && (mode == "point" ? light.kind == "point" : light.kind.compare(0, 4, "spot") == 0);
    HideLight(light.light, shown ? 0 : 1);
  }
}

void UpdateHeroActions() {
  const Actor* hero = FindHero();
  UpdateLamp(hero);
  UpdateFire(hero);
  UpdateThrow(hero);
  UpdateGrenade(hero);
}

void RefreshCarriedCounts() {
  HeroActionsState& h = hero_actions;
  h.repair_box_count = GetActorInventoryCount("repair box", "");
  h.shield_count = GetActorInventoryCount("shield", "");
  h.battery_count = GetActorInventoryCount("battery", "");
}

void RefreshMedkitCount() { hero_actions.medkit_count = GetInventoryCount("medkit"); }

void UpdateHeroActionKeys() {
  HeroActionsState& a = hero_actions;
  ChooseByWheel();
  a.quick_key.clear();
  for (int64_t i = 0; i < static_cast<int64_t>(std::size(kQuickKeys)); ++i) {
    // Every key is tested, so that each release is taken in its own frame.
    const bool released = key_released(kQuickKeys[i].scan_code) == 1;
    // Later keys override earlier ones: a wheel choice of 2 with 0 released in the same frame
    // gives "0". Wheel choices 1 to 4 map to indexes 0 to 3, which are keys "1" to "4".
    if (released || (i < 4 && a.wheel_weapon_choice == i + 1)) a.quick_key = kQuickKeys[i].key;
  }
  if (a.quick_key.empty()) return;
  const int64_t number = ParseInteger(a.quick_key);
  // Only keys 1 to 4 fall in this range; 0, 8 and 9 leave the panel and crosshair alone.
  if (number >= 1 && number <= 5) {
    ShowWeaponPanel();
    ShowCrosshair();
  }
  const Actor* hero = FindHero();
  const NumberKeyAction& action = hero_values.NumberKeyActions.Read(a.quick_key);
  // An action name other than these four does nothing.
  if (action.action == "set_weapon")
    SetWeapon(hero, action);
  else if (action.action == "repair")
    Repair(hero);
  else if (action.action == "shield")
    RaiseShield(hero);
  else if (action.action == "battery")
    UseBattery(hero);
}
