// Picking up with the activation key: a grenade box into the grenade slots, a town item into the
// town inventory, a plain item onto the hero, each with its message and the object gone; and a
// town container emptied into the town inventory by the follow-up, after which its requirement
// passes without a test.
#include "game/activation_pickups.h"

#include <string>

#include "activation_fixture.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "model/hero_actions.h"
#include "model/resource_cache.h"
#include "model/rising_icons.h"
#include "model/screen_messages.h"
#include "town/inventory.h"

namespace {

class ActivationPickupsTest : public ActivationTest {
 protected:
  void SetUp() override {
    ActivationTest::SetUp();
    engine_config.scr_msg_show_max = 5;
  }
  static int64_t Grenades(const std::string& type) {
    Map<GrenadeStock>& slots = actors.Actors.Find(kHeroActorName)->grenades;
    for (slots.Reset(); const GrenadeStock* s = slots.Next();)
      if (s->grenade_type == type) return s->count;
    return 0;
  }
  static int64_t Carried(const std::string& type) {
    List<CarriedItem>& items = actors.Actors.Find(kHeroActorName)->inventory;
    for (items.Reset(); const CarriedItem* item = items.Next();)
      if (item->item == type) return item->count;
    return 0;
  }
  static std::string Message() {
    const ScreenMessage* m = screen_messages.ScreenMessages.First();
    return m ? m->text + " " + m->second_text : "";
  }
};

TEST_F(ActivationPickupsTest, GrenadeTownAndPlainItemsGoWhereTheyBelong) {
  struct Case {
    const char* command;
    const char* inventory_name;
    const char* message;                   // empty: none
    int64_t grenades, town, carried, hud;  // frag grenades, town count, carried, HUD count
  } cases[] = {
      {"add_to_inventory_gren,frag", "grenade box", "Added to Inventory : grenade box, 4", 4, 0, 0,
       0},
      {"add_to_jeep_inventory,3", "medkit", "Add to inventory :    3 medkit.", 0, 3, 0, 3},
      {"add_to_inventory,2", "repair box", "Added to Inventory : repair box, 1", 0, 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Fresh();
    engine_config.scr_msg_show_max = 5;
    engine_config.grenade_max_num = 10;
    weapon_types.GrenadeTypes.FindOrAdd("frag").box_size = 4;
    ActiveObject& item = Put("item", "item_act", 1, 0, 1);
    Act("item_act").turn_on_act = c.command;
    object_types.ObjectTypes.FindOrAdd("item_type").inventory_name = c.inventory_name;
    const int64_t entity = item.entity;
    Use("item");
    EXPECT_EQ(item.life, 0.0f) << "picked up";
    EXPECT_FALSE(IsEntity(entity));
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(Grenades("frag"), c.grenades);
    EXPECT_EQ(GetInventoryCount(c.inventory_name), c.town);
    EXPECT_EQ(Carried("item_type"), c.carried);
    const HeroActionsState& h = hero_actions;
    EXPECT_EQ(c.town > 0 ? h.medkit_count : h.repair_box_count, c.hud);
  }
}

// The object line fetches its type's inventory icon; the pickup raises that picture.
TEST_F(ActivationPickupsTest, APickedUpItemRisesWithTheIconItsObjectFetched) {
  resource_cache.CachedSprites.FindOrAdd("ico_item.png") = 42;
  object_types.ObjectTypes.FindOrAdd("item_type").inventory_ico = "ico_item.png";
  Put("item", "item_act", 1, 0, 1);
  Act("item_act").turn_on_act = "add_to_inventory,1";
  Use("item");
  ASSERT_EQ(rising_icons.RisingIcons.Size(), 1);
  EXPECT_EQ(rising_icons.RisingIcons.First()->sprite, 42);
}

TEST_F(ActivationPickupsTest, ATownContainerEmptiesIntoTheTownInventoryOnce) {
  ActType& act = Act("chest_act");
  act.turn_on_act = "hide";
  act.turn_on_if = "jeep_inventory:crowbar,1,0";
  act.activate_act = "twn_take_from_container";
  ActiveObject& chest = Put("chest", "chest_act", 1, 0, 1);
  chest.container.Append() = "stone_type,5";
  chest.container.Append() = "medkit_type,2";
  object_types.ObjectTypes.FindOrAdd("stone_type").inventory_name = "stone";
  object_types.ObjectTypes.FindOrAdd("medkit_type").inventory_name = "medkit";
  ChangeInventoryItem("crowbar", 1);
  Use("chest");
  EXPECT_EQ(GetInventoryCount("stone"), 5);
  EXPECT_EQ(GetInventoryCount("medkit"), 2);
  EXPECT_TRUE(chest.container.Empty());
  EXPECT_EQ(chest.container_taken, 1);

  // Without the crowbar the requirement still passes: the chest was emptied.
  ChangeInventoryItem("crowbar", -1);
  object_activation.activation_allowed = 0;
  Use("chest");
  EXPECT_EQ(object_activation.activation_allowed, 1);
  EXPECT_EQ(GetInventoryCount("stone"), 5) << "nothing more to take";
}

}  // namespace
