// The world holds what moves in it, played through the frame loop with physics on: walls of every
// thickness, height, width and lift, static or active, on a plane or a solid floor, stop the
// walking, sprinting and driving hero, a patrolling guard and a thrown grenade; the droid driven
// into the dungeon's teleport pad from every side stays on the floor, and a hero put under the
// floor is back on it in the next frame with one log line.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/hero_motion.h"
#include "defs/engine_config.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/defs/object_types.h"
#include "model/game_start.h"
#include "model/live_grenades.h"
#include "model/player_control.h"
#include "model/shots.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "scene_play_fixture.h"
#include "world/switching.h"

namespace {

constexpr float kWs = 10.0f;
constexpr float kWallZ = -6.0f;  // file units ahead of the hero, who looks along -z

enum class Mover { kWalk, kSprint, kDrive };
struct Wall {
  float thickness, height, width, lift;
  bool active;
  bool cube_floor;
};

class SolidWorldTest : public ScenePlayTest {
 protected:
  static std::string SceneOf(const Wall& w, const char* type, float hero_y) {
    std::string s = std::string("scene_type=") + type + "\nhero_position=0," +
                    std::to_string(hero_y) + ",0,0,0,0\n";
    s += w.cube_floor ? "object=solid_floor,0,-0.5,0,0,0,0,200,1,200,1\n"
                      : "object=ground,0,0,0,0,0,0,0.2,0.2,0.2,1\n";
    s += std::string("object=") + (w.active ? "solid_active_wall" : "solid_wall") + ",0," +
         std::to_string(w.lift + w.height / 2) + "," + std::to_string(kWallZ) + ",0,0,0," +
         std::to_string(w.width) + "," + std::to_string(w.height) + "," +
         std::to_string(w.thickness) + ",1" + (w.active ? ",solid_wall_1" : "") + "\n";
    return s;
  }
};

struct MoverCase {
  const char* name;
  const char* scene_type;
  float hero_y;
  const char* keys;
};
const MoverCase kMovers[] = {
    {"walking", "stat_town", 1.0f, "1 key_down W\n"},
    {"sprinting", "stat_town", 1.0f, "1 key_down Left Shift\n1 key_down W\n"},
    {"driving", "dungeon", 1.0f, "1 key_down W\n"},
};

// The far face of the wall and the floor's top hold every mover: only a body that fits under a
// raised wall may pass it.
TEST_F(SolidWorldTest, WallsOfEveryShapeStopTheHeroWalkingSprintingAndDriving) {
  // Every mover meets the thin and the thick wall at each lift, on both floors; the height, the
  // width and the static or active kind take their turns over those cases.
  int turn = 0;
  for (const MoverCase& m : kMovers)
    for (float thickness : {0.2f, 2.0f})
      for (float lift : {0.0f, 1.0f, 2.0f})
        for (bool cube_floor : {false, true}) {
          const Wall w{thickness, turn % 2 ? 6.0f : 2.0f, (turn / 2) % 2 ? 4.0f : 1.0f,
                       lift,      (turn / 4) % 2 == 1,    cube_floor};
          ++turn;
          SCOPED_TRACE(std::string(m.name) + " thickness " + std::to_string(w.thickness) +
                       " height " + std::to_string(w.height) + " width " + std::to_string(w.width) +
                       " lift " + std::to_string(w.lift) + (w.active ? " active" : " static") +
                       (cube_floor ? " cube" : " plane"));
          Start(SceneOf(w, m.scene_type, m.hero_y), m.keys);
          const int64_t body = Hero().phys_entity;
          const float far_face = (kWallZ - w.thickness / 2) * kWs;
          float ended_z = 0;
          for (int pass = 1; pass <= 150; ++pass) {
            Pass();
            const float top = EntityY(body) + Hero().body_height;
            ASSERT_GT(EntityY(body), 0.0f) << "below the floor at pass " << pass;
            const bool across = std::fabs(EntityX(body)) < w.width * kWs / 2;
            if (top > w.lift * kWs && across) {
              ASSERT_GT(EntityZ(body), far_face) << "behind the wall at pass " << pass;
            }
            ended_z = EntityZ(body);
          }
          EXPECT_LT(ended_z, -20.0f) << "the hero got going toward the wall";
        }
}

// A guard whose patrol runs through a thin wall walks up to it and no farther.
TEST_F(SolidWorldTest, APatrolThroughAWallEndsAtTheWall) {
  for (bool active : {false, true}) {
    SCOPED_TRACE(active ? "active" : "static");
    const Wall w{0.2f, 4.0f, 4.0f, 0.0f, active, false};
    Start(SceneOf(w, "dungeon", 1.0f) + "hero_position=0,1,150,0,180,0\n" +
              "actor=walker,guard_droid,vault_guards,0,0.8,-4\n"
              "actor_path=walker:0,0.8,-4;0,0.8,-12\nactor_script=walker,patrol\n",
          "");
    const Actor& guard = *actors.Actors.Find("walker");
    const float far_face = (kWallZ - w.thickness / 2) * kWs;
    float nearest = 0;
    for (int pass = 1; pass <= 300; ++pass) {
      Pass();
      ASSERT_GT(EntityZ(guard.phys_entity), far_face) << "behind the wall at pass " << pass;
      nearest = std::min(nearest, EntityZ(guard.phys_entity));
    }
    EXPECT_LT(nearest, (kWallZ + 1) * kWs) << "it walked up to the wall";
  }
}

// A grenade thrown at a thin wall bounces off it.
TEST_F(SolidWorldTest, AGrenadeThrownAtAThinWallStaysInFrontOfIt) {
  const Wall w{0.2f, 6.0f, 4.0f, 0.0f, false, false};
  Start(SceneOf(w, "dungeon", 1.0f), "2 key_down G\n3 key_up G\n");
  const float far_face = (kWallZ - w.thickness / 2) * kWs;
  int64_t grenade = 0;
  float nearest = 0;
  for (int pass = 1; pass <= 120; ++pass) {
    Pass();
    if (const LiveGrenade* g = live_grenades.LiveGrenades.First()) grenade = g->entity;
    if (grenade == 0 || !IsEntity(grenade)) continue;
    ASSERT_GT(EntityZ(grenade), far_face) << "behind the wall at pass " << pass;
    nearest = std::min(nearest, EntityZ(grenade));
  }
  ASSERT_NE(grenade, 0) << "a grenade was thrown";
  EXPECT_LT(nearest, (kWallZ + 1) * kWs) << "it reached the wall";
}

// The droid driven into the dungeon's teleport pad from sixteen sides rides over or stops at it
// and never sinks through the floor.
TEST_F(SolidWorldTest, TheDroidDrivenIntoTheTeleportPadFromEverySideStaysOnTheFloor) {
  world_values.scene_name = "dungeon.scn";
  StartFirstGame();
  const float pad_x = 4 * kWs, pad_z = 19 * kWs;
  const int64_t body = Hero().phys_entity;
  for (int side = 0; side < 16; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    const float a = static_cast<float>(side) * 22.5f * 3.14159265f / 180;
    const float x = pad_x + 45 * std::sin(a), z = pad_z + 45 * std::cos(a);
    MoveEntity2(body, x, 18, z, kSpaceWorld);
    // The view looks along -z at yaw 0 and along -x at 90: toward the pad.
    SetHeroView(0, std::atan2(x - pad_x, z - pad_z) * 180 / 3.14159265f, 0);
    input_key_event(17, true);  // W
    for (int pass = 1; pass <= 90; ++pass) {
      Pass();
      ASSERT_GT(EntityY(body), 0.0f) << "sank at pass " << pass;
    }
    input_key_event(17, false);
    for (int pass = 1; pass <= 30; ++pass) Pass();
  }
}

// The dungeon's west door and east gate, shut, close their doorways: the droid driven at them
// from the hall, across the whole doorway, stays in the hall. The door turned open lets it out
// beside it.
TEST_F(SolidWorldTest, TheDungeonsShutDoorAndGateCloseTheirDoorways) {
  world_values.scene_name = "dungeon.scn";
  StartFirstGame();
  Hero().faction = "vault_guards";
  const int64_t body = Hero().phys_entity;
  auto drive = [body](float side, float z) {
    input_key_event(17, false);
    for (int pass = 1; pass <= 10; ++pass) Pass();
    MoveEntity2(body, side * 40, 18, z * kWs, kSpaceWorld);
    // Yaw 90 looks along -x, -90 along +x.
    SetHeroView(0, -90 * side, 0);
    input_key_event(17, true);
    float out = 0;
    for (int pass = 1; pass <= 90; ++pass) {
      Pass();
      out = std::max(out, EntityX(body) * side / kWs);
    }
    return out;
  };
  for (float side : {-1.0f, 1.0f})
    for (float z : {-3.4f, -2.6f, -1.5f, 0.0f, 1.5f, 2.6f, 3.4f}) {
      SCOPED_TRACE((side < 0 ? "west door at z " : "east gate at z ") + std::to_string(z));
      EXPECT_LT(drive(side, z), 8.0f) << "out of the hall";
    }
  SetActiveObjectState("west_door", 1, 0);
  for (int pass = 1; pass <= 90; ++pass) Pass();
  EXPECT_GT(drive(-1, -1.2f), 9.0f) << "out past the open door";
}

// The town wall closes the town all round: the walker sent at it for four seconds, beside the
// shut gate, at the corners, between the wall's pieces and between the houses, stays inside.
TEST_F(SolidWorldTest, TheTownWallKeepsTheWalkerInsideTheTown) {
  world_values.scene_name = "town.scn";
  StartFirstGame();
  const int64_t body = Hero().phys_entity;
  // Yaw 0 looks along -z (north), 90 along -x (west), 180 along +z (south).
  const struct {
    const char* where;
    float x, z, yaw;
  } walks[] = {
      {"beside the gate, west", -0.6f, 24, 180},
      {"beside the gate, east", 4.7f, 24, 180},
      {"south-west corner, south", -29, 22, 180},
      {"south-west corner, west", -24, 22, 90},
      {"south-west corner, across", -24, 22, 135},
      {"south-east corner, south", 29, 20, 180},
      {"south-east corner, east", 22, 22, -90},
      {"west wall, middle", -26, 4, 90},
      {"east wall, middle", 26, 4, -90},
      {"north-west corner", -29, -10, 0},
      {"between the north houses, west", -10, -10, 0},
      {"between the north houses, east", 10, -10, 0},
      {"north-east corner", 29, -10, 0},
  };
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.where);
    input_key_event(17, false);
    for (int pass = 1; pass <= 10; ++pass) Pass();
    MoveEntity2(body, walk.x * kWs, 9.2f, walk.z * kWs, kSpaceWorld);
    SetHeroView(0, walk.yaw, 0);
    input_key_event(17, true);
    for (int pass = 1; pass <= 240; ++pass) Pass();
    const float x = EntityX(body) / kWs, z = EntityZ(body) / kWs;
    EXPECT_LT(std::fabs(x), 32.0f) << "out at x " << x;
    EXPECT_LT(z, 30.0f) << "out at z " << z;
    EXPECT_GT(z, -28.0f) << "out at z " << z;
  }
  input_key_event(17, false);
}

// A hero put under the floor is back where it last stood in the next frame, and the log says so.
TEST_F(SolidWorldTest, AHeroUnderTheFloorIsPutBackOnItWithOneLogLine) {
  world_values.scene_name = "dungeon.scn";
  StartFirstGame();
  for (int pass = 1; pass <= 20; ++pass) Pass();
  const int64_t body = Hero().phys_entity;
  const float x = EntityX(body), y = EntityY(body), z = EntityZ(body);
  MoveEntity2(body, x, -500, z, kSpaceWorld);
  Pass();
  EXPECT_NEAR(EntityY(body), y, 2.0f);
  EXPECT_NEAR(EntityX(body), x, 2.0f);
  EXPECT_NEAR(EntityZ(body), z, 2.0f);
  int lines = 0;
  for (const std::string& line : LogLines())
    if (line.find("fell out of the scene") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

// Whether a shot of a shooter of the kind is in flight, or one has already hit the hero (a
// near shot hits in the frame it is fired).
bool FiredOn(const Actor& hero, float life, const std::string& kind) {
  Map<Shot>& all = shots.Shots;
  for (all.Reset(); const Shot* shot = all.Next();)
    if (shot->shooter_kind == kind) return true;
  return hero.life < life;
}

// The hero held at a point around a turret, ahead of it, beside it or behind it, near and far
// within its sight: the sight ray passes through the turret's own base and head, so the pop-up
// gun rises and the fixed tower fires wherever the hero stands.
TEST_F(SolidWorldTest, TurretsSeeAndFireOnTheHeroOnEverySide) {
  struct Case {
    const char* type;
    float distance;
  } cases[] = {
      {"laser_turret", 4}, {"laser_turret", 11}, {"rocket_tower", 4}, {"rocket_tower", 15}};
  const Wall floor_only{0.2f, 1.0f, 1.0f, 0.0f, false, false};
  for (const Case& c : cases)
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.distance) + " side " +
                   std::to_string(side));
      Start(
          SceneOf(floor_only, "dungeon", 1.0f) + "turret=gun," + c.type + ",vault_guards,0,0,20\n",
          "");
      const Turret& gun = *turrets.Turrets.Find("gun");
      const float a = static_cast<float>(side) * 90 * 3.14159265f / 180;
      const float x = c.distance * kWs * std::sin(a), z = 20 * kWs + c.distance * kWs * std::cos(a);
      const float life = Hero().life;
      bool fired = false;
      for (int pass = 1; pass <= 150 && !fired; ++pass) {
        MoveEntity2(Hero().phys_entity, x, 10, z, kSpaceWorld);
        Pass();
        fired = FiredOn(Hero(), life, "turret");
      }
      EXPECT_TRUE(fired);
      EXPECT_EQ(gun.deployed, 1);
    }
}

// A guard's sight ray starts inside its own body and passes through it: the hero ahead of it,
// near or far within its sight, is seen and fired on.
TEST_F(SolidWorldTest, AGuardSeesAndFiresOnTheHeroAheadNearAndFar) {
  const Wall floor_only{0.2f, 1.0f, 1.0f, 0.0f, false, false};
  for (float distance : {4.0f, 10.0f, 15.0f}) {
    SCOPED_TRACE(distance);
    Start(SceneOf(floor_only, "dungeon", 1.0f) +
              "actor=guard,guard_droid,vault_guards,0,0.8,20\nactor_script=guard,turn\n",
          "");
    const Actor& guard = *actors.Actors.Find("guard");
    const float life = Hero().life;
    bool fired = false;
    for (int pass = 1; pass <= 150 && !fired; ++pass) {
      MoveEntity2(Hero().phys_entity, 0, 10, (20 - distance) * kWs, kSpaceWorld);
      Pass();
      fired = FiredOn(Hero(), life, "actor");
    }
    EXPECT_EQ(guard.target_entity, Hero().model_entity);
    EXPECT_TRUE(fired);
  }
}

// The town's north house leaves its doorway open: the usable door standing in it is the first
// body a view ray meets, from the left, the right and straight ahead, looking up at it or down on
// it.
TEST_F(SolidWorldTest, TheNorthHouseDoorIsTheFirstBodyOnEveryViewRayAtIt) {
  world_values.scene_name = "town.scn";
  StartFirstGame();
  const ActiveObject* door = active_objects.ActiveObjects.Find("house_north_door");
  ASSERT_NE(door, nullptr);
  const float dx = 0, dy = 1.1f * kWs, dz = -17.95f * kWs;  // the middle of the door panel
  int missed = 0, rays = 0;
  for (int yaw = -60; yaw <= 60; yaw += 10)
    for (int pitch = -15; pitch <= 35; pitch += 10)  // from eyes above the ground
      for (float distance : {15.0f, 30.0f}) {
        const float h = static_cast<float>(yaw) * 3.14159265f / 180;
        const float p = static_cast<float>(pitch) * 3.14159265f / 180;
        const float x = dx + distance * std::cos(p) * std::sin(h);
        const float y = dy + distance * std::sin(p);
        const float z = dz + distance * std::cos(p) * std::cos(h);
        ++rays;
        if (RayCollide(x, y, z, dx, dy, dz - 1) != door->entity) ++missed;
      }
  EXPECT_EQ(missed, 0) << "of " << rays << " rays";
}

}  // namespace
