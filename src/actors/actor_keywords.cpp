#include "actors/actor_keywords.h"

#include "actors/actor_creation.h"
#include "actors/actor_death.h"
#include "actors/actor_lights.h"
#include "actors/patrol_points.h"
#include "actors/weapon_slots.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "model/actors.h"
#include "model/defs/actor_types.h"
#include "scene/scene_line_check.h"

namespace {

// Every field up to count is written.
bool HasFields(const std::string& value, int64_t count) {
  if (CountFields(value, ",") < count) return false;
  for (int64_t i = 1; i <= count; ++i)
    if (Field(value, i).empty()) return false;
  return true;
}

// The states an actor's behaviour knows; an actor in any other state stands until it sees a target.
bool IsActorState(const std::string& state) {
  return state == "patrol" || state == "turn" || state == "attack" || state == "hunt";
}

// The actor a dressing line names, or nullptr after a log line: a line for an actor the scene
// does not hold would dress nothing.
Actor* FindLineActor(const std::string& name, const std::string& what) {
  Actor* actor = actors.Actors.Find(name);
  if (!actor) WriteLog("! Actor " + what + " for a missing actor : " + name + " !");
  return actor;
}

}  // namespace

void AddSceneActor(const std::string& value) {
  if (!HasFields(value, 6)) {
    WriteLog("! Actor line incomplete : " + value + " !");
    return;
  }
  // A place beyond the world would break the physics' tree of bodies.
  if (!CheckSceneLine(value, ",", 6, {4, 5, 6}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {4, 5, 6}))
    return;
  const std::string name = Field(value, 1);
  const std::string type = Field(value, 2);
  if (!actor_types.ActorTypes.Find(type)) {
    WriteLog("! Unknown actor type : " + type + " !");
    return;
  }
  // A second line of the same name replaces the actor: the first one's objects would stay behind.
  if (actors.Actors.Find(name)) {
    WriteLog("! Actor same name " + name + " !");
    FreeActor(name);
  }
  CreateActor(name, type, Field(value, 3), FloatField(value, 4), FloatField(value, 5),
              FloatField(value, 6), 0.0f, 0.0f, 0.0f);
  // What the actor's walk says later names this line.
  if (Actor* actor = actors.Actors.Find(name)) actor->scene_line = log_state.scene_line_number;
}

void AddSceneActorLight(const std::string& value) {
  const std::string name = Field(value, 1);
  if (!FindLineActor(name, "light")) return;
  const int64_t colour =
      PackColour(IntegerField(value, 3), IntegerField(value, 4), IntegerField(value, 5));
  AttachActorLight(name, Field(value, 2), colour, FloatField(value, 6), FloatField(value, 7),
                   PackColour(200, 200, 200), RoundHalfEven(FloatField(value, 8)));
}

void SetSceneActorAmmo(const std::string& value) {
  if (FindLineActor(Field(value, 1), "ammo"))
    CreateWeaponSlotVisuals(Field(value, 1), IntegerField(value, 2), Field(value, 3));
}

void SetSceneActorPath(const std::string& value) {
  const std::string name = TextField(value, 1, ":");
  const std::string points = TextField(value, 2, ":");
  if (!FindLineActor(name, "path")) return;
  if (points.empty()) {
    WriteLog("! Actor path without points : " + name + " !");
    return;
  }
  // A point that is no number would send the actor to the origin, one beyond the world out of it.
  const int64_t count = CountFields(points, ";");
  for (int64_t i = 1; i <= count; ++i) {
    const std::string point = TextField(points, i, ";");
    for (int64_t n = 1; n <= 3; ++n)
      if (!IsNumberText(Field(point, n))) {
        LogSceneLineSkipped(
            value, "point " + std::to_string(i) + " field " + std::to_string(n) + " is no number");
        return;
      }
    if (!CheckSceneMeasures(point, ",", SceneMeasure::kPlace, {1, 2, 3}, value)) return;
  }
  SetActorPatrolPoints(name, points, 0, 1);
}

void SetSceneActorScript(const std::string& value) {
  Actor* actor = FindLineActor(Field(value, 1), "script");
  if (!actor) return;
  const std::string state = Field(value, 2);
  if (!IsActorState(state)) {
    WriteLog("! Unknown actor state : " + state + " (actor_script " + Field(value, 1) +
             ") : the actor keeps its state !");
    return;
  }
  actor->ai_state = state;
}
