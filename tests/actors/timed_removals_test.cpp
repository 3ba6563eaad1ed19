// Timed removals: entities freed when their countdown runs out, or destroyed as active objects so
// that their death effects run.
#include "actors/timed_removals.h"

#include "actors_fixture.h"
#include "model/active_objects.h"
#include "model/defs/act_types.h"
#include "model/defs/loot_table.h"
#include "model/engine_config.h"
#include "scene/placed_objects.h"
#include "world/active_objects.h"

namespace {

class TimedRemovalsTest : public ActorsTest {
 protected:
  // A placed entity of the type, registered as an active object when it acts.
  int64_t Placed(const std::string& type, const std::string& active_name = "") {
    const int64_t e = next_++;
    CreateCube(e, 1);
    CreateEntity(e, MeshID(e), 0);
    RegisterPlacedObject(type, e, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1);
    if (!active_name.empty()) RegisterActiveObject(active_name, e, "explodes", type, 0, 0, 0);
    return e;
  }
  int64_t next_ = 100;
};

TEST_F(TimedRemovalsTest, AnEntryGoesInTheUpdateAfterItsCountdown) {
  Type("kit");
  const int64_t soon = Placed("kit");
  const int64_t later = Placed("kit");
  AddTimedRemoval(soon, 0);
  AddTimedRemoval(later, 2);
  AddTimedRemoval(soon, 0);  // a second entry for one entity finds it gone
  UpdateTimedRemovals();
  EXPECT_FALSE(IsEntity(soon));
  EXPECT_TRUE(IsEntity(later));
  EXPECT_EQ(timed_removals.TimedRemovals.Size(), 1);
  UpdateTimedRemovals();
  EXPECT_TRUE(IsEntity(later));
  UpdateTimedRemovals();
  EXPECT_FALSE(IsEntity(later));
  EXPECT_TRUE(timed_removals.TimedRemovals.Empty());
}

TEST_F(TimedRemovalsTest, AnActingObjectIsDestroyedWithItsDeathEffects) {
  ActType& act = act_types.ActTypes.FindOrAdd("explodes");
  act.life = 10;
  act.death_explos = "dust";
  act.death_sound = "blast";
  Type("mine").action_type = "explodes";
  const int64_t mine = Placed("mine", "mine_1");
  // An acting type whose object is missing from the registry: nothing is freed.
  const int64_t stray = Placed("mine");
  AddTimedRemoval(mine, 0);
  AddTimedRemoval(stray, 0);
  const size_t emitters = Model().emitters.size();
  UpdateTimedRemovals();
  EXPECT_FALSE(IsEntity(mine));
  EXPECT_EQ(active_objects.ActiveObjects.Find("mine_1")->life, 0.0f);
  EXPECT_EQ(Model().emitters.size(), emitters + 1) << "its death particles";
  EXPECT_TRUE(IsEntity(stray));
  EXPECT_TRUE(timed_removals.TimedRemovals.Empty());
}

// A removal can add an entry while the list is walked: the mine's blast kills a guard, whose loot
// gets its own countdown. The entries after the mine still go in this update.
TEST_F(TimedRemovalsTest, AnEntryAddedDuringTheWalkDelaysNoLaterEntry) {
  ActType& act = act_types.ActTypes.FindOrAdd("explodes");
  act.life = 10;
  act.death_act = "explode_with_damage_radius,explosive,500,5";
  Type("mine").action_type = "explodes";
  Type("kit");
  Type("coin");
  loot_table.LootTable.Append() = {"coin", 200};  // above 100: whatever the roll
  engine_config.loot_delete_by_time = 5;
  Actor& guard = actors.Actors.FindOrAdd("guard");
  guard.life = 1;
  const int64_t mine = Placed("mine", "mine_1");
  const int64_t later = Placed("kit");
  AddTimedRemoval(mine, 0);
  AddTimedRemoval(later, 0);
  UpdateTimedRemovals();
  ASSERT_FALSE(actors.Actors.Read("guard").life > 0.0f) << "the blast killed the guard";
  EXPECT_FALSE(IsEntity(later));
  ASSERT_EQ(timed_removals.TimedRemovals.Size(), 1) << "the coin's entry";
  EXPECT_EQ(timed_removals.TimedRemovals.First()->countdown, 5) << "counted from the next update";
}

}  // namespace
