// The demo location's actors, read back from the headless engine after a game start: every scene
// type has its hero; the dungeon its armed, lit and patrolling guards, stores and linked doors;
// the town its townspeople, its trader's goods and its room. A guard killed there drops its loot,
// which leaves on time.
#include "actors/actor_damage.h"
#include "actors/timed_removals.h"
#include "defs/engine_config.h"
#include "demo_fixture.h"
#include "game/game_start.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/defs/actor_types.h"
#include "model/defs/loot_table.h"
#include "model/defs/npc_types.h"
#include "model/engine_config.h"
#include "model/placed_objects.h"
#include "model/rooms.h"
#include "model/timed_removals.h"
#include "model/townspeople.h"
#include "model/traders.h"

namespace {

// Each test loads the engine config and makes camera 1 before it starts a scene. The hero checks
// below expect the hero to hold camera 1 and the camera to hang on the hero's model, so the camera
// must exist before the game starts.
class DemoActorsTest : public DemoLocationTest {
 protected:
  void SetUp() override {
    DemoLocationTest::SetUp();
    LoadEngineConfig();
    CreateCamera(1, 0, 0, 100, 100);  // the main camera
  }
  // The scene name is set before StartFirstGame because the start reads world_values.scene_name;
  // starting first would load whatever scene was named before.
  void Start(const std::string& scene) {
    world_values.scene_name = scene;
    StartFirstGame();
  }
  // Find is dereferenced unchecked, so where an actor may be missing the tests ASSERT_NE on Find
  // before calling this.
  static Actor& ActorOf(const std::string& name) { return *actors.Actors.Find(name); }
  // A place's parent is a handle, not a raw entity number, so the entity is wrapped with
  // MakeHandle and kEntity before comparing; for example, camera 1 is attached to the hero's model
  // only if its parent equals that handle.
  static bool AttachedTo(int64_t handle_parent, int64_t entity) {
    return handle_parent == kengine::MakeHandle(kengine::EngineKind::kEntity, entity);
  }
};

// body says the hero has a model that camera 1 hangs on; weapon says slot 0 carries "Laser charge"
// and a flash entity.
struct HeroCase {
  const char* scene;
  const char* type;
  bool body, weapon;
};

// The case by its scene, in the test list and in failures.
void PrintTo(const HeroCase& c, std::ostream* os) { *os << c.scene; }

class DemoHeroTest : public DemoActorsTest, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(DemoHeroTest, EverySceneTypeHasItsHeroWithLampAndLights) {
  const HeroCase& c = GetParam();
  Start(c.scene);
  EXPECT_TRUE(LoggedLine("Error count : 0"));
  ASSERT_NE(actors.Actors.Find(kHeroActorName), nullptr);
  Actor& hero = ActorOf(kHeroActorName);
  EXPECT_EQ(hero.actor_type, c.type);
  EXPECT_EQ(hero.faction, "player");
  EXPECT_EQ(hero.camera, 1);
  // Every listed case has body true, so in each scene the hero must have a model.
  EXPECT_EQ(hero.model_entity != 0, c.body);
  EXPECT_NE(hero.phys_entity, 0);
  EXPECT_EQ(hero.lights.Size(), 3);
  // A hero without a weapon must have an empty ammo name in slot 0, not merely a different one.
  EXPECT_EQ(hero.weapons[0].ammo, c.weapon ? "Laser charge" : "");
  if (c.weapon) {
    EXPECT_NE(hero.weapons[0].flash_entity, 0);
  }
  if (c.body) {
    EXPECT_TRUE(AttachedTo(Model().cameras.at(1).place.parent, hero.model_entity));
  }
  for (int64_t g : {hero.life_bar, hero.name_plate}) EXPECT_GT(g, 8000);
  EXPECT_EQ(hero.life, static_cast<float>(actor_types.ActorTypes.Find(c.type)->life_max));
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoHeroTest,
                         ::testing::Values(HeroCase{"town.scn", "human", true, false},
                                           HeroCase{"dungeon.scn", "hero_droid", true, true},
                                           HeroCase{"race.scn", "race_flyer_1", true, false},
                                           HeroCase{"battle_small.scn", "hero_camera", true, false},
                                           HeroCase{"battle_big.scn", "hero_camera", true, false}),
                         [](const auto& info) {
                           // Scene names become test names cut at the first dot, so
                           // "battle_small.scn" gives "battle_small", because gtest names may not
                           // contain a dot.
                           std::string name = info.param.scene;
                           return name.substr(0, name.find('.'));
                         });

TEST_F(DemoActorsTest, TheDungeonsGuardsStandArmedLitAndOnTheirRounds) {
  Start("dungeon.scn");
  // guns holds one name per weapon slot, with an empty string for an empty slot.
  struct Case {
    const char* name;
    const char* type;
    std::vector<const char*> guns;  // slot by slot
    size_t lights, patrol_points;
    const char* state;
  } cases[] = {
      {"hall_guard", "guard_droid", {"Combat laser", "Combat laser", ""}, 1, 4, "patrol"},
      {"west_scout", "scout_droid", {"Machinegun", "", ""}, 1, 3, "patrol"},
      {"east_walker", "rocket_walker", {"Rocket launcher", "", ""}, 0, 0, "turn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(actors.Actors.Find(c.name), nullptr);
    Actor& a = ActorOf(c.name);
    EXPECT_EQ(a.actor_type, c.type);
    EXPECT_EQ(a.faction, "vault_guards");
    EXPECT_EQ(
        Entity(a.model_entity).mesh->file,
        object_types.ObjectTypes.Find(actor_types.ActorTypes.Find(c.type)->body_entity)->mesh);
    EXPECT_NE(Entity(a.phys_entity).body.type, kBodyNone);
    // Three slots are read, so every guns list needs exactly three entries. A gun entity exists
    // exactly when the slot names a gun: west_scout's slot 1 is "" and must have gun_entity 0.
    for (size_t slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(a.weapons[slot].gun, c.guns[slot]);
      EXPECT_EQ(a.weapons[slot].gun_entity != 0, *c.guns[slot] != '\0');
    }
    EXPECT_EQ(static_cast<size_t>(a.lights.Size()), c.lights);
    EXPECT_EQ(static_cast<size_t>(a.patrol_points.Size()), c.patrol_points);
    EXPECT_EQ(a.ai_state, c.state);
    // The life bar and name plate are parented to the model entity, not the physics entity.
    for (int64_t g : {a.life_bar, a.name_plate})
      EXPECT_TRUE(AttachedTo(Model().billboard_groups.at(g).place.parent, a.model_entity));
  }
  EXPECT_NE(ActorOf("hall_guard").weapons[1].flash_entity, 0);
  EXPECT_NE(ActorOf("east_walker").legs_model_entity, 0);
  // The stores and the doors are active objects, wired by the scene.
  EXPECT_EQ(Items(active_objects.ActiveObjects.Find("vault_crate_1")->container),
            (std::vector<std::string>{"gate_key", "repair_kit_1,2"}));
  EXPECT_EQ(Items(active_objects.ActiveObjects.Find("west_door")->state_links),
            (std::vector<std::string>{"east_gate"}));
}

TEST_F(DemoActorsTest, AGuardKilledDropsLootThatLeavesOnTime) {
  Start("dungeon.scn");
  // Every loot entry drops.
  for (loot_table.LootTable.Reset(); LootEntry* e = loot_table.LootTable.Next();) e->chance = 101;
  // The guard is copied, not referenced, so its old entity handles survive the death and can be
  // checked as freed.
  const Actor guard = ActorOf("hall_guard");
  const int64_t placed_before = placed_objects.PlacedObjects.Size();
  // 10000 damage is far beyond a guard's life, and the life is expected to stop at exactly 0.
  DamageActor("hall_guard", 10000, "explosive");

  EXPECT_EQ(ActorOf("hall_guard").life, 0.0f);
  for (int64_t e : {guard.model_entity, guard.phys_entity, guard.aim_entity,
                    guard.weapons[0].gun_entity, guard.weapons[1].flash_entity})
    EXPECT_FALSE(IsEntity(e)) << e;
  EXPECT_FALSE(IsBillboardGroup(guard.life_bar));
  // The copy is const and lights.First() is called on a non-const list, hence the cast.
  EXPECT_FALSE(IsLight(const_cast<Actor&>(guard).lights.First()->light));
  // The four new placed objects and the four timed removals come from the drops, so the demo's
  // loot table must yield four items.
  EXPECT_EQ(placed_objects.PlacedObjects.Size(), placed_before + 4);
  ASSERT_EQ(timed_removals.TimedRemovals.Size(), 4);
  std::vector<int64_t> loot;
  for (const TimedRemoval& r : Items(timed_removals.TimedRemovals)) loot.push_back(r.entity);
  // The loot survives loot_delete_by_time passes and goes on the next one. Were that setting 300,
  // passes 1 to 300 keep it and pass 301 removes it.
  for (int64_t frame = 0; frame < engine_config.loot_delete_by_time; ++frame) UpdateTimedRemovals();
  for (int64_t e : loot) EXPECT_TRUE(IsEntity(e));
  UpdateTimedRemovals();
  for (int64_t e : loot) EXPECT_FALSE(IsEntity(e));
  EXPECT_TRUE(timed_removals.TimedRemovals.Empty());
}

TEST_F(DemoActorsTest, TheTownsPeopleStandWithTheirPlatesAndTheTraderHasGoods) {
  Start("town.scn");
  // Each townsperson is looked up in both Npcs and NpcTypes by the same name, so a person's name
  // is also its type key.
  ASSERT_EQ(townspeople.Npcs.Size(), 6);
  for (const char* name : {"Mechanic Dorn", "Trader Sella", "Elder Ruun", "Electrician Vey",
                           "Porter Brann", "Watchman Ket"}) {
    SCOPED_TRACE(name);
    const Npc& npc = *townspeople.Npcs.Find(name);
    const NpcType& type = *npc_types.NpcTypes.Find(name);
    EXPECT_EQ(Entity(npc.entity).mesh->file, object_types.ObjectTypes.Find(type.model)->mesh);
    EXPECT_TRUE(AttachedTo(Model().billboard_groups.at(npc.nameplate).place.parent, npc.entity));
  }
  EXPECT_FALSE(traders.Traders.Find("Trader Sella")->goods.Empty());
  const Room& house = *rooms.Rooms.Find("north_house");
  EXPECT_EQ(house.music_ambient, "mute");
  EXPECT_EQ(house.entity_show_radius, 400.0f);
  // The door's string_data names the room it belongs to, which ties house_north_door to
  // north_house.
  EXPECT_EQ(active_objects.ActiveObjects.Find("house_north_door")->string_data, "north_house");
}

}  // namespace
