// Placing townspeople from a scene's add_npc lines: their model, record, first heading and name
// plate, and the stock of a trader.
#include "actors/townspeople_placement.h"

#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/defs/npc_types.h"
#include "model/defs/relations.h"
#include "model/defs/trade_items.h"
#include "model/game_start.h"
#include "model/townspeople.h"
#include "model/traders.h"
#include "scene/placed_objects.h"
#include "scene/scene_fixture.h"

namespace {

class TownspeoplePlacementTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Type("man");
    game_start.player_group = "vosker";
  }
  // A townsperson type of the model "man" at scale 1 (10 in the file) with the path points in
  // file units.
  static NpcType& Person(const std::string& name, std::vector<Vec3> path) {
    NpcType& type = npc_types.NpcTypes.FindOrAdd(name);
    type.model = "man";
    type.model_scale = 1;
    type.script_def = "idle";
    for (const auto& p : path) type.path.Append() = {p[0] * 10, p[1] * 10, p[2] * 10};
    return type;
  }
  static const Npc& Placed(const std::string& name) { return *townspeople.Npcs.Find(name); }
  static Vec3 Position(int64_t entity) {
    const kengine::Vec3 p = Entity(entity).place.position;
    return {p.x, p.y, p.z};
  }
};

TEST_F(TownspeoplePlacementTest, APersonStandsAtItsPlaceFacingTheFirstPointItWalksTo) {
  struct Case {
    const char* what;
    std::vector<Vec3> path;
    const char* line;
    Vec3 at;  // world units
    float heading;
  } cases[] = {
      {"at its first point, toward the second on +x",
       {{1, 0, 2}, {5, 0, 2}},
       "P",
       {10, 0, 20},
       270},
      {"where the line says, still toward the second point",
       {{1, 0, 2}, {0.5f, 0, -3}},
       "P,0.5,0,0,0,33,0",
       {5, 0, 0},
       360},
      // Without a second point (or any) it keeps the line's yaw; without a place, the origin.
      {"one point: the line's yaw", {{4, 0, 4}}, "P,,,,0,44.6,0", {40, 0, 40}, 45},
      {"no path, no place", {}, "P,,,,0,-90,0", {0, 0, 0}, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    npc_types.NpcTypes.Clear();
    Person("P", c.path);
    AddSceneNpc(c.line);
    const Npc& npc = Placed("P");
    EXPECT_EQ(Position(npc.entity), c.at);
    EXPECT_EQ(Entity(npc.entity).place.scale.x, 10.0f) << "the file's scale";
    EXPECT_EQ(npc.heading, c.heading);
    EXPECT_EQ(npc.path_index, 1);
    EXPECT_EQ(npc.step, 0);
    EXPECT_EQ(npc.script, "idle");
    EXPECT_EQ(FindPlacedObject(npc.entity)->object_type, "man");
  }
  AddSceneNpc("Stranger,1,2,3");
  EXPECT_EQ(townspeople.Npcs.Find("Stranger"), nullptr);
}

// What keeps a townsperson from the scene, or from its routine, is said with the name that failed.
TEST_F(TownspeoplePlacementTest, AMissingTypeScriptOrModelIsLoggedWithItsName) {
  npc_types.NpcScripts.FindOrAdd("idle");
  Person("Dorn", {});
  Person("Vey", {}).script_def = "walk_sqare";
  Person("Ket", {}).model = "townsman_9";
  for (const char* name : {"Stranger", "Dorn", "Vey", "Ket"}) AddSceneNpc(name);
  EXPECT_EQ(
      ErrorLines(),
      (std::vector<std::string>{
          "! ! Townsperson not configured : Stranger ! (string num 0) ",
          "! ! Townsperson script not configured : walk_sqare (Vey) ! (string num 0) ",
          "! ! Can't load mesh : object type townsman_9 is not configured ! (string num 0) "}));
  EXPECT_NE(townspeople.Npcs.Find("Vey"), nullptr);  // placed, standing still
}

TEST_F(TownspeoplePlacementTest, TheDisplayNameBecomesAPlateAboveThePerson) {
  Person("Dorn", {{0, 0, 0}}).display_name = "Dorn the smith,2.1,1.2";
  AddSceneNpc("Dorn");
  const Npc& dorn = Placed("Dorn");
  ASSERT_EQ(Model().billboard_groups.count(dorn.nameplate), 1u);
  const kengine::BillboardGroupRecord& plate = Model().billboard_groups.at(dorn.nameplate);
  EXPECT_EQ(plate.place.parent, kengine::MakeHandle(kengine::EngineKind::kEntity, dorn.entity));
  EXPECT_FLOAT_EQ(plate.place.position.y, 2.1f);
  ASSERT_EQ(plate.billboards.size(), 1u);
  EXPECT_FLOAT_EQ(plate.billboards[0].width, 1.2f);
  EXPECT_FLOAT_EQ(plate.billboards[0].height, 0.12f);
  EXPECT_LT(dorn.nameplate, number_pools.label_billboard_first) << "a scene group";
  EXPECT_EQ(plate.material->layers.size(), 1u);
}

TEST_F(TownspeoplePlacementTest, TradersAreStockedByTheirGroupsRelationToThePlayer) {
  trade_items.ResourceNames.Append() = "ore";
  trade_items.ResourceNames.Append() = "Scrap";
  trade_items.GoodsNames.Append() = "bread";
  trade_items.TradeItems.FindOrAdd("ore").category = "resource";
  trade_items.TradeItems.FindOrAdd("scrap").category = "resource";
  relations.trade_factors.trade_good.stock_chance = 100;
  relations.trade_factors.trade_neutral.stock_chance = -1;
  relations.Relations.FindOrAdd("friends").relations.FindOrAdd("vosker") = 1;
  relations.Relations.FindOrAdd("strangers").relations.FindOrAdd("vosker") = 0;
  relations.Relations.FindOrAdd("odd").relations.FindOrAdd("vosker") = 5;
  auto stock = [](const std::string& trader) {
    std::vector<std::string> goods;
    for (const InventoryEntry& e : Items(traders.Traders.FindOrAdd(trader).goods)) {
      EXPECT_GE(e.count, 1);
      goods.push_back(e.item + ":" + e.category);
    }
    return goods;
  };
  auto trader = [&](const std::string& name, const std::string& group) {
    NpcType& type = Person(name, {});
    type.type = "trader_resourse";
    type.group = group;
    AddSceneNpc(name);
  };
  // The first trader met with an odd relation stocks nothing but the fallback: its chance is 0.
  trader("Odd first", "odd");
  EXPECT_EQ(stock("Odd first"), (std::vector<std::string>{"ore:resource"}));
  // A good relation stocks every resource; a second visit stacks on the first.
  trader("Sella", "friends");
  EXPECT_EQ(stock("Sella"), (std::vector<std::string>{"ore:resource", "Scrap:resource"}));
  AddSceneNpc("Sella");
  EXPECT_EQ(stock("Sella").size(), 4u);
  // An odd relation keeps the chance of the trader before.
  trader("Odd later", "odd");
  EXPECT_EQ(stock("Odd later").size(), 2u);
  // A neutral one that stocks nothing gets the first resource, 2 to 22 of it.
  trader("Brun", "strangers");
  ASSERT_EQ(stock("Brun"), (std::vector<std::string>{"ore:resource"}));
  const int64_t count = traders.Traders.FindOrAdd("Brun").goods.First()->count;
  EXPECT_GE(count, 2);
  EXPECT_LE(count, 22);
  // Only traders of resources are stocked.
  Person("Miller", {}).type = "quest_giver";
  AddSceneNpc("Miller");
  EXPECT_EQ(traders.Traders.Find("Miller"), nullptr);
}

}  // namespace
