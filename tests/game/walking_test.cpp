// Walking through the frame loop with the physics world on, as the program runs it. The town
// walker keeps its pace on the demo ground and in the demo town at every heading, climbs kerbs and
// ramps it can stand on and stops at higher or steeper ones, keeps to stairs and ramps going down
// and keeps its pace along walls. A hero that falls off a flat scene's ground, or a flyer off the
// track, is put back inside once; a hero started at the angles 0,0,0 keeps a level view.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/hero_motion.h"
#include "defs/saved_game.h"
#include "model/player_control.h"
#include "model/race_values.h"
#include "platform/engine/math.h"
#include "platform/scan_codes.h"
#include "scene_play_fixture.h"

namespace {

constexpr float kWs = 10.0f;
constexpr int64_t kW = 17, kD = 32;
constexpr float kWalkerRadius = 0.4f, kWalkerHalf = 0.9f;  // the demo's town walker, file units

std::string Num(float v) { return std::to_string(v); }

class WalkingTest : public ScenePlayTest {
 protected:
  // A town scene of the lines, the walker at the start settled on its feet.
  void StartTown(const std::string& lines) {
    Start("scene_type=stat_town\nhero_position=0,1,0,0,0,0\n" + lines, "");
    Passes(30);
  }
  // The walker at rest at the point (file units, its feet on y) facing the yaw.
  static void PutWalker(float x, float y, float z, float yaw) {
    input_key_event(kW, false);
    Passes(6);
    MoveEntity2(Hero().phys_entity, x * kWs, (y + kWalkerHalf + 0.02f) * kWs, z * kWs, kSpaceWorld);
    SetHeroView(0, yaw, 0);
    Passes(2);
  }
  static float BodyX() { return EntityX(Hero().phys_entity) / kWs; }
  static float BodyZ() { return EntityZ(Hero().phys_entity) / kWs; }
  static float Feet() { return EntityY(Hero().phys_entity) / kWs - kWalkerHalf; }

  struct Walk {
    float walked = 0;  // across the ground, file units
    float asked = 0;   // what the control asked for in the same frames
    float highest_feet = -1000, lowest_z = 1000;
    float widest_gap = 0;  // feet above the ground under the body, at most
  };
  // W held for the frames.
  static Walk WalkFor(int frames) {
    Walk w;
    const float x = BodyX(), z = BodyZ();
    input_key_event(kW, true);
    for (int i = 0; i < frames; ++i) {
      Pass();
      w.asked += std::hypot(hero_motion.hero_move_x, hero_motion.hero_move_z) / kWs;
      w.highest_feet = std::max(w.highest_feet, Feet());
      w.lowest_z = std::min(w.lowest_z, BodyZ());
      w.widest_gap = std::max(w.widest_gap, Feet() - GroundUnderWalker());
    }
    input_key_event(kW, false);
    w.walked = std::hypot(BodyX() - x, BodyZ() - z);
    return w;
  }
  // The highest ground under the walker's round foot (file units).
  static float GroundUnderWalker() {
    const float r = kWalkerRadius * 0.9f;
    const float around[5][2] = {{0, 0}, {r, 0}, {-r, 0}, {0, r}, {0, -r}};
    float highest = -1000;
    for (const auto& d : around) {
      const float x = (BodyX() + d[0]) * kWs, z = (BodyZ() + d[1]) * kWs;
      if (RayCollideExcept(x, Feet() * kWs + 1, z, x, Feet() * kWs - 100, z, Hero().phys_entity,
                           -1) >= 0)
        highest = std::max(highest, PickY() / kWs);
    }
    return highest;
  }
  // Whether nothing stands within the walker's reach along the heading from the point for the
  // distance (file units), nor under its start: rays at three heights across its width.
  static bool Clear(float x, float z, float yaw, float distance) {
    const float a = yaw * kengine::kDegToRad;
    const float fx = -std::sin(a), fz = -std::cos(a);
    for (float side : {-kWalkerRadius, 0.0f, kWalkerRadius})
      for (float h : {0.3f, 0.9f, 1.7f}) {
        const float sx = (x - fz * side) * kWs, sz = (z + fx * side) * kWs;
        const float reach = (distance + kWalkerRadius + 0.3f) * kWs;
        if (RayCollideExcept(sx, h * kWs, sz, sx + fx * reach, h * kWs, sz + fz * reach,
                             Hero().phys_entity, -1) >= 0)
          return false;
      }
    return true;
  }
};

const char* const kBoxFloor = "object=solid_floor,0,-0.5,0,0,0,0,400,1,400,1\n";
const char* const kDemoGround = "object=ground,0,0,0,0,0,0,0.2,0.2,0.2,1\n";

// 180 frames of W from rest cover what the control asks for, 35 file units for the walker, on a
// floor made of one box and as much on the demo's ground mesh, whatever the heading; the droid
// driving over the same floors likewise.
TEST_F(WalkingTest, TheWalkerAndTheDroidKeepTheirPaceOnTheDemoGroundAtEveryHeading) {
  for (const char* type : {"stat_town", "dungeon"}) {
    std::vector<float> on_box;
    for (const char* floor : {kBoxFloor, kDemoGround}) {
      SCOPED_TRACE(std::string(type) + " " + floor);
      Start(std::string("scene_type=") + type + "\nhero_position=0,2,0,0,0,0\n" + floor, "");
      Passes(30);
      for (int i = 0; i < 16; ++i) {
        const float yaw = 22.5f * static_cast<float>(i);
        SCOPED_TRACE("yaw " + Num(yaw));
        PutWalker(0, 0, 0, yaw);
        const Walk w = WalkFor(180);
        if (type[0] == 's') {
          EXPECT_NEAR(w.asked, 35.1f, 0.2f);
        }
        if (floor == kBoxFloor) {
          on_box.push_back(w.walked);
          EXPECT_GT(w.walked, 0.98f * w.asked);
        } else {
          EXPECT_GE(w.walked, 0.95f * on_box[static_cast<size_t>(i)]);
        }
      }
    }
  }
}

// Short walks from rest at places all over the demo town, at sixteen headings: wherever nothing
// stands in the way, the walker covers what it asks for.
TEST_F(WalkingTest, InTheDemoTownShortWalksCoverTheirWayWhereverNothingStandsInIt) {
  StartScene("town.scn");
  Passes(30);
  int walks = 0;
  for (float x = -16; x <= 16; x += 8)
    for (float z = -8; z <= 24; z += 8)
      for (int i = 0; i < 16; ++i) {
        const float yaw = 22.5f * static_cast<float>(i);
        if (!Clear(x, z, yaw, 5.5f)) continue;
        PutWalker(x, 0, z, yaw);
        const Walk w = WalkFor(30);
        // A townsperson that walked into the way since is no fault of the walker's.
        if (!Clear(x, z, yaw, 5.5f)) continue;
        ++walks;
        EXPECT_GE(w.walked, 0.95f * w.asked) << "at " << x << "," << z << " yaw " << yaw;
      }
  EXPECT_GT(walks, 120) << "places with room enough";
}

// Kerbs up to 0.4 file units high are climbed on the way and left behind; one of 0.6 stops the
// walker at its face.
TEST_F(WalkingTest, StepsUpToTheStepHeightAreClimbedAndAHigherOneStopsTheWalker) {
  const float heights[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.6f};
  std::string lines = kDemoGround;
  for (int i = 0; i < 5; ++i)
    lines += "object=solid_wall," + Num(-40.0f + 20.0f * static_cast<float>(i)) + "," +
             Num(heights[i] / 2) + ",-6,0,0,0,6," + Num(heights[i]) + ",4,1\n";
  StartTown(lines);
  for (int i = 0; i < 5; ++i) {
    const float h = heights[i];
    SCOPED_TRACE("step " + Num(h));
    PutWalker(-40.0f + 20.0f * static_cast<float>(i), 0, 0, 0);
    const Walk w = WalkFor(90);
    if (h < 0.5f) {
      EXPECT_NEAR(w.highest_feet, h, 0.05f) << "up on it";
      EXPECT_LT(BodyZ(), -8.0f) << "over it and on";
      EXPECT_GT(w.walked, 0.95f * w.asked);
    } else {
      EXPECT_LT(w.highest_feet, 0.05f);
      EXPECT_GT(w.lowest_z, -4.0f) << "never into its face";
      EXPECT_LT(w.lowest_z, -3.4f) << "up to its face";
    }
  }
}

// A ramp of the angle, its low edge on the ground at z0, rising toward -z for 10 file units of
// slope: a box turned about x.
std::string Ramp(float x, float z0, float degrees) {
  const float a = degrees * kengine::kDegToRad, length = 10, thickness = 1;
  const float cy = length / 2 * std::sin(a) - thickness / 2 * std::cos(a);
  const float cz = z0 - thickness / 2 * std::sin(a) - length / 2 * std::cos(a);
  return "object=solid_wall," + Num(x) + "," + Num(cy) + "," + Num(cz) + "," + Num(degrees) +
         ",0,0,6," + Num(thickness) + "," + Num(length) + ",1\n";
}

// Ramps of 5 to 40 degrees are walked to their top from four starting points each; one of 55
// degrees stops the walker at its foot.
TEST_F(WalkingTest, RampsUpToFortyDegreesAreWalkedUpAndFiftyFiveStopsTheWalker) {
  const float angles[] = {5, 10, 15, 20, 25, 30, 35, 40, 55};
  std::string lines = kDemoGround;
  for (int i = 0; i < 9; ++i) lines += Ramp(-80.0f + 20.0f * static_cast<float>(i), -4, angles[i]);
  StartTown(lines);
  const float starts[4][2] = {{-1.5f, 0}, {-0.5f, -1.3f}, {0.5f, -2.6f}, {1.5f, 1}};
  for (int i = 0; i < 9; ++i) {
    const float angle = angles[i], top = 10 * std::sin(angle * kengine::kDegToRad);
    for (const auto& s : starts) {
      SCOPED_TRACE("ramp " + Num(angle) + " from " + Num(s[0]) + "," + Num(s[1]));
      PutWalker(-80.0f + 20.0f * static_cast<float>(i) + s[0], 0, s[1], 0);
      const Walk w = WalkFor(angle < 50 ? 150 : 60);
      if (angle < 50) {
        EXPECT_GT(w.highest_feet, top - 0.2f) << "at its top";
      } else {
        EXPECT_LT(w.highest_feet, 0.3f);
        EXPECT_GT(w.lowest_z, -5.0f);
      }
    }
  }
}

// Going down a stair of 0.4 file units a step and a ramp of 30 degrees, the walker keeps to them:
// its feet never leave the ground under it by more than a hand.
TEST_F(WalkingTest, GoingDownStairsAndARampTheWalkerKeepsToThem) {
  std::string lines = kDemoGround;
  // A landing 2.0 high, then steps of 1 file unit down toward -z.
  lines += "object=solid_wall,0,1,2,0,0,0,6,2,4,1\n";
  for (int i = 1; i <= 4; ++i) {
    const float h = 2.0f - 0.4f * static_cast<float>(i);
    lines += "object=solid_wall,0," + Num(h / 2) + "," + Num(-0.5f - static_cast<float>(i - 1)) +
             ",0,0,0,6," + Num(h) + ",1,1\n";
  }
  lines += Ramp(30, -4, 30);
  StartTown(lines);
  {
    SCOPED_TRACE("stairs");
    PutWalker(0, 2, 2, 0);
    const Walk w = WalkFor(40);
    EXPECT_LT(BodyZ(), -4.5f) << "down the stairs";
    EXPECT_LT(w.widest_gap, 0.1f);
  }
  {
    SCOPED_TRACE("ramp");
    // From near its top, facing down it (+z).
    PutWalker(30, 4.2f, -11.2f, 180);
    const Walk w = WalkFor(40);
    EXPECT_GT(BodyZ(), -6.0f) << "down the ramp";
    EXPECT_LT(w.widest_gap, 0.1f);
  }
}

// Walking into a long wall at 30 and 60 degrees, the walker slides along it and keeps at least
// 80 % of its pace along the wall.
TEST_F(WalkingTest, AlongAWallTheWalkerKeepsItsPaceAlongIt) {
  StartTown(std::string(kDemoGround) + "object=solid_wall,0,1.5,-3,0,0,0,80,3,1,1\n");
  for (float angle : {30.0f, 60.0f}) {
    SCOPED_TRACE("at " + Num(angle));
    // Yaw 90 - angle heads along -x, into the wall (-z) by the angle.
    PutWalker(20, 0, 0, 90 - angle);
    WalkFor(20);
    const float x = BodyX();
    const Walk w = WalkFor(60);
    EXPECT_GT(BodyZ(), -2.5f - kWalkerRadius - 0.05f) << "held by the wall";
    const float along = x - BodyX();
    EXPECT_GE(along, 0.8f * w.asked * std::cos(angle * kengine::kDegToRad));
  }
}

// A flat scene: the walker that walks off its ground is put back a body's width inside it in the
// frame it falls out, with the log line, and the save never holds it past the edge.
TEST_F(WalkingTest, OffTheGroundOfAFlatSceneTheWalkerIsPutBackInside) {
  Start(
      "scene_type=stat_town\nhero_position=0,1,0,0,0,0\n"
      "object=ground,0,0,0,0,0,0,0.01,0.01,0.01,1\n",
      "");
  Passes(30);
  input_key_event(kW, true);
  int fell = 0, below = 0;
  for (int pass = 0; pass < 200; ++pass) {
    const size_t lines = LogLines().size();
    Pass();
    // The body's middle below the fall level ends at most one frame.
    below = Feet() + kWalkerHalf < -2.0f ? below + 1 : 0;
    ASSERT_LE(below, 1);
    if (LogLines().size() > lines) {
      ++fell;
      EXPECT_NE(LogLines().back().find("fell out of the scene"), std::string::npos);
      EXPECT_GT(BodyZ(), -10.0f + 2 * kWalkerRadius - 0.01f) << "a body's width inside";
      EXPECT_NEAR(Feet(), 0.0f, 0.1f) << "on the ground";
      input_key_event(kW, false);
      SaveGame();
      break;
    }
  }
  EXPECT_EQ(fell, 1);
  Passes(20);
  EXPECT_NEAR(Feet(), 0.0f, 0.05f);
  std::string saved;
  for (const std::string& line : Lines("data/auto_save.dat"))
    if (line.rfind("hero_position=", 0) == 0) saved = line;
  const float z = std::stof(saved.substr(saved.find(',', saved.find(',') + 1) + 1));
  EXPECT_GT(z, -10.0f) << saved;
}

// The race flyer driven straight out stays within the demo track's limits; without limits, over
// a small ground, it is put back once, inside, and stays there.
TEST_F(WalkingTest, TheRaceFlyerStaysOnTheTrackOrIsPutBackOnceInside) {
  auto after_countdown = [] {
    for (int pass = 0; pass < 1000 && race_values.race_countdown != 0; ++pass) Pass();
  };
  StartScene("race.scn");
  after_countdown();
  // Near the track's east limit, heading out along +x.
  MoveEntity2(Hero().phys_entity, 850, 30, 0, kSpaceWorld);
  SetHeroView(0, -90, 0);
  input_key_event(kW, true);
  float farthest = 0;
  for (int pass = 0; pass < 300; ++pass) {
    Pass();
    ASSERT_LE(std::fabs(BodyZ()), 95.01f);
    farthest = std::max(farthest, BodyX());
  }
  // The limit holds the flyer at the start of each frame's move.
  EXPECT_GT(farthest, 94.0f);
  EXPECT_LT(farthest, 95.0f + 2.0f);
  for (const std::string& line : LogLines())
    EXPECT_EQ(line.find("fell out of the scene"), std::string::npos) << line;

  Start(
      "scene_type=race\nhero_position=0,3,0,0,0,0\n"
      "object=ground,0,0,0,0,0,0,0.02,0.02,0.02,1\n",
      "");
  after_countdown();
  input_key_event(kW, true);
  int fell = 0;
  for (int pass = 0; pass < 900; ++pass) {
    const size_t lines = LogLines().size();
    Pass();
    if (LogLines().size() > lines && LogLines().back().find("fell out") != std::string::npos) {
      ++fell;
      input_key_event(kW, false);
      EXPECT_LT(std::max(std::fabs(BodyX()), std::fabs(BodyZ())), 20.0f - 1.0f) << "inside";
    }
  }
  EXPECT_EQ(fell, 1);
}

// Started at 0,0,0, the walker and the droid strafe, turn right and back by the same amount: the
// view ends level at eye height and looks along -z, where the compass says north, and W goes that
// way.
TEST_F(WalkingTest, AHeroStartedAtAnglesZeroKeepsALevelViewWhereTheCompassPoints) {
  for (const char* type : {"stat_town", "dungeon"}) {
    SCOPED_TRACE(type);
    Start(std::string("scene_type=") + type + "\nhero_position=0,2,0,0,0,0\n" + kBoxFloor, "");
    auto eye = [] {
      return kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kCamera, 1));
    };
    Passes(10);
    // The strafe banks the view about the eye: the eye keeps its height over the body.
    const float eye_height = eye().position.y - EntityY(Hero().phys_entity);
    input_key_event(kD, true);
    for (int pass = 0; pass < 75; ++pass) {
      if (pass == 30) input_key_event(kD, false);
      Pass();
      ASSERT_NEAR(eye().position.y - EntityY(Hero().phys_entity), eye_height, 1.0f) << pass;
    }
    input_mouse_move_event(80, 0);
    Passes(10);
    input_mouse_move_event(-80, 0);
    Passes(30);
    const kengine::Vec3 up = kengine::Rotate(eye().rotation, {0, 1, 0});
    const kengine::Vec3 forward = kengine::Rotate(eye().rotation, {0, 0, -1});
    EXPECT_GT(up.y, 0.999f) << "level";
    EXPECT_GT(eye().position.y / kWs, 1.0f) << "at eye height";
    EXPECT_NEAR(forward.x, 0.0f, 0.02f);
    EXPECT_LT(forward.z, -0.99f);
    EXPECT_NEAR(hero_motion.hero_yaw, 0.0f, 0.01f) << "the compass";
    const float x = BodyX();
    WalkFor(30);
    EXPECT_NEAR(BodyX(), x, 0.05f) << "W goes north";
  }
}

}  // namespace

namespace {

// A guard whose round crosses a block too high to step onto makes no way at it for a second, then
// goes on to its next point: its round goes on, and the log says it once.
TEST_F(WalkingTest, ARoundCrossingAPropGoesOn) {
  Start(std::string("scene_type=dungeon\nhero_position=0,2,40,0,0,0\n") + kDemoGround +
            "object=solid_wall,0,0.6,-6,0,0,0,3,1.2,3,1\n"
            "actor=walker,guard_droid,vault_guards,0,0.8,0\n"
            "actor_path=walker:0,0.8,0;0,0.8,-12\nactor_script=walker,patrol\n",
        "");
  Hero().faction = "vault_guards";
  const Actor& guard = *actors.Actors.Find("walker");
  int turns = 0;
  int64_t index = guard.patrol_index;
  for (int pass = 0; pass < 3000; ++pass) {
    Pass();
    ASSERT_GT(guard.z / kWs, -4.5f) << "never into the block";
    if (guard.patrol_index != index) ++turns;
    index = guard.patrol_index;
  }
  EXPECT_GE(turns, 6) << "to and fro";
  int lines = 0;
  for (const std::string& line : LogLines())
    lines += line.rfind("! walker can't reach its patrol point 2 at 0.00,0.80,-12.00", 0) == 0;
  EXPECT_EQ(lines, 1);
}

}  // namespace

namespace {

// Where its body fits (its height and a little), the walker walks under on the demo's ground and
// back again at its pace: a lintel at 1.85 over a doorway 1.2 wide, an overhang at 2.1 and a
// tunnel with 2.0 of headroom; one at 1.75 holds it.
TEST_F(WalkingTest, WhereItsBodyFitsTheWalkerWalksUnderBothWays) {
  std::string lines = kDemoGround;
  // At x -20 a doorway between two posts, its lintel's underside at 1.85.
  lines +=
      "object=solid_wall,-21.1,1.175,-4,0,0,0,1,2.35,0.5,1\n"
      "object=solid_wall,-18.9,1.175,-4,0,0,0,1,2.35,0.5,1\n"
      "object=solid_wall,-20,2.1,-4,0,0,0,1.2,0.5,0.5,1\n";
  // At x 0 an overhang at 2.1; at x 20 a tunnel 2 wide with 2.0 of headroom; at x 40 a slab at
  // 1.75.
  lines +=
      "object=solid_wall,0,2.35,-4,0,0,0,4,0.5,4,1\n"
      "object=solid_wall,18.75,1.25,-4,0,0,0,0.5,2.5,8,1\n"
      "object=solid_wall,21.25,1.25,-4,0,0,0,0.5,2.5,8,1\n"
      "object=solid_wall,20,2.25,-4,0,0,0,3,0.5,8,1\n"
      "object=solid_wall,40,2,-4,0,0,0,4,0.5,4,1\n";
  StartTown(lines);
  for (float x : {-20.0f, 0.0f, 20.0f, 40.0f}) {
    SCOPED_TRACE("at x " + Num(x));
    PutWalker(x, 0, 2, 0);
    const Walk in = WalkFor(70);
    if (x > 30) {
      EXPECT_GT(BodyZ(), -2 + kWalkerRadius - 0.05f) << "held at the low slab";
      continue;
    }
    EXPECT_LT(BodyZ(), -8.5f) << "under and out";
    EXPECT_GT(in.walked, 0.95f * in.asked);
    EXPECT_LT(in.highest_feet, 0.05f);
    SetHeroView(0, 180, 0);
    const Walk back = WalkFor(70);
    EXPECT_GT(BodyZ(), 1.0f) << "and back";
    EXPECT_GT(back.walked, 0.95f * back.asked);
  }
}

// Put on a face of 55 degrees with no key held, the walker slides down it and comes to rest on the
// ground within a body's width of its foot; on a 45 degree ramp it stands.
TEST_F(WalkingTest, OffATooSteepFaceTheWalkerComesToRestAtItsFoot) {
  StartTown(std::string(kDemoGround) + Ramp(0, -4, 55) + Ramp(20, -4, 45));
  for (float angle : {55.0f, 45.0f}) {
    SCOPED_TRACE("face " + Num(angle));
    const float a = angle * kengine::kDegToRad;
    const float x = angle > 50 ? 0 : 20;
    // Halfway up, the feet a little over the face.
    const float z = -4 - 5 * std::cos(a) + kWalkerRadius, y = 5 * std::sin(a) + 0.3f;
    PutWalker(x, y, z, 0);
    Passes(840);
    const float rest_x = BodyX(), rest_z = BodyZ();
    Passes(60);
    EXPECT_NEAR(BodyX(), rest_x, 0.01f) << "at rest";
    EXPECT_NEAR(BodyZ(), rest_z, 0.01f);
    if (angle > 50) {
      EXPECT_NEAR(Feet(), GroundUnderWalker(), 0.05f) << "on the ground";
      EXPECT_GT(BodyZ(), -4.0f);
      EXPECT_LT(BodyZ(), -4 + kWalkerRadius + 2 * kWalkerRadius) << "within a width of its foot";
    } else {
      EXPECT_NEAR(BodyZ(), z, 0.2f) << "standing on it";
    }
  }
}

// Dropped from 5 and from 30 onto the demo's ground, the walker lands and stays down: once it
// touches the ground it is never more than 0.05 above it.
TEST_F(WalkingTest, ALandingIsDead) {
  StartTown(kDemoGround);
  for (float drop : {5.0f, 30.0f}) {
    SCOPED_TRACE("drop " + Num(drop));
    PutWalker(0, 0, 0, 0);
    const float ground = GroundUnderWalker();
    MoveEntity2(Hero().phys_entity, 0, (ground + drop + kWalkerHalf) * kWs, 0, kSpaceWorld);
    bool touched = false;
    float highest = -1000;
    for (int pass = 0; pass < 300; ++pass) {
      Pass();
      touched = touched || Feet() < ground + 0.05f;
      if (touched) highest = std::max(highest, Feet());
    }
    EXPECT_TRUE(touched);
    EXPECT_LT(highest, ground + 0.05f);
  }
}

// The step up is made from the ground only: a jump at three risers of 0.7 climbs none. Going down
// risers of 0.5 the walker keeps to each tread and ends at the stairs' foot.
TEST_F(WalkingTest, StepsAreClimbedFromTheGroundAndKeptToGoingDown) {
  std::string lines = kDemoGround;
  for (int i = 1; i <= 3; ++i)  // rising toward -z from z -3, a unit deep each
    lines += "object=solid_wall,0," + Num(0.35f * static_cast<float>(i)) + "," +
             Num(-2.5f - static_cast<float>(i)) + ",0,0,0,4," + Num(0.7f * static_cast<float>(i)) +
             ",1,1\n";
  // At x 20: a landing 2.0 high, then risers of 0.5 toward -z.
  lines += "object=solid_wall,20,1,2,0,0,0,6,2,4,1\n";
  for (int i = 1; i <= 3; ++i) {
    const float h = 2.0f - 0.5f * static_cast<float>(i);
    lines += "object=solid_wall,20," + Num(h / 2) + "," + Num(-0.5f - static_cast<float>(i - 1)) +
             ",0,0,0,6," + Num(h) + ",1,1\n";
  }
  StartTown(lines);
  {
    SCOPED_TRACE("a jump at the risers");
    PutWalker(0, 0, -1.5f, 0);
    input_key_event(kW, true);
    Passes(4);
    input_key_event(kCapsLock, true);
    Pass();
    input_key_event(kCapsLock, false);
    const Walk w = WalkFor(80);
    EXPECT_LT(w.highest_feet, 0.7f + 0.05f) << "at most onto the first";
  }
  {
    SCOPED_TRACE("down risers of 0.5");
    PutWalker(20, 2, 2, 0);
    const Walk w = WalkFor(40);
    EXPECT_LT(w.widest_gap, 0.1f);
    EXPECT_LT(BodyZ(), -4.0f) << "down and on";
  }
}

}  // namespace
