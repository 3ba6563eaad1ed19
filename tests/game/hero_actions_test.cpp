// The hero's hands: the lamp, firing, throwing the carried object, grenades and the quick slots.
#include "game/hero_actions.h"

#include <cmath>
#include <string>
#include <vector>

#include "actors/actor_lights.h"
#include "hero_fixture.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/clip_playback.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "model/editor.h"
#include "model/enhancements.h"
#include "model/frame_loop.h"
#include "model/hero_actions.h"
#include "model/hud.h"
#include "model/interface_assets.h"
#include "model/inventory.h"
#include "model/live_grenades.h"
#include "model/screen_effects.h"
#include "platform/engine/model.h"

namespace {

// Drives the hero's hands one frame at a time and checks what each frame leaves behind: the lamp
// and its light mode, the fire delay and cross-hair, throwing or letting go of a carried body,
// grenade throws, and the quick-slot keys and wheel. Hands feeds both mouse buttons into the frame
// loop before UpdateHeroActions, and QuickSlots feeds the wheel delta before UpdateHeroActionKeys,
// so keys tapped beforehand are read by the next such call. The grenade and quick-slot fixtures
// build on this one, each giving the hero a gun type and the stock it needs in SetUp. Tests that
// loop over cases call SetUp and TearDown by hand so that each case starts from a fresh hero.
class HeroActionsTest : public HeroTest {
 protected:
  // One frame of the hero's hands: the buttons as given, keys tapped before it.
  static void Hands(int64_t left = 0, int64_t right = 0) {
    // Button 1 is the left button and button 2 the right; any non-zero argument counts as held.
    input_mouse_button_event(1, left != 0);
    input_mouse_button_event(2, right != 0);
    // The button events are read in first and only then copied into the frame loop, so the hands
    // run on this frame's state.
    Read();
    frame_loop.mouse_left_button = mouse_button(1);
    frame_loop.mouse_right_button = mouse_button(2);
    UpdateHeroActions();
  }
  // One frame of the quick-slot keys with the given wheel delta; it sends no button events and
  // sets no frame-loop buttons.
  static void QuickSlots(int64_t wheel = 0) {
    Read();
    frame_loop.mouse_wheel_delta = wheel;
    UpdateHeroActionKeys();
  }
  static bool Hidden(int64_t light) { return kengine::engine_model().lights.at(light).hidden; }
};

TEST_F(HeroActionsTest, TheLampShowsTheLightsOfItsModeAndHidesThemAll) {
  Actor& hero = MakeHero(kSceneDungeon);
  for (const char* kind : {"point", "spot", "spot_add"})
    AttachActorLight(kHeroActorName, kind, 0xFFFFFF, 100, 0, 0, 1);
  std::vector<int64_t> lights;
  // Collects the hero's lights in the order the list yields them, so that shown() lines up as
  // point, spot, spot_add.
  for (hero.lights.Reset(); ActorLight* l = hero.lights.Next();) lights.push_back(l->light);
  auto shown = [&] {
    std::vector<bool> s;
    for (int64_t l : lights) s.push_back(!Hidden(l));
    return s;
  };

  // The lamp is on at start: the first L puts every light out.
  Tap(kKeyL);
  Hands();
  EXPECT_EQ(hero_actions.lamp_on, 0);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  // The second L lights only the point light, which belongs to the mode the lamp starts in.
  Tap(kKeyL);
  Hands();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  // M switches to the spot mode: its two lights, spot and spot_add, show, and point goes out.
  Tap(kKeyM);
  Hands();
  EXPECT_EQ(hero_actions.hero_light_mode, "spot");
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
  // Both keys are read in the same frame, so the lamp goes out and the mode goes back to point.
  Tap(kKeyL);
  Tap(kKeyM);
  Hands();
  EXPECT_EQ(hero_actions.hero_light_mode, "point") << "M with the lamp off only changes the mode";
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(HeroActionsTest, TheFireButtonWaitsForItsDelayAndAnEmptyGravityCatcher) {
  Actor& hero = MakeHero(kSceneDungeon);
  // A delay of 2 takes two held frames: each frame counts it down by one, and the shot comes in
  // the frame where it reaches 0.
  hero_values.fire_delay = 2;
  Hands(1);
  EXPECT_EQ(hero_values.fire_delay, 1);
  EXPECT_EQ(hud.crosshair_timer, 0);
  Hands(1);
  EXPECT_EQ(hero_values.fire_delay, 0);
  EXPECT_EQ(hud.crosshair_timer, 150) << "firing shows the cross-hair";

  // The cross-hair is cleared, so a shot that is held back can be told apart from the earlier one.
  hud.crosshair_timer = 0;
  clip_playback.clip_playing = 1;
  Hands(1);
  EXPECT_EQ(hud.crosshair_timer, 0) << "no fire while a clip plays";
  clip_playback.clip_playing = 0;
  hero.carried_entity = 999;  // no entity: let go of, and no shot in the same frame
  Hands(1);
  EXPECT_EQ(hud.crosshair_timer, 0);
  EXPECT_EQ(hero.carried_entity, 0);
}

TEST_F(HeroActionsTest, TheLeftButtonThrowsTheCarriedObjectTheRightOneLetsItGo) {
  struct Case {
    int64_t left, right;
    float impulse;
  } cases[] = {{1, 0, 40}, {0, 1, 5}, {1, 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.impulse);
    SetUp();
    // This gun delay of 15 is where the reload of 22 checked below comes from.
    weapon_types.GunTypes.FindOrAdd("Techo laser").delay = 15;
    engine_config.carry_object_throw_imp = 40;
    engine_config.carry_object_release_imp = 5;
    // The shift of -3 becomes the z of the throw direction, so the body is pushed toward negative
    // z.
    engine_config.carry_object_shift_z = -3;
    ActorType type{};
    type.guns[0].gun_name = "Techo laser";
    Actor& hero = MakeHero(kSceneDungeon, type);
    EnableWorldPhysics(1);
    CreateCube(1, 2);
    // The entity wears the carry material, as a caught object does, while the pick highlight
    // material holds its own look, which the release must put back.
    CreateMaterial(number_pools.pick_highlight_material, 0);
    CreateEntity2(40, MeshID(1), MaterialID(number_pools.carry_material), 0, 20, 0);
    // A box body lets physics move the entity once the impulse is applied.
    CreateEntityBody3(40, kBodyBox, 1, 0.5f, 0.5f);
    hero.carried_entity = 40;
    Hands(c.left, c.right);
    EXPECT_EQ(hero.carried_entity, 0);
    EXPECT_FLOAT_EQ(actors.carry_release_impulse, c.impulse);
    EXPECT_FLOAT_EQ(actors.throw_dir_z, -3.0f);
    EXPECT_EQ(hero.weapons[0].reload, 22) << "15 x 1.5, to the nearest whole number";
    const kengine::EngineModel& model = kengine::engine_model();
    EXPECT_EQ(model.entities.at(40).material.get(),
              model.materials.at(number_pools.pick_highlight_material).get())
        << "its own material back";
    // One render step lets physics apply the impulse before the position is read.
    RenderWorld();
    EXPECT_LT(EntityZ(40), 0.0f) << "pushed along the throw";
    // Only the throw's larger impulse is expected to push the body past -0.5.
    if (c.impulse == 40) {
      EXPECT_LT(EntityZ(40), -0.5f);
    }
    TearDown();
  }
}

// Gives the hero two grenades of type blast in slot 1; their object is a physics cube with a
// pre-scale of 10 and the action type grenade_fuse, and each throw waits 40 frames.
class GrenadeTest : public HeroActionsTest {
 protected:
  void SetUp() override {
    HeroActionsTest::SetUp();
    GrenadeType& blast = weapon_types.GrenadeTypes.FindOrAdd("blast");
    blast.object_type = "hand_grenade";
    blast.throw_delay = 40;
    blast.throw_impulse = 25;
    ObjectType& object = object_types.ObjectTypes.FindOrAdd("hand_grenade");
    object.mesh = "create,cube,1";
    object.action_type = "grenade_fuse";
    object.phys_type = 2;
    object.phys_weight = 0.5f;
    object.pre_scale = 10;
    ActorType type{};
    type.guns[0].gun_name = "Techo laser";
    type.gren_throw_imp_kf = 1.2f;
    Actor& hero = MakeHero(kSceneDungeon, type);
    hero.grenade_slot = 1;
    hero.grenades.FindOrAdd("1") = {"blast", 2};
  }
  // Looks the stock up again on every call, so a test reads the count left by the latest frame.
  static GrenadeStock& Stock() {
    return actors.Actors.Find(kHeroActorName)->grenades.FindOrAdd("1");
  }
};

TEST_F(GrenadeTest, GThrowsAGrenadeFromTheGunAndRegistersItAsAnActiveObject) {
  // The gun's position is recorded first, because the grenade must start exactly there.
  const int64_t gun = Hero().weapons[0].gun_entity;
  const float gx = EntityX(gun), gy = EntityY(gun), gz = EntityZ(gun);
  Tap(kKeyG);
  // G is tapped while the right button is held in the same frame.
  Hands(0, 1);
  EXPECT_EQ(Stock().count, 1);
  EXPECT_EQ(hero_actions.grenade_throw_delay, 40);
  ASSERT_EQ(live_grenades.LiveGrenades.Size(), 1);
  const LiveGrenade grenade = *live_grenades.LiveGrenades.First();
  // Active object names run on from throw to throw: this one is f_grenade-2 and the next one is
  // f_grenade-3.
  EXPECT_EQ(grenade.active_object, "f_grenade-2");
  EXPECT_EQ(grenade.timer_only, 0) << "thrown with the right button held: off at impact";
  // The grenade entity number is taken from the ring range of the number pools.
  EXPECT_GE(grenade.entity, number_pools.ring_number_first);
  EXPECT_LE(grenade.entity, number_pools.ring_number_last);
  EXPECT_FLOAT_EQ(EntityX(grenade.entity), gx);
  EXPECT_FLOAT_EQ(EntityY(grenade.entity), gy);
  EXPECT_FLOAT_EQ(EntityZ(grenade.entity), gz);
  const kengine::EntityRecord& record = kengine::engine_model().entities.at(grenade.entity);
  EXPECT_EQ(record.body.type, kBodyBox);
  // The object type's pre-scale of 10 shows up as the entity's scale.
  EXPECT_FLOAT_EQ(record.place.scale.x, 10.0f);
  const ActiveObject* object = active_objects.ActiveObjects.Find("f_grenade-2");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->entity, grenade.entity);
  EXPECT_EQ(object->act_type, "grenade_fuse");
  EXPECT_EQ(object->state, 1);
  // The emitter is named gren followed by the grenade's entity number.
  EXPECT_EQ(object->linked_emitter, "gren" + std::to_string(grenade.entity));

  // The delay runs down frame by frame; a G before it ends throws nothing and is not kept.
  Tap(kKeyG);
  Hands();
  EXPECT_EQ(Stock().count, 1);
  EXPECT_EQ(hero_actions.grenade_throw_delay, 39);
  // This jumps to the last frame of the delay; one more frame brings it to 0, and then the next G
  // throws.
  hero_actions.grenade_throw_delay = 1;
  Hands();
  Tap(kKeyG);
  // G alone, with no button held, uses up the second and last grenade.
  Hands();
  EXPECT_EQ(Stock().count, 0);
  EXPECT_EQ(live_grenades.LiveGrenades.Last()->timer_only, 1) << "G alone: only the fuse";
  EXPECT_EQ(live_grenades.LiveGrenades.Last()->active_object, "f_grenade-3");
}

TEST_F(GrenadeTest, NoGrenadeLeavesAnEmptySlotOrOneOfAnUnknownType) {
  // Slot 2 has no stock entry at all.
  Hero().grenade_slot = 2;
  Tap(kKeyG);
  Hands();
  EXPECT_EQ(hero_actions.grenade_throw_delay, 0) << "nothing thrown, no delay";
  EXPECT_TRUE(live_grenades.LiveGrenades.Empty());

  Hero().grenade_slot = 1;
  // A type name that GrenadeTypes lacks logs an error and leaves the count at 2.
  Stock().grenade_type = "smoke";
  Tap(kKeyG);
  Hands();
  EXPECT_EQ(Stock().count, 2);
  EXPECT_TRUE(live_grenades.LiveGrenades.Empty());
  EXPECT_EQ(hero_actions.grenade_throw_delay, 0);
  EXPECT_TRUE(Logged("! Grenade type not configured : smoke !"));
}

// --- quick slots ---

class QuickSlotTest : public HeroActionsTest {
 protected:
  // The hero has life 100 and energy 120. Slot 2 is a machinegun with 10 rounds, slot 3 has ammo
  // but no gun, and slot 4 is a rocket launcher with no rounds. Cross-hair sprites 11 and 12 are
  // set, and three item types are given inventory names.
  void SetUp() override {
    HeroActionsTest::SetUp();
    ActorType type{};
    type.guns[0].gun_name = "Techo laser";
    type.life_max = 100;
    type.energy_max = 120;
    MakeHero(kSceneDungeon, type);
    FixedArray<HeroWeapon>& weapons = hero_values.HeroWeapons;
    weapons[2] = {"Machinegun", "Bullet standart", 10};
    weapons[3] = {"", "Laser battery", 0};
    weapons[4] = {"Rocket launcher", "Rocket explo", 0};
    InterfaceAssetsState& a = interface_assets;
    a.sprite_cross_hair_gun_1 = 11;
    a.sprite_cross_hair_gun_2 = 12;
    a.crosshair_sprite = 11;
    for (const auto& [item, name] : {std::pair{"repair_box_1", "repair box"},
                                     {"droid_shield_1", "shield"},
                                     {"battery_1", "battery"}})
      object_types.ObjectTypes.FindOrAdd(item).inventory_name = name;
  }
  // Appends to the hero's own inventory, not to the global inventory that the medkit test fills.
  static void Carry(const char* item, int64_t count) {
    actors.Actors.Find(kHeroActorName)->inventory.Append() = {item, count};
  }
};

TEST_F(QuickSlotTest, TheWheelStepsTheWeaponRoundOnceInThirtyFrames) {
  struct Case {
    int64_t slot, wheel;
    int64_t choice;
  } cases[] = {{1, 3, 2}, {4, 1, 1}, {1, -2, 4}, {3, -1, 2}};
  for (const Case& c : cases) {
    hero_values.hero_weapon_slot = c.slot;
    // Each case clears the cooldown left by the case before it.
    hero_actions.wheel_cooldown = 0;
    QuickSlots(c.wheel);
    EXPECT_EQ(hero_actions.wheel_weapon_choice, c.choice) << c.slot << " " << c.wheel;
    EXPECT_EQ(hero_actions.quick_key, std::to_string(c.choice));
  }
  // The last turn set the cooldown to 30; the next frame counts it down to 29 and ignores the
  // wheel, so no choice is made.
  EXPECT_EQ(hero_actions.wheel_cooldown, 30);
  QuickSlots(1);
  EXPECT_EQ(hero_actions.wheel_weapon_choice, 0);
  EXPECT_EQ(hero_actions.wheel_cooldown, 29);
  hero_actions.wheel_cooldown = 0;
  editor.editor_active = 1;
  QuickSlots(1);
  EXPECT_EQ(hero_actions.wheel_weapon_choice, 0) << "the editor's menu has the wheel";
}

TEST_F(QuickSlotTest, ALaterKeyOverridesAnEarlierOneInTheFrame) {
  struct Case {
    std::vector<int> keys;  // scan codes released together
    const char* chosen;
  } cases[] = {{{2, 5}, "4"}, {{5, 11}, "0"}, {{10, 9}, "8"}, {{11, 10}, "9"}};
  for (const Case& c : cases) {
    for (int k : c.keys) Tap(k);
    QuickSlots();
    EXPECT_EQ(hero_actions.quick_key, c.chosen);
  }
}

TEST_F(QuickSlotTest, ANumberKeyTakesAnOwnedGunWithRoundsIntoTheHand) {
  struct Case {
    const char* what;
    int key;
    int64_t slot;
    const char* gun;
    int64_t crosshair;
  } cases[] = {
      {"an owned gun", 3, 2, "Machinegun", 12},
      {"a gun not owned", 4, 1, "Techo laser", 11},
      {"a gun without rounds", 5, 1, "Techo laser", 11},
      {"the gun in the hand", 2, 1, "Techo laser", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Scan code 3 picks slot 2, 4 picks slot 3, 5 picks slot 4, and 2 picks slot 1, which is
    // already in the hand.
    Tap(c.key);
    QuickSlots();
    EXPECT_EQ(hero_values.hero_weapon_slot, c.slot);
    EXPECT_EQ(Hero().weapons[0].gun, c.gun);
    // The machinegun brings cross-hair sprite 12; every other case keeps 11.
    EXPECT_EQ(interface_assets.crosshair_sprite, c.crosshair);
    // The panel and the cross-hair show whatever the key did.
    EXPECT_EQ(hud.weapon_panel_timer, 120);
    EXPECT_EQ(hud.crosshair_timer, 150);
    EXPECT_EQ(hud.weapon_panel_alpha, 200);
    TearDown();
  }
}

TEST_F(QuickSlotTest, ARepairKitMendsALivingDroidUpToItsRaisedMaximum) {
  // The maximum is the type's 100 plus the enhancement's 20, so 120. The first kit gives 40 + 50 =
  // 90, and the second gives 110 + 50 = 160, which is cut to 120.
  engine_config.repair_box_add_point = 50;
  enhancements.EnhancementLevels.FindOrAdd("max_health").value = 20;
  Actor& hero = Hero();
  Carry("repair_box_1", 2);
  struct Step {
    float life_before, life_after;
    int64_t count_after;
  } steps[] = {
      {40, 90, 1},
      // Above the type's 100, within the enhanced 120: not lowered.
      {110, 120, 0},
      // Without a kit, or dead: nothing.
      {40, 40, 0},
  };
  for (const Step& s : steps) {
    hero.life = s.life_before;
    // Scan code 11 is the 0 key.
    Tap(11);
    QuickSlots();
    EXPECT_FLOAT_EQ(hero.life, s.life_after);
    EXPECT_EQ(hero_actions.repair_box_count, s.count_after);
  }
  // An entry is removed from the inventory once its count reaches 0.
  EXPECT_TRUE(hero.inventory.Empty());
  EXPECT_EQ(hud.repair_flash_timer, 20);
  Carry("repair_box_1", 1);
  hero.life = 0;
  Tap(11);
  QuickSlots();
  EXPECT_EQ(hero.life, 0.0f) << "a dead droid is not brought back";
  EXPECT_EQ(hero_actions.repair_box_count, 1);
}

TEST_F(QuickSlotTest, AMedkitHealsInTownAndNothingRepairsElsewhere) {
  engine_config.medkit_add_point = 30;
  // The medkit lives in the global inventory. Only the town scene uses it, giving 50 + 30 = 80,
  // and the other scenes leave it in place.
  InventoryEntry& medkit = inventory.Inventory.Append();
  medkit.item = "medkit";
  medkit.count = 1;
  for (int64_t scene : {kSceneRace, kSceneSmallBattle, kSceneTown}) {
    world_values.scene_type = scene;
    Hero().life = 50;
    Tap(11);
    QuickSlots();
    EXPECT_FLOAT_EQ(Hero().life, scene == kSceneTown ? 80.0f : 50.0f) << scene;
  }
  EXPECT_TRUE(inventory.Inventory.Empty());
  EXPECT_EQ(hero_actions.medkit_count, 0);
}

TEST_F(QuickSlotTest, AShieldIsRaisedOnlyWhenItIsDown) {
  weapon_types.ShieldTypes.FindOrAdd("droid_shield_1").work_time = 650;
  enhancements.EnhancementLevels.FindOrAdd("shield_time").value = 10;
  Actor& hero = Hero();
  CreateCube(1, 1);
  CreateEntity(50, MeshID(1), 0);
  HideEntity(50, 1);
  hero.shield_entity = 50;
  hero.shield_off = 1;
  Carry("droid_shield_1", 2);
  Tap(10);
  QuickSlots();
  EXPECT_EQ(hero.shield_off, 0);
  EXPECT_FALSE(kengine::engine_model().entities.at(50).hidden);
  // The shield's time is its work time of 650 plus six times the enhancement level of 10, so 710.
  EXPECT_EQ(hero.shield_time, 650 + 6 * 10);
  EXPECT_EQ(hero_actions.shield_count, 1);

  // A marker value shows whether the key touches the count at all.
  hero_actions.shield_count = -5;
  Tap(10);
  QuickSlots();
  EXPECT_EQ(hero_actions.shield_count, -5) << "with the shield up nothing, not even a count";
  EXPECT_EQ(hero.inventory.First()->count, 1);

  // Down again and without a shield in the inventory: it stays down, only the count is taken.
  hero.inventory.Clear();
  hero.shield_off = 1;
  HideEntity(50, 1);
  hero.shield_time = 0;
  Tap(10);
  QuickSlots();
  EXPECT_EQ(hero.shield_off, 1);
  EXPECT_TRUE(kengine::engine_model().entities.at(50).hidden);
  EXPECT_EQ(hero.shield_time, 0);
  EXPECT_EQ(hero_actions.shield_count, 0);
}

TEST_F(QuickSlotTest, ABatteryIsUsedEvenOnAFullDroid) {
  enhancements.EnhancementLevels.FindOrAdd("max_energy").value = 10;
  Actor& hero = Hero();
  Carry("battery_1", 2);
  // The maximum is 120 plus the enhancement's 10, so 130; from 125, the battery fills up to that.
  hero.energy = 125;
  Tap(9);
  QuickSlots();
  EXPECT_FLOAT_EQ(hero.energy, 130.0f) << "up to 120 and the enhancement's 10";
  EXPECT_EQ(hero_actions.battery_count, 1);
  // The droid is now at its maximum, yet the second battery is still used up.
  Tap(9);
  QuickSlots();
  EXPECT_EQ(hero_actions.battery_count, 0);
  EXPECT_TRUE(hero.inventory.Empty());
  hero.energy = 10;
  Tap(9);
  QuickSlots();
  EXPECT_FLOAT_EQ(hero.energy, 10.0f) << "no battery, no energy";
}

}  // namespace
