// The demo location's battles played through the frame loop: both end under automatic control on
// both sides with the same result for the same launch string and seed; nothing they throw falls
// through the ground; turns keep passing when no unit can do anything; and the player plays a turn
// with the mouse.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/data_file.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "defs/engine_config.h"
#include "defs/launch.h"
#include "demo_battle_fixture.h"
#include "game/frame_loop.h"
#include "model/battle_shots.h"
#include "model/battle_turn.h"
#include "model/interface_assets.h"
#include "model/path_requests.h"
#include "model/shots.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

constexpr int64_t kFrameBound = 60000;

class BattlePlayTest : public DemoBattleTest {
 protected:
  // Frame passes until the battle is over; the passes run.
  static int64_t PlayToEnd() {
    int64_t frames = 0;
    while (battle_values.battle_over == 0 && frames < kFrameBound) {
      RunFramePass();
      ++frames;
    }
    return frames;
  }

  static std::vector<std::string> Fields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at; (at = line.find(separator, from)) != std::string::npos; from = at + 1)
      fields.push_back(line.substr(from, at - from));
    fields.push_back(line.substr(from));
    return fields;
  }
};

TEST_F(BattlePlayTest, BothDemoBattlesEndUnderAutomaticControlTheSameWayForTheSameSeed) {
  const std::string given = "Loc;Ground;5,12,0,8,3,1;6,0,9,4,7,1;1ss,5rpr,2ap;4am,5crs,1se;x;2";
  for (const char* scene : {"battle_small.scn", "battle_big.scn"}) {
    for (const std::string& parameters : {BuiltInLaunchParameters(), given}) {
      SCOPED_TRACE(std::string(scene) + " " + parameters);
      std::string first;
      int64_t first_frames = 0;
      for (int run = 0; run < 2; ++run) {
        Start(scene, parameters, 7);
        battle_values.battle_control_mode = kControlAuto;
        const int64_t frames = PlayToEnd();
        ASSERT_LT(frames, kFrameBound) << "the battle did not end";
        ComputeResult();
        const std::string line = ResultLine();
        const std::vector<std::string> fields = Fields(line, ';');
        ASSERT_EQ(fields.size(), 5u) << line;
        EXPECT_TRUE(fields[2] == "1" || fields[2] == "-1") << line;
        // The lives of the player's units as the battle left them, commander included.
        std::vector<std::string> lives;
        Map<BattleUnit>& units = battle_units.BattleUnits;
        for (units.Reset(); const BattleUnit* u = units.Next();)
          if (u->team == 1)
            lives.push_back(std::to_string(u->life >= 1.0f ? RoundHalfEven(u->life) : 0));
        EXPECT_EQ(Fields(fields[3], ','), lives);
        // The score: what the enemy lost, by its types' worth.
        int64_t lost = 0;
        for (units.Reset(); const BattleUnit* u = units.Next();)
          if (u->team == 2)
            lost += combat_droid_types.CombatDroidTypes.Read(u->droid_type).rep_part *
                    (u->life_max - static_cast<int64_t>(u->life));
        EXPECT_EQ(fields[4],
                  std::to_string(RoundHalfEven(static_cast<float>(lost) / 100.0f *
                                               static_cast<float>(launch.score_factor))));
        if (run == 0) {
          first = line;
          first_frames = frames;
        } else {
          EXPECT_EQ(line, first);
          EXPECT_EQ(frames, first_frames);
        }
      }
      EXPECT_EQ(ErrorLines(), Texts{});
    }
  }
}

// Everything a battle throws comes to lie on the field: the debris, the parts that fall off, the
// loose pieces and the wrecks of every destroyed droid, in both demo battles played to their end
// with the program's engine settings (the pieces' pushes, the wrecks' time). The field's ground is
// the plane y = 0, of triangles 100 units across. A body whose middle passes below it has fallen
// through; one lying on it reaches at most a little into it.
TEST_F(BattlePlayTest, NothingABattleThrowsFallsThroughTheGround) {
  constexpr float kRestingDepth = 0.2f;
  for (const char* scene : {"battle_small.scn", "battle_big.scn"}) {
    SCOPED_TRACE(scene);
    LoadEngineConfig();
    EnableWorldCollisions(1);
    Start(scene, BuiltInLaunchParameters(), 7);
    battle_values.battle_control_mode = kControlAuto;
    struct Seen {
      std::string mesh;
      int64_t first = 0, fell = -1;
      float lowest_middle = 0, last_bottom = 0;
    };
    // Every moving body, by its entity's number and making.
    std::map<std::pair<int64_t, uint64_t>, Seen> bodies;
    int64_t frame = 0;
    for (; frame < kFrameBound && battle_values.battle_over == 0; ++frame) {
      RunFramePass();
      for (const auto& [e, r] : kengine::engine_model().entities) {
        if (r.body.type <= kBodyStatic || r.body.disabled) continue;
        const kengine::Bounds box = kengine::entity_world_box(e);
        const float middle = (box.min.y + box.max.y) / 2.0f;
        auto [at, added] = bodies.try_emplace({e, r.serial});
        Seen& seen = at->second;
        if (added) seen = {r.mesh ? r.mesh->file : "", frame, -1, middle, box.min.y};
        seen.lowest_middle = std::min(seen.lowest_middle, middle);
        if (middle < 0.0f && seen.fell < 0) seen.fell = frame;
        seen.last_bottom = box.min.y;
      }
    }
    ASSERT_EQ(battle_values.battle_over, 1);
    int64_t thrown = 0;
    std::vector<std::string> fallen, sunk;
    for (const auto& [key, seen] : bodies) {
      if (seen.first > 0) ++thrown;
      const std::string what =
          seen.mesh + " " + std::to_string(key.first) + " from frame " + std::to_string(seen.first);
      if (seen.lowest_middle < 0.0f)
        fallen.push_back(what + " below from frame " + std::to_string(seen.fell) + " to " +
                         std::to_string(seen.lowest_middle));
      else if (seen.last_bottom < -kRestingDepth)
        sunk.push_back(what + " at " + std::to_string(seen.last_bottom));
    }
    EXPECT_GT(thrown, 20) << "too few destructions to tell";
    EXPECT_EQ(fallen, std::vector<std::string>{});
    EXPECT_EQ(sunk, std::vector<std::string>{});
  }
}

// Turns pass when nobody can do anything: no action points, no way to walk, everyone stunned.
TEST_F(BattlePlayTest, TurnsKeepPassingWhenNoUnitCanDoAnything) {
  const std::string parameters = "Loc;Ground;10,10,0,0,0,0;0,0,0,10,10,0;;;x;1";
  enum Trouble { kNoPoints, kNoWay, kStunned };
  for (Trouble trouble : {kNoPoints, kNoWay, kStunned}) {
    SCOPED_TRACE(trouble);
    Start("battle_small.scn", parameters, 3);
    battle_values.battle_control_mode = kControlAuto;
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); BattleUnit* u = units.Next();) {
      if (trouble == kNoPoints) u->action_points = u->action_points_left = 0;
      if (trouble == kStunned) u->emi_stun = 300;
      // Nobody sees or hears anybody: without points or a way nothing happens at all.
      combat_droid_types.CombatDroidTypes.FindOrAdd(u->droid_type).view_distance = 0;
      combat_droid_types.CombatDroidTypes.FindOrAdd(u->droid_type).hear_dist = 0;
      if (trouble == kNoWay)
        for (int32_t x = 0; x < 8; ++x)
          for (int32_t z = 0; z < 8; ++z)
            if (std::abs(x - u->cell_x) + std::abs(z - u->cell_z) == 1)
              battle_field.BlockedBattleCells.Append() = {x, z, 1};
    }
    std::map<std::string, int> turns;
    std::string last;
    for (int64_t frame = 0; frame < 2000; ++frame) {
      RunFramePass();
      if (battle_turn.turn_unit != last && battle_turn.turn_phase == kPhaseExecute) {
        last = battle_turn.turn_unit;
        ++turns[last];
      }
    }
    // Each of the four droids has had several turns (the stunned after their 300 frames).
    EXPECT_EQ(turns.size(), 4u);
    for (const auto& [unit, count] : turns) EXPECT_GE(count, 3) << unit;
    EXPECT_EQ(battle_values.battle_over, 0);
    if (trouble == kStunned) {
      EXPECT_TRUE(Logged("Battle : no unit can act this turn."));
    }
  }
}

// A shot that destroys a unit, played through the frame loop: the unit leaves the turn order at
// once, and when the shooter's turn ends the turn passes to the unit after the shooter in the order
// the destruction left; the destroyed unit never acts again.
TEST_F(BattlePlayTest, AUnitDestroyedByAShotLeavesTheTurnOrderAndTheNextUnitActs) {
  // A raider, a heavy droid and a sniper a side, no commander, each with one point of life: the
  // first hit destroys its target.
  Start("battle_small.scn", "Loc;Ground;1,1,0,1,0,0;1,1,0,1,0,0;;;x;1", 7);
  battle_values.battle_control_mode = kControlAuto;
  auto numbers = [] {
    std::vector<int64_t> out;
    for (const TurnOrderEntry& e : Items(turn_order.TurnOrder)) out.push_back(e.unit_number);
    return out;
  };
  auto destroyed = [] {
    std::vector<int64_t> out;
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); const BattleUnit* u = units.Next();)
      if (u->life < 1.0f) out.push_back(u->unit_number);
    return out;
  };
  ASSERT_EQ(numbers().size(), 6u);
  std::vector<int64_t> order_before;
  int64_t frames = 0;
  while (destroyed().empty() && frames < kFrameBound) {
    order_before = numbers();
    RunFramePass();
    ++frames;
  }
  ASSERT_EQ(destroyed().size(), 1u) << "no shot destroyed a unit";
  const int64_t victim = destroyed().front();
  const std::string shooter = battle_turn.turn_unit;
  EXPECT_NE(shooter, std::to_string(victim));

  // Out of the order in the frame of the hit; the other entries keep their places.
  std::vector<int64_t> expected = order_before;
  expected.erase(std::find(expected.begin(), expected.end(), victim));
  const std::vector<int64_t> order = numbers();
  EXPECT_EQ(order, expected);

  const auto at = std::find(order.begin(), order.end(), std::stoll(shooter));
  ASSERT_NE(at, order.end());
  const int64_t next = at + 1 == order.end() ? order.front() : *(at + 1);
  for (int i = 0; i < 600 && battle_turn.turn_unit == shooter; ++i) RunFramePass();
  EXPECT_EQ(battle_turn.turn_unit, std::to_string(next));
  EXPECT_EQ(battle_values.battle_over, 0);
  // Every unit left has its turn, the destroyed one none.
  std::set<std::string> acted;
  for (int i = 0; i < 6000 && acted.size() < order.size() && battle_values.battle_over == 0; ++i) {
    RunFramePass();
    acted.insert(battle_turn.turn_unit);
  }
  EXPECT_EQ(acted.count(std::to_string(victim)), 0u);
  EXPECT_EQ(ErrorLines(), Texts{});
}

// Every shot the camera follows in a whole automatic demo battle is seen: where the camera
// stands, the shooter and the target are the first things its sight meets on the way to them,
// and both stay in its frame in every frame of the view, while it follows the shot and while it
// holds on where the shot ended. (No place shows a droid that has driven into the cell where
// another died and stands inside its wreck: the battles of this seed have none.)
TEST_F(BattlePlayTest, TheShotCameraShowsShooterAndTargetInEveryShotOfABattle) {
  for (const char* scene : {"battle_small.scn", "battle_big.scn"}) {
    SCOPED_TRACE(scene);
    LoadEngineConfig();
    engine_config.cdrd_camshot_rnd_freq_perc = 100;  // every shot that is far enough
    Start(scene, BuiltInLaunchParameters(), 12);
    battle_values.battle_control_mode = kControlAuto;
    std::string followed;
    Vec3 eye{}, from{}, to{};
    int views = 0;
    for (int64_t frame = 0; frame < kFrameBound && battle_values.battle_over == 0; ++frame) {
      RunFramePass();
      const ShotCameraState& c = battle_shots.shot_camera_state;
      if (c.active != 1) continue;
      if (c.shot != followed) {
        followed = c.shot;
        ++views;
        const Shot* shot = shots.Shots.Find(c.shot);
        ASSERT_NE(shot, nullptr);
        const BattleUnit shooter = battle_units.BattleUnits.Read(shot->shooter);
        const BattleUnit target = battle_units.BattleUnits.Read(std::to_string(shooter.target));
        eye = {c.x, c.y + c.add_height, c.z};
        auto centre = [](const BattleUnit& u) {
          return Vec3{EntityX(u.base_entity), EntityY(u.base_entity) + u.height / 2.0f,
                      EntityZ(u.base_entity)};
        };
        from = centre(shooter);
        to = centre(target);
        for (const auto& [u, p] : {std::pair{shooter, from}, std::pair{target, to}}) {
          SCOPED_TRACE("shot " + c.shot + " unit " + std::to_string(u.unit_number));
          const int64_t seen = RayCollide(eye[0], eye[1], eye[2], p[0], p[1], p[2]);
          EXPECT_TRUE(seen == u.base_entity || seen == u.top_entity) << seen;
        }
      }
      const Vec3 look{c.look_x, c.look_y, c.look_z};
      if (Distance(look, eye) < 1.0f) continue;  // the first frame looks nowhere yet
      SCOPED_TRACE("shot " + c.shot + " frame " + std::to_string(frame));
      EXPECT_TRUE(InCameraFrame(eye, look, from));
      EXPECT_TRUE(InCameraFrame(eye, look, to));
    }
    EXPECT_EQ(battle_values.battle_over, 1);
    EXPECT_GT(views, 2) << "the battle showed too few shots to tell";
  }
}

// The player's turn with the mouse: a click on a cell walks the unit there, a click on an enemy
// fires at it.
class ManualTurnTest : public DemoBattleTest {
 protected:
  // A camera straight above the field; every cell's screen point found by its own pick.
  void LookDown() {
    const int64_t camera = number_pools.main_camera_number;
    CreateCamera(camera, 0, 0, 100, 100);
    MoveCamera2(camera, 0.0f, 400.0f, 1.0f, kSpaceWorld);
    CameraLookAt(camera, 0.0f, 0.0f, 0.0f);
    for (int y = 4; y < 768; y += 8)
      for (int x = 4; x < 1024; x += 8) {
        if (CameraPick(camera, static_cast<float>(x), static_cast<float>(y), 8) < 0) continue;
        const float cx = WorldToCell(PickX()), cz = WorldToCell(PickZ());
        if (cx < 0 || cz < 0 || cx >= 8 || cz >= 8) continue;
        const std::pair<int64_t, int64_t> cell{static_cast<int64_t>(cx), static_cast<int64_t>(cz)};
        // The point nearest the cell's middle.
        const float off = std::abs(cx - cell.first - 0.5f) + std::abs(cz - cell.second - 0.5f);
        auto found = screen_.find(cell);
        if (found == screen_.end() || off < found->second.off) screen_[cell] = {x, y, off};
      }
  }

  // One pass with the mouse over the cell, clicking or not.
  void Pass(int64_t x, int64_t z, bool click) {
    const Point& p = screen_.at({x, z});
    input_mouse_at_event(p.x, p.y);
    input_mouse_button_event(1, click);
    RunFramePass();
  }

  struct Point {
    int x, y;
    float off;
  };
  std::map<std::pair<int64_t, int64_t>, Point> screen_;
};

TEST_F(ManualTurnTest, AClickOnACellWalksThereAndAClickOnAnEnemyFires) {
  // One droid a side: the player's raider and the enemy's EMI droid.
  Start("battle_small.scn", "Loc;Ground;10,0,0,0,0,0;0,0,0,0,10,0;;;x;1", 5);
  LookDown();
  const std::string own = std::to_string(Items(turn_order.TurnOrder).front().team == 1
                                             ? Items(turn_order.TurnOrder).front().unit_number
                                             : Items(turn_order.TurnOrder).back().unit_number);
  BattleUnit& u = Unit(own);
  for (int i = 0; i < 3000 && battle_turn.turn_unit != own; ++i) RunFramePass();
  ASSERT_EQ(battle_turn.turn_unit, own);
  ASSERT_EQ(battle_turn.turn_phase, kPhaseChoose);

  // Two cells along its column, toward the free middle of the field.
  const int64_t x = u.cell_x + 2, z = u.cell_z;
  ASSERT_EQ(battle_grid.BattleGrid(x, z), 0);
  Pass(x, z, false);
  Pass(x, z, false);
  EXPECT_EQ(path_requests.TempPath.Size(), 2);
  Pass(x, z, true);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);
  for (int i = 0; i < 300 && battle_turn.turn_phase == kPhaseExecute; ++i) Pass(x, z, false);
  EXPECT_EQ(u.cell_x, x);
  EXPECT_EQ(u.cell_z, z);
  // Points are left: the turn is the player's again.
  EXPECT_EQ(battle_turn.turn_unit, own);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);
  EXPECT_EQ(u.action_points_left, u.action_points - 2);

  // The enemy, with the line of fire clear of cover: fire.
  const BattleUnit* enemy = nullptr;
  for (const TurnOrderEntry& e : Items(turn_order.TurnOrder))
    if (e.team == 2) enemy = battle_units.BattleUnits.Find(std::to_string(e.unit_number));
  ASSERT_NE(enemy, nullptr);
  const int64_t ex = enemy->cell_x, ez = enemy->cell_z;
  for (int i = 0; i < 8; ++i) Pass(ex, ez, false);  // clicks count 8 frames apart
  EXPECT_EQ(battle_turn.battle_cursor_sprite, interface_assets.sprite_btl_ms_curs_targ);
  Pass(ex, ez, true);
  EXPECT_EQ(u.target, enemy->unit_number);
  const float life = enemy->life;
  EXPECT_EQ(u.action_step, 3);
  for (int i = 0; i < 600 && battle_turn.turn_unit == own && battle_values.battle_over == 0; ++i)
    Pass(ex, ez, false);
  // A shot ends the turn (or, with the only enemy destroyed, the battle).
  EXPECT_TRUE(battle_turn.turn_unit != own || battle_values.battle_over == 1);
  EXPECT_LT(enemy->life, life);
}

}  // namespace
