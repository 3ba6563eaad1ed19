#include "actors/townspeople_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/data_file.h"
#include "core/log.h"
#include "core/random_geometry.h"
#include "model/actors.h"
#include "model/defs/npc_types.h"
#include "model/engine_config.h"
#include "model/townspeople.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace {

// The values of Npc::step.
constexpr int8_t kStart = 0;
constexpr int8_t kWalk = 1;
constexpr int8_t kTurn = 4;
constexpr int8_t kPause = 7;
constexpr int8_t kKeyPointAction = 8;

constexpr float kRayReach = 10.0f;
constexpr float kGroundTolerance = 5.0f;

struct Person {
  const std::string& name;
  Npc& npc;
  const NpcType& type;
  const std::string& script_type;  // lower-cased
  const NpcScript& script;
  const std::string& animation;  // the main animation of the type's script
};

// The point the person walks to. The index passes the last point of a short path (a new person
// starts at index 1): it then means the first point, so a one-point path keeps its point.
const NpcPathPoint* PathPoint(const NpcType& type, int64_t& index) {
  if (index < 0 || index >= type.path.Size()) index = 0;
  int64_t i = 0;
  for (const NpcPathPoint& point : type.path)
    if (i++ == index) return &point;
  return nullptr;
}

// Whole degrees within 0 ... 360, the range of the heading it is compared with.
float WholeTurn(float degrees) {
  int64_t whole = RoundHalfEven(degrees) % 360;
  if (whole < 0) whole += 360;
  return static_cast<float>(whole);
}

// A heading given from outside the turn (the placing faces the second path point with a value up
// to 540) is brought into 0 ... 360 before it is compared.
void KeepHeadingInTurn(Npc& npc) {
  if (npc.heading > 360.0f || npc.heading < 0.0f) npc.heading = WholeTurn(npc.heading);
}

// The next point of the path from where the person stands, and the turn toward it. The model
// faces -z at yaw 0, the heading measure +z at 0: the target yaw is the heading turned round.
void HeadForNextPoint(Person& p, float x, float z) {
  Npc& npc = p.npc;
  ++npc.path_index;
  const NpcPathPoint* next = PathPoint(p.type, npc.path_index);
  if (!next) return;
  const float heading = CalcHeadingToPoint(RoundHalfEven(x), RoundHalfEven(z),
                                           RoundHalfEven(next->x), RoundHalfEven(next->z));
  npc.target_heading = WholeTurn(heading + 180.0f);
  npc.step = kTurn;
  KeepHeadingInTurn(npc);
  npc.turn_dir = static_cast<int8_t>(
      CalcTurnDirection(RoundHalfEven(npc.heading), RoundHalfEven(npc.target_heading)));
}

void Start(Person& p) {
  Npc& npc = p.npc;
  const int status = EntityAnimationStatus(npc.entity, p.animation);
  if (status == 0) WriteLog("! Can't start animation " + p.animation + ", in npc " + p.name + " !");
  if (status == 1) return;
  npc.script = p.type.script_def;
  npc.key_point_countdown = engine_config.npc_kp_check_delay;
  StartEntityAnimation2(npc.entity, p.animation, p.script_type == "idle" ? 1 : 0);
  npc.step = kWalk;
  npc.action = p.animation;
}

// The special action at a point: the animation and frames of the last entry of the list.
bool StartKeyPointAction(Person& p) {
  const std::string& condition = p.script.key_point_act_if;
  if (Field(condition, 1) != "random" || RollChance(IntegerField(condition, 2)) == 0) return false;
  const std::string* action = nullptr;
  for (const std::string& entry : p.script.key_point_act_list) action = &entry;
  Npc& npc = p.npc;
  npc.step = kKeyPointAction;
  npc.action = action ? Field(*action, 2) : std::string();
  npc.delay = action ? IntegerField(*action, 3) : 0;
  npc.key_point_countdown = engine_config.npc_kp_check_delay;
  return true;
}

// The ground under a person that follows it: the mean of the ray hits near its height.
float GroundHeight(const Npc& npc, float x, float y, float z) {
  const float d = (std::fabs(EntityBoundingBox(npc.entity, kBoxMinX)) +
                   std::fabs(EntityBoundingBox(npc.entity, kBoxMinZ))) /
                  2.0f;
  const float offsets[4][2] = {{d, 0.0f}, {-d, 0.0f}, {0.0f, d}, {0.0f, -d}};
  FixedArray<GroundRay>& rays = actors.NpcGroundRays;
  float sum = 0.0f;
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const float rx = x + offsets[i][0], rz = z + offsets[i][1];
    GroundRay ray{RayCollide(rx, y + kRayReach, rz, rx, y - kRayReach, rz), PickY()};
    if (i + 1 < rays.Size()) rays[i + 1] = ray;
    if (ray.hit != -1 && IsInRange(ray.height, y, kGroundTolerance) != 0) {
      sum += ray.height;
      ++count;
    }
  }
  return count > 0 ? sum / static_cast<float>(count) : y;
}

// The radius of a body seen from above, world units: the larger half side of its box.
float Radius(int64_t entity, float scale) {
  return std::max({std::fabs(EntityBoundingBox(entity, kBoxMinX)),
                   EntityBoundingBox(entity, kBoxMaxX),
                   std::fabs(EntityBoundingBox(entity, kBoxMinZ)),
                   EntityBoundingBox(entity, kBoxMaxZ)}) *
         scale;
}

// Whether the step from (x0, z0) to (x1, z1) takes the person nearer a hero or actor than their
// two bodies leave room for: the person waits there, as a walker waits at another. A step away
// from one it already stands too near is taken.
bool CharacterInWay(const Npc& npc, float x0, float z0, float x1, float z1) {
  const float own = Radius(npc.entity, std::fabs(GetEntityAttribute(npc.entity, kAttributeScaleX)));
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); const Actor* a = all.Next();) {
    const int64_t body = a->phys_entity;
    if (!IsEntity(body) || (all.CurrentKey() != actors.hero_actor_name && !(a->life > 0.0f)))
      continue;
    const float room = own + Radius(body, 1.0f);
    const float ax = EntityX(body), az = EntityZ(body);
    const float after = std::hypot(x1 - ax, z1 - az);
    if (after < room && after < std::hypot(x0 - ax, z0 - az)) return true;
  }
  return false;
}

void Walk(Person& p) {
  Npc& npc = p.npc;
  const NpcPathPoint* point = PathPoint(p.type, npc.path_index);
  if (!point) return;
  const NpcPathPoint target = *point;
  if (npc.key_point_countdown > 0) --npc.key_point_countdown;
  float x = EntityX(npc.entity), y = EntityY(npc.entity), z = EntityZ(npc.entity);
  const float near = p.type.move_speed / 2.0f;
  if (std::fabs(x - target.x) < near && std::fabs(z - target.z) < near &&
      npc.key_point_countdown == 0) {
    if (!StartKeyPointAction(p)) HeadForNextPoint(p, x, z);
    return;
  }
  const float height = p.type.smart_terrain == 1 ? GroundHeight(npc, x, y, z) : y;
  const float from_x = x, from_z = z;
  MoveToward3D(x, y, z, target.x, target.y, target.z, p.type.move_speed);
  if (CharacterInWay(npc, from_x, from_z, x, z)) return;
  MoveEntity2(npc.entity, x, height, z, kSpaceWorld);
}

void Idle(Person& p) {
  Npc& npc = p.npc;
  const std::string& pause = p.script.anim_pause_act;
  if (EntityAnimationStatus(npc.entity, p.animation) != 2 || pause.empty()) return;
  if (Field(pause, 1) != "delay") return;
  if (Field(pause, 2) == "time_rnd")
    npc.delay = rand_upto(IntegerField(pause, 3)) + IntegerField(pause, 4);
  npc.step = kPause;
}

void Pause(Npc& npc) {
  if (--npc.delay < 0) {
    npc.delay = 0;
    npc.step = kStart;
  }
}

void KeyPointAction(Person& p) {
  Npc& npc = p.npc;
  if (--npc.delay < 0) {
    npc.delay = 0;
    npc.script = p.type.script_def;
    npc.key_point_countdown = engine_config.npc_kp_check_delay;
    HeadForNextPoint(p, EntityX(npc.entity), EntityZ(npc.entity));
    npc.action = p.animation;
    StartEntityAnimation2(npc.entity, p.animation, 0);
  } else if (EntityAnimationStatus(npc.entity, npc.action) != 1) {
    StartEntityAnimation2(npc.entity, npc.action, 0);
  }
}

}  // namespace

void UpdateTownspeopleWalk() {
  Map<Npc>& people = townspeople.Npcs;
  for (Map<Npc>::Walk walk(people); Npc* npc = walk.Next();) {
    const std::string& name = people.CurrentKey();
    // A person whose type or script is gone reads them as empty: it neither walks nor pauses.
    const NpcType& type = npc_types.NpcTypes.Read(name);
    const std::string& animation = npc_types.NpcScripts.Read(type.script_def).main_anim;
    const NpcScript& script = npc_types.NpcScripts.Read(npc->script);
    const std::string script_type = LowerCase(script.type);
    Person p{name, *npc, type, script_type, script, animation};
    switch (npc->step) {
      case kStart:
        Start(p);
        break;
      case kWalk:
        if (script_type == "path_move")
          Walk(p);
        else if (script_type == "idle")
          Idle(p);
        break;
      case kTurn:
        if (TurnNpcStep(name) == 1) npc->step = kWalk;
        break;
      case kPause:
        Pause(*npc);
        break;
      case kKeyPointAction:
        KeyPointAction(p);
        break;
      default:
        break;
    }
  }
}

int64_t TurnNpcStep(const std::string& name) {
  Npc* npc = townspeople.Npcs.Find(name);
  if (!npc) return 0;
  const float speed = npc_types.NpcTypes.Read(name).rotate_speed;
  // 1. One step of the turn in its direction, the heading kept within 0 ... 360.
  KeepHeadingInTurn(*npc);
  if (npc->turn_dir == 1) {
    npc->heading += speed;
    if (npc->heading > 360.0f) npc->heading -= 360.0f;
  } else if (npc->turn_dir == -1) {
    npc->heading -= speed;
    if (npc->heading < 0.0f) npc->heading += 360.0f;
  }
  // 2. The angle between them, the shorter way round.
  int64_t a = RoundHalfEven(npc->heading);
  int64_t b = RoundHalfEven(npc->target_heading);
  int64_t diff = std::llabs(a - b);
  if (diff >= 180) {
    if (a >= 180) {
      a = 360 - a;
      diff = a + b;
    }
    if (b >= 180) {
      b = 360 - b;
      diff = a + b;
    }
  }
  // 3. to 5. Within a step of the target the heading snaps to it; the model turns.
  if (diff <= RoundHalfEven(speed)) npc->heading = npc->target_heading;
  RotateEntity2(npc->entity, 0.0f, npc->heading, 0.0f, kSpaceWorld);
  return npc->heading == npc->target_heading ? 1 : 0;
}
