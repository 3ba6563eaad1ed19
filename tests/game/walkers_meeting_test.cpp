// Characters meeting, through the frame loop with the physics world on: guards whose rounds run
// head-on stop at each other and go on with their rounds, the townspeople's rounds through a
// standing hero wait for him and never move him, open menus or not, and a guard's round over a
// ramp goes on for good.
#include <algorithm>
#include <cmath>
#include <string>

#include "model/defs/npc_types.h"
#include "model/townspeople.h"
#include "platform/engine/math.h"
#include "scene_play_fixture.h"

namespace walkers_meeting {

constexpr float kWs = 10.0f;
constexpr int64_t kEscape = 1;

class WalkersMeetingTest : public ScenePlayTest {
 protected:
  static float X(int64_t e) { return EntityX(e) / kWs; }
  static float Z(int64_t e) { return EntityZ(e) / kWs; }
  static float Apart(int64_t a, int64_t b) { return std::hypot(X(a) - X(b), Z(a) - Z(b)); }
  // The radius of a body seen from above (file units): the larger half side of its box.
  static float Radius(int64_t e) {
    const float scale = std::fabs(GetEntityAttribute(e, kAttributeScaleX));
    return std::max({-EntityBoundingBox(e, kBoxMinX), EntityBoundingBox(e, kBoxMaxX),
                     -EntityBoundingBox(e, kBoxMinZ), EntityBoundingBox(e, kBoxMaxZ)}) *
           scale / kWs;
  }
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos;
    return n;
  }
};

const char* const kDemoGround = "object=ground,0,0,0,0,0,0,0.2,0.2,0.2,1\n";

// Two guards whose rounds run along one line the opposite ways meet, never closer than their two
// bodies, and turn back on their rounds; neither shoves the other off its line.
TEST_F(WalkersMeetingTest, GuardsHeadOnStopAtEachOtherAndGoOnWithTheirRounds) {
  Start(std::string("scene_type=dungeon\nhero_position=30,2,30,0,0,0\n") + kDemoGround +
            "actor=north,guard_droid,vault_guards,0,0.8,-10\n"
            "actor=south,guard_droid,vault_guards,0,0.8,10\n"
            "actor_path=north:0,0.8,-10;0,0.8,10\nactor_script=north,patrol\n"
            "actor_path=south:0,0.8,10;0,0.8,-10\nactor_script=south,patrol\n",
        "");
  Hero().faction = "vault_guards";
  const Actor& north = *actors.Actors.Find("north");
  const Actor& south = *actors.Actors.Find("south");
  const float room = Radius(north.phys_entity) + Radius(south.phys_entity);
  ASSERT_NEAR(room, 1.4f, 0.01f);
  float nearest = 100, widest = 0;
  int turns = 0;
  int64_t index = north.patrol_index;
  for (int pass = 0; pass < 2400; ++pass) {
    Pass();
    nearest = std::min(nearest, Apart(north.phys_entity, south.phys_entity));
    widest = std::max({widest, std::fabs(X(north.phys_entity)), std::fabs(X(south.phys_entity))});
    if (north.patrol_index != index) ++turns;
    index = north.patrol_index;
  }
  EXPECT_GE(nearest, room - 0.02f) << "never into each other";
  EXPECT_LT(nearest, room + 0.3f) << "they met";
  EXPECT_LT(widest, 0.5f) << "nobody shoved aside";
  EXPECT_GE(turns, 3) << "the round goes on";
}

// The town's walkers whose rounds pass where the hero stands wait for him: their bodies never come
// nearer his than their two radii, and he is not moved, with the pause menu open or not.
TEST_F(WalkersMeetingTest, TownspeopleWaitForAStandingHeroAndNeverMoveHim) {
  struct Case {
    const char* walker;
    float x, z;  // on its round, file units
    bool paused;
  } cases[] = {{"Watchman Ket", 0, 19, false},
               {"Watchman Ket", -10, 19, true},
               {"Porter Brann", 10, 7, false},
               {"Trader Sella", -6, 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.walker) + (c.paused ? " paused" : ""));
    StartScene("town.scn");
    Passes(30);
    const int64_t body = Hero().phys_entity;
    MoveEntity2(body, c.x * kWs, 9.2f, c.z * kWs, kSpaceWorld);
    Passes(10);
    if (c.paused) {
      input_key_event(kEscape, true);
      Pass();
      input_key_event(kEscape, false);
    }
    const float x = X(body), z = Z(body);
    const int64_t person = townspeople.Npcs.Find(c.walker)->entity;
    const float room = Radius(person) + Radius(body);
    float nearest = 100, moved = 0;
    for (int pass = 0; pass < 1200; ++pass) {
      Pass();
      nearest = std::min(nearest, Apart(person, body));
      moved = std::max(moved, std::hypot(X(body) - x, Z(body) - z));
    }
    EXPECT_LT(moved, 0.5f) << "the hero stays where he stands";
    EXPECT_GE(nearest, room - 0.05f);
    EXPECT_LT(nearest, room + 1.0f) << "it came up to him";
  }
}

// A guard whose round goes up a 30 degree ramp onto a landing and down again keeps to it for
// 20,000 frames: every point is reached on every round, and its round is never cut.
TEST_F(WalkersMeetingTest, AGuardsRoundOverARampGoesOnForGood) {
  const float a = 30 * kengine::kDegToRad, length = 10, thickness = 1;
  const float cy = length / 2 * std::sin(a) - thickness / 2 * std::cos(a);
  const float cz = -4 - thickness / 2 * std::sin(a) - length / 2 * std::cos(a);
  const float top = length * std::sin(a), top_z = -4 - length * std::cos(a);
  auto num = [](float v) { return std::to_string(v); };
  Start(std::string("scene_type=dungeon\nhero_position=30,2,30,0,0,0\n") + kDemoGround +
            "object=solid_wall,0," + num(cy) + "," + num(cz) + ",30,0,0,6,1,10,1\n" +
            "object=solid_wall,0," + num(top / 2) + "," + num(top_z - 4) + ",0,0,0,6," + num(top) +
            ",8,1\n" + "actor=climber,guard_droid,vault_guards,0,0.8,4\n" +
            "actor_path=climber:0,0.8,4;0," + num(top + 0.8f) + "," + num(top_z - 4) +
            "\nactor_script=climber,patrol\n",
        "");
  Hero().faction = "vault_guards";
  const Actor& guard = *actors.Actors.Find("climber");
  int64_t index = guard.patrol_index;
  int turns = 0, last_turn = 0;
  int longest = 0;
  for (int pass = 1; pass <= 20000; ++pass) {
    Pass();
    if (guard.patrol_index == index) continue;
    ++turns;
    longest = std::max(longest, pass - last_turn);
    last_turn = pass;
    index = guard.patrol_index;
  }
  // A way of about 20 units at 0.072 a frame is some 1,750 frames.
  EXPECT_GE(turns, 10) << "round after round";
  EXPECT_LT(longest, 2000) << "no point took longer than its way";
  EXPECT_EQ(LogCount("can't reach its patrol point"), 0);
}

}  // namespace walkers_meeting
