#include "actors/pending_combat.h"

#include "battle/battle_shot_hits.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "platform/engine.h"

// Until shot visuals and explosions land a battle shot flies unseen and a blast hurts nothing.

void CreateShotVisual(Map<Shot>&) {}
void ExplodeAtPoint(float, float, float, float, float) {}
void ExplodeAtEntity(int64_t, float, float) {}

// Until shot flight and hits land, a shot has no sounds, effects, pushes or hits on anything but
// battle units: enough for a droid battle to wait for its shots and feel them land.
void UpdateShots() {
  const bool battle =
      world_values.scene_type == kSceneSmallBattle || world_values.scene_type == kSceneBigBattle;
  Map<Shot>& all = shots.Shots;
  for (all.Reset(); Shot* s = all.Next();) {
    std::array<float, 3> step = s->pos;
    MoveToward3D(step[0], step[1], step[2], s->aim[0], s->aim[1], s->aim[2], s->speed);
    const int64_t hit = RayCollide(s->pos[0], s->pos[1], s->pos[2], step[0], step[1], step[2]);
    if (hit >= 0) {
      s->hit_entity = hit;
      s->hit_pos = {PickX(), PickY(), PickZ()};
    }
    if (s->hit_entity == 0) {
      s->pos = step;
      s->life -= 1.0f;
      if (s->entity > 0 && IsEntity(s->entity)) {
        MoveEntity2(s->entity, s->pos[0], s->pos[1], s->pos[2], 0);
        EntityLookAt(s->entity, s->aim[0], s->aim[1], s->aim[2]);
      }
    }
    const bool hit_something = s->hit_entity > 0;
    const bool arrived =
        s->speed > Distance3D(s->pos[0], s->pos[1], s->pos[2], s->aim[0], s->aim[1], s->aim[2]);
    const float flown =
        Distance3D(s->start[0], s->start[1], s->start[2], s->pos[0], s->pos[1], s->pos[2]);
    if (!(flown >= s->range || s->life < 0.0f || hit_something || arrived)) continue;
    if (hit_something && battle) DamageBattleUnitByShot(*s);
    if (s->entity > 0 && IsEntity(s->entity)) FreeEntity(s->entity);
    all.DeleteCurrent();
  }
}
