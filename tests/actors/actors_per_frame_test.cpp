// The actors' step of a frame: the hero's movement damped by scene type, kept in the scene's
// bounds, put at its start, hovered over the floor, held at an anchor, its carried object dropped
// when the energy runs out, its pace measured and its footsteps in town; the other actors along
// their patrols and standing where they stand.
#include "actors/actors_per_frame.h"

#include <cmath>
#include <vector>

#include "actors/patrol_points.h"
#include "behaviour_fixture.h"
#include "core/number_pools.h"
#include "model/actors.h"
#include "model/actors_per_frame.h"
#include "model/engine_config.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/hero_actions.h"
#include "model/player_control.h"
#include "model/scene_settings.h"
#include "model/town_windows.h"
#include "platform/media/sounds.h"
#include "services/resource_cache.h"

namespace {

using ActorsPerFrameTest = BehaviourTest;

TEST_F(ActorsPerFrameTest, TheHerosMovementFadesByTheSceneType) {
  struct Case {
    const char* what;
    int64_t scene_type, state;
    int8_t code;
    float speed, speed_after;
    float move, move_after;
  } cases[] = {
      {"battle, idle", kSceneSmallBattle, 0, 0, 10, 9.75f, 5, 5},
      {"battle, sideways", kSceneBigBattle, 2, 3, 10, 9.75f, 5, 5},
      {"battle, straight", kSceneBigBattle, 1, 1, 10, 10, 5, 5},
      {"battle, slow speed snaps to 0", kSceneSmallBattle, 0, 0, 0.51f, 0, 5, 5},
      {"town, no key", kSceneTown, 1, 0, 10, 6.5f, 5, 5},
      {"town, a key", kSceneTown, 0, 1, 10, 10, 5, 5},
      {"race, no key: the flyer coasts", kSceneRace, 0, 0, 10, 10, 5, 4.75f},
      {"race, a key brakes the old move", kSceneRace, 1, 1, 10, 10, 5, 3.75f},
      {"race, a small move snaps to 0", kSceneRace, 0, 0, 10, 10, 0.105f, 0},
      {"dungeon, idle", kSceneDungeon, 0, 1, 10, 8.5f, 5, 5},
      {"dungeon, moving", kSceneDungeon, 1, 1, 10, 10, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_values.scene_type = c.scene_type;
    HeroMotionState& m = hero_motion;
    m = HeroMotionState{};
    m.hero_move_state = c.state;
    m.hero_move_code = c.code;
    m.hero_speed = c.speed;
    m.hero_move_x = m.hero_move_z = c.move;
    UpdateActors();
    EXPECT_NEAR(m.hero_speed, c.speed_after, 1e-5);
    EXPECT_NEAR(m.hero_move_x, c.move_after, 1e-5);
    EXPECT_NEAR(m.hero_move_z, c.move_after, 1e-5);
  }
}

TEST_F(ActorsPerFrameTest, AQuakeShakesTheHeroWhileItRunsAndASpinTurnsItOnce) {
  Actor& hero = PlaceHero(0, 0);
  ActorsFrameState& f = actors_frame;
  engine_config.actor_quake_rate_fall = 2;
  f.quake_frames = 3;
  f.quake_strength = 4;
  UpdateActors();
  EXPECT_EQ(f.quake_frames, 2.0f);
  EXPECT_EQ(f.quake_strength, 2.0f);
  EXPECT_LE(std::abs(f.quake_offset_x), 4.0f);
  EXPECT_NEAR(hero.x, f.quake_offset_x, 1e-3) << "the offset moves the hero";
  UpdateActors();
  UpdateActors();
  EXPECT_EQ(f.quake_frames, 1.0f) << "it stops above 0";
  EXPECT_EQ(f.quake_offset_x, 0.0f);
  // A fall rate of 0 leaves the amplitude as it is.
  engine_config.actor_quake_rate_fall = 0;
  f.quake_frames = 3;
  UpdateActors();
  EXPECT_EQ(f.quake_strength, 1.0f);

  hero_motion.hero_spin_angle = 30;
  UpdateActors();
  EXPECT_EQ(hero_motion.hero_spin_angle, 0);
  EXPECT_LE(std::abs(hero_motion.hero_yaw), 30.0f);
  EXPECT_LE(std::abs(hero_motion.hero_pitch), 30.0f);
}

TEST_F(ActorsPerFrameTest, AHeroWithoutAVerticalMoveRisesByTheRenderRate) {
  struct Case {
    const char* what;
    const char* body;
    float divisor, move_y, rise;
  } cases[] = {
      {"render rate 30 over 10", "droid_body", 10, 0, 3},
      {"a divisor of 0 gives no rise", "droid_body", 0, 0, 0},
      {"a move of its own stays", "droid_body", 10, 0.5f, 0.5f},
      {"no visible body", "empty_1", 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    actor_types.ActorTypes.FindOrAdd("hero").body_entity = c.body;
    Actor& hero = PlaceHero(0, 0);
    frame_loop.render_rate = 30;
    engine_config.actor_height_alignment_kf = c.divisor;
    hero_motion.hero_move_y = c.move_y;
    const float y = hero.y;
    UpdateActors();
    EXPECT_EQ(hero_motion.hero_move_y, c.rise);
    // A walker that does not rise settles onto the floor it was put on, a hundredth at most.
    EXPECT_NEAR(hero.y, y + c.rise, 0.01f);
  }
}

TEST_F(ActorsPerFrameTest, OnceAnySceneLimitIsSetAllSixHoldTheHero) {
  Actor& hero = PlaceHero(300, -200);
  UpdateActors();
  EXPECT_NEAR(hero.x, 300, 1e-3) << "no limits";
  // Limits on x alone: y and z are held at 0.
  scene_settings.camera_scene_limit_x_min = -10;
  scene_settings.camera_scene_limit_x_max = 20;
  UpdateActors();
  EXPECT_NEAR(hero.x, 200, 1e-3);
  EXPECT_NEAR(hero.y, 0, 1e-3);
  EXPECT_NEAR(hero.z, 0, 1e-3);
}

TEST_F(ActorsPerFrameTest, ThePlacingPutsTheHeroAtItsStartFacingTheStartYaw) {
  Actor& hero = PlaceHero(0, 0);
  HeroStartState& start = hero_start;
  start.hero_start_x = 12;
  start.hero_start_y = 3;
  start.hero_start_z = -7;
  start.hero_place_frames = 3;
  hero_motion.hero_yaw = 90;
  hero_motion.hero_move_x = 50;  // the frame's own move comes after the placing
  UpdateActors();
  EXPECT_EQ(start.hero_place_frames, 2);
  EXPECT_NEAR(hero.x, 170, 1e-3);
  EXPECT_NEAR(hero.y, 30, 1e-3);
  EXPECT_NEAR(hero.z, -70, 1e-3);
  hero_motion.hero_move_x = 0;
  UpdateActors();
  EXPECT_NEAR(hero.x, 120, 1e-3);
  // The camera on the body looks along the yaw: yaw 90 along -x.
  const auto eye =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kCamera, hero.camera));
  const kengine::Vec3 forward = kengine::Rotate(eye.rotation, {0, 0, -1});
  EXPECT_NEAR(std::atan2(-forward.x, -forward.z) * kengine::kRadToDeg, 90, 0.1);
  // A teleport within the scene: the target point, at the start's height (a scene without static
  // bodies has its fall level below the start).
  start.teleport_target_x = -5;
  start.teleport_target_y = 3;
  start.hero_turn_frames = 1;
  UpdateActors();
  EXPECT_EQ(start.hero_turn_frames, 0);
  EXPECT_NEAR(hero.x, -50, 1e-3);
}

TEST_F(ActorsPerFrameTest, PatrolsWalkTheirPointsForthAndBack) {
  struct Case {
    const char* points;
    std::vector<int64_t> visits;  // the point walked to, each time it changes
  } cases[] = {{"0,1,0;6,1,0;6,1,6", {0, 1, 2, 1, 0, 1, 2}},
               {"0,1,0;6,1,0", {0, 1, 0, 1, 0}},
               {"3,1,0", {0}}};
  // The model's box from the floor up: the points, at the height of the body's middle, lie in it.
  actor_types.ActorTypes.FindOrAdd("sentry").entity_to_body_shift_y = -10;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const std::string name = "walker_" + std::to_string(++n);
    Actor& a = Place(name, "sentry", "guards", 0, 0);
    a.scan_countdown = 100000;
    SetActorPatrolPoints(name, c.points, 0, 1);
    a.ai_state = "patrol";
    std::vector<int64_t> visits{a.patrol_index};
    for (int frame = 0; frame < 4000 && visits.size() < c.visits.size() + 1; ++frame) {
      UpdateActors();
      if (a.patrol_index != visits.back()) visits.push_back(a.patrol_index);
    }
    visits.resize(std::min(visits.size(), c.visits.size()));
    EXPECT_EQ(visits, c.visits);
    // The body faces the point it walks to.
    const PatrolPoint to = Items(a.patrol_points)[static_cast<size_t>(a.patrol_index)];
    const float dx = to.x - a.x, dz = to.z - a.z;
    if (std::abs(dx) > 1 || std::abs(dz) > 1) {
      const float yaw = EntityYaw(a.model_entity) * kengine::kDegToRad;
      EXPECT_NEAR(-std::sin(yaw) * dx - std::cos(yaw) * dz, std::sqrt(dx * dx + dz * dz), 0.5);
    }
    a.life = 0;
  }
}

TEST_F(ActorsPerFrameTest, AnIdleActorStandsWhereItIsWhateverTheGravity) {
  Actor& a = Place("guard", "sentry", "guards", 0, 0);
  a.ai_state = "attack";
  a.scan_countdown = 100000;
  const float start = a.y;
  for (int frame = 0; frame < 300; ++frame) {
    UpdateActors();
    RenderWorld();
  }
  EXPECT_NEAR(a.y, start, 0.1f) << "the lift makes up for the fall, no more";
}

TEST_F(ActorsPerFrameTest, AGroundFollowingHeroSettlesJustAboveTheFloor) {
  ActorType& type = actor_types.ActorTypes.FindOrAdd("hero");
  type.smart_terrain = 1;
  type.fall_speed = 2;
  type.phys_body = "sphere";
  Wall(0);  // a block 40 high (y -10 ... 30) across the origin: its top is the floor
  Actor& hero = PlaceHero(0, 0);
  MoveEntity2(hero.phys_entity, 0, 60, 0, kSpaceWorld);
  const float half = hero.body_height;
  ASSERT_EQ(half, 5.0f);
  UpdateActors();
  EXPECT_EQ(hero_motion.hero_move_y, -2.0f) << "far above: it falls at the type's speed";
  for (int frame = 0; frame < 30 && actors_frame.hover_freeze_frames == 0; ++frame) UpdateActors();
  EXPECT_NEAR(hero.y, 30 + half + 0.08f, 0.01f);
  EXPECT_EQ(actors_frame.hover_freeze_frames, 19) << "20, one of them spent";
  EXPECT_NEAR(actors_frame.hover_average, 30, 0.01f);
}

TEST_F(ActorsPerFrameTest, AnOpenTownWindowHoldsTheHeroAtItsAnchor) {
  Actor& hero = PlaceHero(0, 0);
  town_windows.current_window = kTownWindowInventory;
  HeroMotionState& m = hero_motion;
  m.hero_anchor_x = 1;
  m.hero_anchor_y = 10;
  m.hero_anchor_z = 0;
  m.hero_move_x = 5;
  UpdateActors();
  EXPECT_NEAR(hero.x, 5 - 0.25f, 1e-3) << "drawn toward the anchor";
  m.hero_move_x = 0;
  for (int frame = 0; frame < 20; ++frame) UpdateActors();
  EXPECT_NEAR(hero.x, 1, 1e-3) << "and put on it once near";
  // A lift holds the hero the same way.
  town_windows.current_window.clear();
  m.hero_attached_to_object = 1;
  m.hero_anchor_x = 1.1f;
  UpdateActors();
  EXPECT_NEAR(hero.x, 1.1f, 1e-3);
}

TEST_F(ActorsPerFrameTest, RunningOutOfEnergyDropsTheCarriedObjectWithAPush) {
  engine_config.energy_carry_obj_fall_speed = 1;
  engine_config.carry_object_release_imp = 4;
  weapon_types.GunTypes.FindOrAdd("Rifle").delay = 11;
  Actor& hero = PlaceHero(0, 0);
  CreateMaterial(number_pools.pick_highlight_material, 0);  // the object's own, kept when taken
  const int64_t box = 900;
  CreateCube(box, 1);
  CreateEntity(box, MeshID(box), 0);
  CreateEntityBody3(box, kBodyBox, 1, 0.3f, 0.7f);
  hero.carried_entity = box;
  hero.energy = 1.5f;
  UpdateActors();
  EXPECT_EQ(hero.carried_entity, box);
  EXPECT_NEAR(EntityX(box), EntityX(hero.carry_point), 1e-4) << "held at the carry point";
  UpdateActors();
  EXPECT_EQ(hero.carried_entity, 0);
  EXPECT_EQ(actors.carry_release_impulse, 4.0f);
  EXPECT_EQ(hero.weapons[0].reload, 16) << "11 x 1.5, rounded to even";
  EXPECT_EQ(actors.throw_dir_y, -(EntityY(hero.carry_point) - EntityY(hero.model_entity)));
  EXPECT_EQ(Entity(box).material, Model().materials.at(number_pools.pick_highlight_material));
}

TEST_F(ActorsPerFrameTest, ThePaceIsTheDistanceOfFiveFramesAndSetsTheTownFootsteps) {
  world_values.scene_type = kSceneTown;
  actor_types.ActorTypes.FindOrAdd("hero").snd_step.Append() = "step";
  FetchSound("step", 0);
  PlaceHero(0, 0);
  HeroMotionState& m = hero_motion;
  m.hero_move_code = 1;
  m.hero_move_x = 2;
  UpdateActors();
  EXPECT_EQ(sounds_playing().size(), 1u) << "the first step at once";
  EXPECT_EQ(actors_frame.step_sound_interval, 41) << "no pace yet";
  for (int frame = 1; frame < 10; ++frame) UpdateActors();
  EXPECT_NEAR(m.hero_speed_avg, 2, 1e-3) << "two units a frame over the last five frames";
  EXPECT_EQ(actors_frame.step_sound_interval, 8) << "16 / 2";
  // Slower than a quarter unit a frame the interval is 41 again.
  m.hero_move_x = 0.2f;
  for (int frame = 0; frame < 10; ++frame) UpdateActors();
  EXPECT_EQ(actors_frame.step_sound_interval, 41);
}

}  // namespace

namespace {

struct InTheWayCase {
  const char* what;
  float x;       // of the hunter and the hero
  float stop_z;  // where the hunter is after 100 frames; the wall's near face is at z 99
  bool moved;    // the wall is made elsewhere and then put in its place
};

void PrintTo(const InTheWayCase& c, std::ostream* os) { *os << c.what; }

class InTheWayTest : public BehaviourTest, public ::testing::WithParamInterface<InTheWayCase> {
 protected:
  // The hunter walks toward the place where it last saw the hero, over a floor with the engine's
  // step between the frames as in the game, a wall 60 wide (x -30 ... 30) at z 100.
  Actor& StartHunt(const InTheWayCase& c) {
    EnableWorldPhysics(1);
    Floor();
    const Actor& hero = PlaceHero(c.x, 300);
    Actor& hunter = PlaceSentry("hunter", c.x, 80);
    UpdateActors();
    EXPECT_EQ(hunter.ai_state, "hunt");
    // The hero is lost from view; the hunt goes on to where it was seen.
    DisableEntityBody(hero.phys_entity, 1);
    hunter.patrol_delay = 1000;
    if (c.moved)
      MoveEntity2(Wall(400), 0, 10, 100, kSpaceWorld);
    else
      Wall(100);
    return hunter;
  }
  static void Steps(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      UpdateActors();
      RenderWorld2(1.0f / 60.0f);
    }
  }
};

}  // namespace

// A wall across its way stops the hunter short of the wall, also one put there after it was
// made, and one that its body passes by a unit does not.
TEST_P(InTheWayTest, AHunterStopsAtAWallAcrossItsWayOnly) {
  const InTheWayCase& c = GetParam();
  Actor& hunter = StartHunt(c);
  Steps(100);
  EXPECT_EQ(hunter.ai_state, "hunt");
  EXPECT_NEAR(hunter.z, c.stop_z, 0.1f);
  EXPECT_NEAR(hunter.x, c.x, 0.01f);
}

// Stopped for a second, the hunter tries aside for a second, and finding no way there either it
// gives up the chase, once logged, and stands.
TEST_F(InTheWayTest, AHunterWithNoWayTriesAsideThenGivesUpTheChase) {
  const InTheWayCase c{"across", 0, 99 - 5, false};
  Actor& hunter = StartHunt(c);
  float aside = 0;
  for (int frame = 0; frame < 300 && hunter.ai_state == "hunt"; ++frame) {
    Steps(1);
    aside = std::max(aside, std::fabs(hunter.x - c.x));
    ASSERT_LT(hunter.z, 99.0f - 4.9f);
  }
  EXPECT_GT(aside, 10.0f) << "it tried round the wall";
  EXPECT_NE(hunter.ai_state, "hunt");
  EXPECT_EQ(hunter.target_entity, 0);
  Steps(300);
  EXPECT_NE(hunter.ai_state, "hunt");
  int lines = 0;
  for (const std::string& line : LogLines())
    lines += line.find("hunter can't reach its hunt point") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(Actors, InTheWayTest,
                         ::testing::Values(InTheWayCase{"across", 0, 99 - 5, false},
                                           InTheWayCase{"moved_across", 0, 99 - 5, true},
                                           InTheWayCase{"beside", 36, 80 + 100 * 0.25f, false}),
                         [](const auto& info) { return std::string(info.param.what); });
