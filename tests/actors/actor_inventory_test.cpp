// What actors carry: items counted and removed by inventory name, added by object type, and the
// hero's grenade slots.
#include "actors/actor_inventory.h"

#include "model/actors.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "support/game_test.h"

namespace {

class ActorInventoryTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    actors.hero_actor_name = kHeroActorName;
    // The hero starts on grenade slot 1; "guard" is a second actor with its own inventory.
    actors.Actors.FindOrAdd(kHeroActorName).grenade_slot = 1;
    actors.Actors.FindOrAdd("guard");
    // Two object types share one inventory name.
    object_types.ObjectTypes.FindOrAdd("key_a").inventory_name = "Key";
    object_types.ObjectTypes.FindOrAdd("key_b").inventory_name = "Key";
    object_types.ObjectTypes.FindOrAdd("kit").inventory_name = "Kit";
  }
  // Lists the actor's entries in their stored order as "type:count".
  static std::vector<std::string> Carried(const std::string& actor) {
    std::vector<std::string> items;
    for (const CarriedItem& c : Items(actors.Actors.FindOrAdd(actor).inventory))
      items.push_back(c.item + ":" + std::to_string(c.count));
    return items;
  }
  // The grenade map is walked with Reset and Next, which moves its current key; the entries are
  // then sorted by slot key so the order of the walk doesn't matter.
  static std::vector<std::string> Grenades() {
    std::vector<std::string> slots;
    Map<GrenadeStock>& stock = actors.Actors.FindOrAdd(kHeroActorName).grenades;
    for (stock.Reset(); GrenadeStock* s = stock.Next();)
      slots.push_back(stock.CurrentKey() + "=" + s->grenade_type + ":" + std::to_string(s->count));
    std::sort(slots.begin(), slots.end());
    return slots;
  }
};

TEST_F(ActorInventoryTest, ItemsAreAddedByTypeAndCountedAndRemovedByInventoryName) {
  struct Step {
    const char* what;
    const char* op;  // "add", "remove"
    const char* name;
    int64_t count;
    const char* actor;
    std::vector<std::string> hero_after;
    int64_t key_count;  // GetActorInventoryCount("Key", "") afterwards
  } steps[] = {
      {"a new entry", "add", "key_b", 2, "", {"key_b:2"}, 2},
      {"the same type adds up", "add", "key_b", 1, "", {"key_b:3"}, 3},
      {"another type of the name is a second entry",
       "add",
       "key_a",
       5,
       "",
       {"key_b:3", "key_a:5"},
       3},
      {"removing takes from the first entry only",
       "remove",
       "Key",
       1,
       "",
       {"key_b:2", "key_a:5"},
       2},
      {"an entry at 0 or below goes", "remove", "Key", 3, "", {"key_a:5"}, 5},
      {"the hero by name", "add", "kit", 1, kHeroActorName, {"key_a:5", "kit:1"}, 5},
      {"counts may go below 0 when added", "add", "kit", -4, "", {"key_a:5", "kit:-3"}, 5},
      {"no match removes nothing", "remove", "Lamp", 1, "", {"key_a:5", "kit:-3"}, 5},
      {"another actor's items are its own", "add", "kit", 2, "guard", {"key_a:5", "kit:-3"}, 5},
      {"a missing actor carries nothing", "add", "kit", 2, "nobody", {"key_a:5", "kit:-3"}, 5},
  };
  // The steps share one inventory, each building on the last; an empty actor name means the hero.
  // Example: key_b 2 less 3 gives -1, so that entry goes and key_a 5 is all the "Key" count left.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (std::string(s.op) == "add")
      AddActorInventoryItem(s.name, s.count, s.actor);
    else
      RemoveActorInventoryItems(s.name, s.count, s.actor);
    EXPECT_EQ(Carried(kHeroActorName), s.hero_after);
    EXPECT_EQ(GetActorInventoryCount("Key", ""), s.key_count);
  }
  EXPECT_EQ(Carried("guard"), (std::vector<std::string>{"kit:2"}));
  EXPECT_EQ(GetActorInventoryCount("Kit", "guard"), 2);
  EXPECT_EQ(GetActorInventoryCount("Kit", "nobody"), 0);
  // Neither adding nor counting for "nobody" creates the actor.
  EXPECT_EQ(actors.Actors.Find("nobody"), nullptr) << "lookups never make an actor";
}

TEST_F(ActorInventoryTest, GrenadesFillSlotsUpToTheMaximum) {
  // The maximum counts only while grenade_max_num_set is 1; the last part of the test clears the
  // flag.
  engine_config.grenade_max_num = 10;
  engine_config.grenade_max_num_set = 1;
  Actor& hero = actors.Actors.FindOrAdd(kHeroActorName);
  hero.grenades.FindOrAdd("1") = {"blast", 5};
  hero.grenades.FindOrAdd("3") = {"frost", 2};
  hero.grenade_slot_count = 2;
  struct Step {
    const char* what;
    const char* type;
    int64_t count;
    int8_t selected;
    std::vector<std::string> after;
  } steps[] = {
      {"capped at the maximum", "blast", 8, 1, {"1=blast:10", "3=frost:2"}},
      {"a new type opens the slot above the highest",
       "gas",
       3,
       1,
       {"1=blast:10", "3=frost:2", "4=gas:3"}},
      {"a negative count stops at 0 and the slot stays",
       "frost",
       -5,
       1,
       {"1=blast:10", "3=frost:0", "4=gas:3"}},
      {"the selected slot is made when it names none",
       "blast",
       0,
       2,
       {"1=blast:10", "2=:0", "3=frost:0", "4=gas:3"}},
  };
  // Each step checks the slots and that the map's current key is back on the selected slot.
  // Examples: blast 5 + 8 is capped at 10; gas gets slot 4, one above the highest slot 3; frost 2
  // - 5 stops at 0; selecting the missing slot 2 creates it empty at 0.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    hero.grenade_slot = s.selected;
    AddGrenades(s.type, s.count);
    EXPECT_EQ(hero.grenades.CurrentKey(), std::to_string(s.selected)) << "made current again";
    EXPECT_EQ(Grenades(), s.after);
  }
  // Only the new gas slot raised the count, from 2 to 3.
  EXPECT_EQ(hero.grenade_slot_count, 3);
  // A type held in two slots fills both.
  hero.grenades.FindOrAdd("2").grenade_type = "blast";
  // Slot 1 goes from 10 to 6 while slot 2, already at 0, stays at 0.
  AddGrenades("blast", -4);
  EXPECT_EQ(Grenades(),
            (std::vector<std::string>{"1=blast:6", "2=blast:0", "3=frost:0", "4=gas:3"}));

  // A configuration that sets no maximum limits nothing: its built-in 0 must not empty the slots.
  engine_config.grenade_max_num = 0;
  engine_config.grenade_max_num_set = 0;
  // Without the maximum, blast climbs past 10 to 26 and 20.
  AddGrenades("blast", 20);
  AddGrenades("frost", -1);
  EXPECT_EQ(Grenades(),
            (std::vector<std::string>{"1=blast:26", "2=blast:20", "3=frost:0", "4=gas:3"}));
}

}  // namespace
