#include "battle/battle_units_frame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_grid.h"
#include "battle/hour_window.h"
#include "battle/unit_moves.h"
#include "battle/unit_titles.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/actors.h"
#include "model/battle_shots.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/movement_defs.h"
#include "model/engine_config.h"
#include "model/environment.h"
#include "model/shots.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/particles.h"
#include "services/sound_playback.h"
#include "services/world_labels.h"

namespace {

constexpr float kViewerDistanceWithoutBody = 20.0f;
constexpr float kTitleSizeFar = 5.0f;
constexpr float kTitleSizeMin = 2.2f;

bool IsDroid(const BattleUnit& u) {
  return !u.droid_type.empty() && u.droid_type != kCommanderType;
}

// 1. The running sum is rounded after each addition.
void AddToSideSum(const BattleUnit& u) {
  if (!IsDroid(u)) return;
  int64_t& sum = u.team == 1 ? battle_units.battle_units_side1 : battle_units.battle_units_side2;
  sum = RoundHalfEven(static_cast<double>(sum) + u.life);
}

float ViewerDistance(const BattleUnit& u) {
  if (u.base_entity <= 0 || !IsEntity(u.base_entity)) return kViewerDistanceWithoutBody;
  const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
  return Distance3D(hero.x, hero.y, hero.z, EntityX(u.base_entity), u.height,
                    EntityZ(u.base_entity));
}

// 3. One point a frame up to the type's max_able_resp; the title follows every
// max_able_resp / 50 + 1 frames.
void GrowReadiness(BattleUnit& u) {
  const int64_t most = combat_droid_types.CombatDroidTypes.Read(u.droid_type).max_able_resp;
  if (u.readiness >= most) return;
  ++u.readiness;
  if (--u.readiness_step < 0) {
    u.readiness_step = most / 50;
    u.title_dirty = 1;
  }
}

// 4. Sparks every 30 to 90 frames while the stun lasts; each goes out when the stun ends.
void CountStun(BattleUnit& u) {
  if (u.life < 1.0f || u.emi_stun <= 0) return;
  --u.emi_stun;
  if (--u.emi_effect_timer > 0) return;
  const int64_t spread = battle_values.emi_stun_spread;
  u.emi_effect_timer = spread + RollSigned(spread / 2);
  SpawnParticleEffect("any", "cdrd_emi_hit_2", CellToWorld(u.world_x), u.height / 2.0f,
                      CellToWorld(u.world_z), std::max<int64_t>(u.emi_stun, 1), 0);
}

// 5. The shield runs out: its sound, and the shield model hides.
void CountShield(BattleUnit& u) {
  if (u.shield_time <= 0) return;
  if (--u.shield_time > 0) return;
  u.shield_time = 0;
  if (!IsEntity(u.shield_entity)) return;
  PlayNamedSound3D("droid_shield_off", CellToWorld(u.world_x), u.height / 2.0f,
                   CellToWorld(u.world_z), 0);
  HideEntity(u.shield_entity, 1);
}

// 6. The unit's spot light shines in the hours of the battle clock that the configuration gives.
void SwitchSpotLight(BattleUnit& u) {
  const EngineConfig& c = engine_config;
  u.light_on = static_cast<int8_t>(
      IsHourInRange(c.cdrd_spot_on_min_time, c.cdrd_spot_on_max_time, battle_units.clock_hour));
  HideLight(u.light, u.light_on == 1 ? 0 : 1);
}

// A tick's amount: a whole percentage from 1 to the value of life_max, at least 1 life.
int64_t TickAmount(const BattleUnit& u, const UnitBuff& buff) {
  const int64_t percent = rand_upto(RoundHalfEven(buff.value - 1.0f)) + 1;
  const int64_t amount =
      RoundHalfEven(CalcPercentOf(static_cast<float>(percent), static_cast<float>(u.life_max)));
  return std::max<int64_t>(amount, 1);
}

void ShowTickLabel(BattleUnit& u, const std::string& text, int64_t colour) {
  CreateWorldLabel(EntityX(u.base_entity), u.height, EntityZ(u.base_entity), text, colour);
  u.title_dirty = 1;
}

// 7. Repair and damage tick every skill_effect_time + 1 frames, the first in the frame the skill
// lands; every effect runs out with its duration. A destroyed unit keeps its effects frozen.
void ApplySkillEffects(BattleUnit& u) {
  for (u.buffs.Reset(); UnitBuff* buff = u.buffs.Next();) {
    if (buff->value == 0.0f || !(u.life > 0.0f)) continue;
    bool ended = false;
    const std::string& kind = u.buffs.CurrentKey();
    const bool repairs = kind == "recovery", damages = kind == "destroy";
    if ((repairs || damages) && --buff->tick_countdown < 0) {
      buff->tick_countdown = battle_values.skill_effect_time;
      int64_t amount = TickAmount(u, *buff);
      if (repairs) {
        if (u.life + static_cast<float>(amount) > static_cast<float>(u.life_max)) {
          amount = RoundHalfEven(static_cast<float>(u.life_max) - u.life);
          ended = true;
        }
        u.life += static_cast<float>(amount);
        ShowTickLabel(u, "+" + std::to_string(amount), PackColour(0, 255, 0));
      } else {
        if (u.life - static_cast<float>(amount) < 1.0f) {
          amount = RoundHalfEven(u.life - 1.0f);
          ended = true;
        }
        u.life = std::max(u.life - static_cast<float>(amount), 1.0f);
        ShowTickLabel(u, "-" + std::to_string(amount), PackColour(255, 0, 0));
      }
    }
    if (--buff->duration < 0 || ended) {
      buff->value = 0.0f;
      u.title_dirty = 1;
    }
  }
}

// 8. The title shrinks with the distance to the viewer down to its minimum.
void UpdateTitle(const std::string& key, BattleUnit& u, float distance) {
  if (u.title_dirty == 1) {
    DrawBattleUnitTitle(key);
    u.title_dirty = 0;
  }
  if (IsBillboardGroup(u.title_group) == 0) return;
  const float fade = world_values.label_fade_distance;
  const float size =
      distance > fade ? kTitleSizeFar : std::max(kTitleSizeFar * distance / fade, kTitleSizeMin);
  ResizeBillboard(0, u.title_group, size, size / 3.0f);
}

bool AxisReached(float offset, float component, bool outward) {
  if (outward) return component >= 0.0f ? offset >= component : offset <= component;
  return component > 0.0f ? offset <= 0.0f : offset >= 0.0f;
}

// A sliding part moves toward its vector (outward) or back to its mount, slowing with the way
// done when the motion eases; a looping slide turns back at the end.
void Slide(DroidPart& part, const MovementDef& def, bool loops) {
  const bool outward = part.move_dir == 1;
  const Vec3 goal = outward ? def.vector : Vec3{0, 0, 0};
  float step = def.speed;
  const float total = Length(def.vector);
  // A motion without length has no way to ease along; an easing that would turn the step around
  // stops the part where it is instead of throwing it ever farther away.
  if (def.easing != 0.0f && total > 0.0f) {
    const float done = Length(part.offset);
    const float progress = outward ? done : total - done;
    step = std::max(step - def.easing * std::fabs(progress / (total / 100.0f)), 0.0f);
  }
  MoveToward3D(part.offset[0], part.offset[1], part.offset[2], goal[0], goal[1], goal[2], step);
  bool reached = true;
  for (size_t a = 0; a < 3; ++a)
    reached = reached && AxisReached(part.offset[a], def.vector[a], outward);
  if (reached) {
    if (outward && loops)
      part.move_dir = -1;
    else
      part.moving = 0;
  }
  MoveEntity2(part.entity, part.offset[0] + part.shift[0], part.offset[1] + part.shift[1],
              part.offset[2] + part.shift[2], kSpaceParent);
}

// 9. The moving parts turn or slide by their movement until it is done.
void AnimateParts(BattleUnit& u) {
  for (u.parts.Reset(); DroidPart* part = u.parts.Next();) {
    if (part->moving != 1) continue;
    const MovementDef& def = movement_defs.MovementDefs.Read(part->move_kind);
    const Vec3& v = def.vector;
    if (def.kind == "turn_rel") {
      RotateEntity2(part->entity, v[0], v[1], v[2], kSpaceOffset);
      if (--part->move_frames <= 0) part->moving = 0;
    } else if (def.kind == "turn") {
      for (size_t a = 0; a < 3; ++a) part->rotation[a] += v[a];
      RotateEntity2(part->entity, part->rotation[0], part->rotation[1], part->rotation[2],
                    kSpaceWorld);
      if (u.action == kActionNone) part->moving = 0;
    } else if (def.kind == "move_fix" || def.kind == "move_loop_fix") {
      Slide(*part, def, def.kind == "move_loop_fix");
    }
  }
}

// 10. A commander drifts toward a goal near its home and draws a new goal once there.
void Hover(const std::string& key, BattleUnit& u) {
  const float speed = u.idle_speed;
  if (IsInRange(u.world_x, u.next_x, speed) == 1 && IsInRange(u.world_z, u.next_z, speed) == 1 &&
      IsInRange(u.world_y, u.next_y, speed) == 1) {
    u.next_x = u.idle_home[0] + RollSignedFloat(u.idle_shift);
    u.next_z = u.idle_home[1] + RollSignedFloat(u.idle_shift);
    u.next_y = u.idle_home[2] + RollSignedFloat(u.idle_shift);
  } else {
    MoveToward3D(u.world_x, u.world_z, u.world_y, u.next_x, u.next_z, u.next_y, speed);
  }
  MoveBattleUnit(key, u.world_x, u.world_z, u.world_y);
}

// 12. The camera watches the followed shot and, once it is gone, the place it was last seen.
void FollowShot() {
  ShotCameraState& c = battle_shots.shot_camera_state;
  if (c.active != 1) return;
  const int64_t camera = number_pools.clip_camera_number;
  MoveCamera2(camera, c.x, c.y + c.add_height, c.z, kSpaceWorld);
  if (const Shot* shot = shots.Shots.Find(c.shot)) {
    c.look_x = shot->pos[0];
    c.look_y = shot->pos[1];
    c.look_z = shot->pos[2];
    CameraLookAt(camera, c.look_x, c.look_y, c.look_z);
    return;
  }
  CameraLookAt(camera, c.look_x, c.look_y, c.look_z);
  if (--c.end_frames >= 0) return;
  FreeCamera(camera);
  c.active = 0;
}

}  // namespace

void UpdateBattleUnits() {
  BattleUnitsState& s = battle_units;
  s.battle_units_side1 = 0;
  s.battle_units_side2 = 0;
  const int64_t seconds = RoundHalfEven(environment.world_time);
  s.clock_hour = date_hour(seconds);
  s.clock_minute = date_minute(seconds);

  Map<BattleUnit>& units = s.BattleUnits;
  for (Map<BattleUnit>::Walk walk(units); BattleUnit* u = walk.Next();) {
    const std::string& key = units.CurrentKey();
    AddToSideSum(*u);
    const float distance = ViewerDistance(*u);
    const bool commander = u->droid_type == kCommanderType;
    if (commander) GrowReadiness(*u);
    CountStun(*u);
    CountShield(*u);
    if (IsDroid(*u)) SwitchSpotLight(*u);
    ApplySkillEffects(*u);
    UpdateTitle(key, *u, distance);
    AnimateParts(*u);
    if (commander) Hover(key, *u);
  }

  if ((s.battle_units_side1 < 1 || s.battle_units_side2 < 1) && battle_values.battle_over == 0)
    battle_values.battle_over = 1;
  FollowShot();
}
