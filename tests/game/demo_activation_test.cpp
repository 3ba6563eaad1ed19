// The demo location used with the activation key in runs of the frame loop: the hero is put before
// each object, looks at it and lets Space go. The dungeon's machinegun, rounds, chest, recharge
// station, lever and teleport pad; the town's portal, room door in and out, save terminal and
// mechanic.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/background_writes.h"
#include "core/colour.h"
#include "core/number_pools.h"
#include "defs/saved_game.h"
#include "game/frame_loop.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/arrival.h"
#include "model/data_model.h"
#include "model/dialogue.h"
#include "model/engine_config.h"
#include "model/event_flags.h"
#include "model/glyph_text.h"
#include "model/hero_actions.h"
#include "model/interface_assets.h"
#include "model/particles.h"
#include "model/pick_rays.h"
#include "model/player_control.h"
#include "model/rooms.h"
#include "model/scene_settings.h"
#include "model/screen_effects.h"
#include "model/screen_messages.h"
#include "model/town_windows.h"
#include "model/townspeople.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/input.h"
#include "platform/media/sprites.h"
#include "platform/scan_codes.h"
#include "support/demo_start.h"
#include "support/game_test.h"
#include "town/inventory.h"

namespace {

class DemoActivationTest : public GameTest {
 protected:
  void Start(const std::string& scene) {
    StartHeadless();
    ASSERT_TRUE(StartDemoLocation(dir_.path(), scene));
    ASSERT_TRUE(LoggedLine("Error count : 0"));
    Run(5);
  }
  static void Run(int passes) {
    for (int i = 0; i < passes; ++i) RunFramePass();
  }
  static ActiveObject& Object(const std::string& name) {
    return *active_objects.ActiveObjects.Find(name);
  }
  static Actor& Hero() { return *actors.Actors.Find(actors.hero_actor_name); }
  // The hero walks up to the object (it stands at x, y, z in file units), looks at it and lets
  // Space go; the frames after that finish what the activation started.
  static void Use(const std::string& name, float x, float y, float z) {
    Run(static_cast<int>(engine_config.actor_obj_activate_delay));  // the rest after a use
    Actor& hero = Hero();
    hero.x = x * 10;
    hero.y = y * 10;
    hero.z = z * 10;
    MoveEntity2(hero.phys_entity, hero.x, hero.y, hero.z, kSpaceWorld);
    pick_rays.pick_ray_countdown = 1000000;
    pick_rays.pick_entity = Object(name).entity;
    Run(1);
    ASSERT_EQ(active_objects.target_object_name, name);
    input_key_event(kSpace, true);
    Run(1);
    input_key_event(kSpace, false);
    Run(1);
  }
  // One frame with the hero standing at x, z (world units) and looking along yaw and pitch.
  static void HoldView(float x, float z, float yaw, float pitch) {
    Actor& hero = Hero();
    hero.x = x;
    hero.z = z;
    MoveEntity2(hero.phys_entity, hero.x, hero.y, hero.z, kSpaceWorld);
    hero_motion.hero_yaw = yaw;
    hero_motion.hero_pitch = pitch;
    Run(1);
  }
  static int64_t CarriedCount(const std::string& type) {
    List<CarriedItem>& items = Hero().inventory;
    for (items.Reset(); const CarriedItem* item = items.Next();)
      if (item->item == type) return item->count;
    return 0;
  }
};

TEST_F(DemoActivationTest, TheDungeonsGunRoundsChestAndStation) {
  Start("dungeon.scn");
  HeroWeapon& machinegun = hero_values.HeroWeapons[2];
  const int64_t rounds = machinegun.ammo_count;
  Use("vault_machinegun", 3, 1.8f, 11.5f);
  EXPECT_EQ(machinegun.gun, "Machinegun");
  EXPECT_EQ(machinegun.ammo_count, rounds + 10);
  EXPECT_EQ(Object("vault_machinegun").life, 0.0f) << "picked up";

  Use("vault_bullets", 5, 1.8f, 11.5f);
  EXPECT_EQ(machinegun.ammo_count, rounds + 60);

  const int64_t artefacts = Hero().artefacts;
  Use("vault_chest", -5, 1.8f, 11.5f);
  EXPECT_EQ(CarriedCount("repair_box_1"), 2);
  EXPECT_EQ(CarriedCount("droid_shield_1"), 1);
  EXPECT_EQ(Hero().artefacts, artefacts + 3);
  EXPECT_EQ(hero_actions.repair_box_count, 2);
  EXPECT_EQ(hero_actions.shield_count, 1);
  EXPECT_TRUE(Object("vault_chest").container.Empty());

  Hero().energy = 10.0f;
  Use("vault_recharge", -4, 1.8f, 17.5f);
  EXPECT_GE(Hero().energy, 34.0f);
  EXPECT_LE(Hero().energy, 40.0f) << "25 more, and a few frames of its own regeneration";
}

// The pad works only while the lever is on; the lever also opens the vault door.
TEST_F(DemoActivationTest, TheLeverOpensTheDoorAndPowersTheTeleportPad) {
  Start("dungeon.scn");
  Use("vault_teleport_pad", 4, 1.8f, 17.2f);
  EXPECT_EQ(arrival.teleport_state, kTeleportNone) << "no power yet";
  EXPECT_NEAR(Hero().z, 172.0f, 1.0f);

  Use("vault_switch", -3.5f, 1.8f, -5);
  EXPECT_EQ(Object("vault_switch").state, 1);
  EXPECT_EQ(Object("vault_door").state, 1);

  Use("vault_teleport_pad", 4, 1.8f, 17.2f);
  Run(5);
  EXPECT_EQ(arrival.teleport_state, kTeleportNone) << "arrived";
  EXPECT_NEAR(Hero().x, 0.0f, 0.5f);
  EXPECT_NEAR(Hero().z, -30.0f, 0.5f);
}

// Space on the town's portal starts the teleport; the frames grow the flash, and when it is full
// the game starts again in the dungeon, where the hero arrives at the scene's start with the
// arrival's sound and particles while the screen clears.
TEST_F(DemoActivationTest, ThePortalTakesTheHeroIntoTheDungeonWhenTheFlashIsFull) {
  Start("town.scn");
  Use("town_portal", -6, 0.9f, 22.5f);
  EXPECT_EQ(arrival.teleport_state, kTeleportUnderWay);
  EXPECT_EQ(arrival.arrival_kind, kArrivalIntoScene);
  EXPECT_EQ(world_values.scene_name, "dungeon.scn");
  const int64_t light = number_pools.teleport_light_number;
  EXPECT_EQ(IsLight(light), 1) << "the teleport light grows with the flash";
  EXPECT_EQ(world_values.scene_type, kSceneTown) << "nothing changes before the flash is full";

  int frames = 0;
  while (arrival.teleport_state != kTeleportNone && frames < 300) Run(1), ++frames;
  ASSERT_LT(frames, 300);
  EXPECT_GT(frames, 1) << "the flash grows over several frames";
  EXPECT_TRUE(LoggedLine("Start load scene dungeon.scn"));
  EXPECT_EQ(world_values.scene_type, kSceneDungeon);
  EXPECT_EQ(Hero().actor_type, "hero_droid");
  EXPECT_EQ(arrival.arrival_kind, kArrivalNone);
  EXPECT_EQ(IsLight(light), 0);
  EXPECT_EQ(screen_effects.screen_fade_alpha, 255 - world_values.screen_fade_step)
      << "black at the arrival, and already clearing";
  bool arrive_effect = false;
  for (particles.ParticleEffects.Reset();
       const ParticleEffect* e = particles.ParticleEffects.Next();)
    arrive_effect |= e->script == "teleport_arrive_1";
  EXPECT_TRUE(arrive_effect);

  Run(5);
  EXPECT_NEAR(Hero().x, 0.0f, 0.5f) << "at the dungeon's start";
  EXPECT_NEAR(Hero().z, 40.0f, 0.5f);
}

TEST_F(DemoActivationTest, TheTownsRoomDoorTerminalAndMechanic) {
  Start("town.scn");
  Use("house_north_door", 0, 0.9f, -16);
  Run(10);
  EXPECT_EQ(rooms.hero_outdoors, 0);
  EXPECT_NEAR(Hero().z, -200.0f, 1.0f) << "inside the north house";
  EXPECT_EQ(engine_config.entity_show_radius, 400);

  Use("north_house_terminal", 1.5f, 0.9f, -19);
  FinishBackgroundWrites();
  EXPECT_TRUE(LoggedLine("Autosave: done."));
  const std::string saved = dir_.Read("data/auto_save.dat");
  EXPECT_NE(saved.find("scene_name=town.scn"), std::string::npos);

  // Inside, the house's own light has the scene's directional light number.
  const int64_t sun = scene_settings.sun_light_number;
  ASSERT_TRUE(IsLight(sun));
  EXPECT_EQ(kengine::engine_model().lights.at(sun).diffuse, PackColour(255, 220, 180));

  Use("north_house_exit", 0, 0.9f, -20);
  Run(10);
  EXPECT_EQ(rooms.hero_outdoors, 1);
  EXPECT_NEAR(Hero().z, -150.0f, 1.0f) << "out in front of the house";
  EXPECT_EQ(engine_config.entity_show_radius, 3000);
  // Outdoors the town's sun light is back as its light_directional line made it.
  ASSERT_TRUE(IsLight(sun));
  const kengine::LightRecord& light = kengine::engine_model().lights.at(sun);
  EXPECT_EQ(light.kind, kengine::LightKind::kDirectional);
  EXPECT_EQ(light.diffuse, PackColour(150, 145, 135));
  EXPECT_FALSE(light.hidden);

  const float y = Hero().y;
  const int64_t dorn = townspeople.Npcs.Read("Mechanic Dorn").entity;
  Use("Mechanic Dorn", EntityX(dorn) / 10, 0.9f, EntityZ(dorn) / 10 + 1.5f);
  EXPECT_EQ(dialogue.dialog_kind, "repair");
  EXPECT_FALSE(town_windows.current_window.empty());
  Run(20);
  EXPECT_NEAR(Hero().y, y, 1.0f) << "held where he stands";
}

// Without a forced pick: the hero keeps a step east of each person, looking at them (yaw 90 looks
// along -x), and the view's ray alone makes them the target; Space opens their window.
TEST_F(DemoActivationTest, TheTownspeopleAreFoundByTheViewAndTalked) {
  Start("town.scn");
  const struct {
    const char* name;
    const char* window;
    const char* kind;
  } people[] = {{"Mechanic Dorn", kTownWindowDialog, "repair"},
                {"Electrician Vey", kTownWindowDialog, "recharge"},
                {"Elder Ruun", kTownWindowDialog, "quest_start"},
                {"Trader Sella", kTownWindowTrading, ""}};
  for (const auto& person : people) {
    SCOPED_TRACE(person.name);
    Run(static_cast<int>(engine_config.actor_obj_activate_delay));
    const int64_t entity = townspeople.Npcs.Read(person.name).entity;
    // Sella walks her round: the hero goes along with her.
    auto step_beside = [&] {
      Actor& hero = Hero();
      hero.x = EntityX(entity) + 10;
      hero.y = 9;
      hero.z = EntityZ(entity);
      MoveEntity2(hero.phys_entity, hero.x, hero.y, hero.z, kSpaceWorld);
      hero_motion.hero_yaw = 90;
      hero_motion.hero_pitch = -20;  // a little down, at the body
      Run(1);
    };
    for (int frame = 0; frame < 30 && active_objects.target_object_name != person.name; ++frame)
      step_beside();
    ASSERT_EQ(active_objects.target_object_name, person.name);
    input_key_event(kSpace, true);
    step_beside();
    input_key_event(kSpace, false);
    step_beside();
    EXPECT_EQ(town_windows.current_window, person.window);
    if (*person.kind) {
      EXPECT_EQ(dialogue.dialog_kind, person.kind);
    }
    town_windows.current_window.clear();
  }
}

// At the edge of its reach the circling ray misses the pad on some passes. Once found, the pad
// stays the target while the crosshair is on it: a press on every phase of the ray's seven
// frames acts (without power the pad says so).
TEST_F(DemoActivationTest, APressActsOnEveryPhaseOfThePickRays) {
  Start("dungeon.scn");
  // 1.5 units before the pad's middle, looking down at it along +z.
  auto look_at_pad = [] { HoldView(40, 175, 180, -31.5f); };
  for (int f = 0; f < 70 && active_objects.target_object_name != "vault_teleport_pad"; ++f)
    look_at_pad();
  ASSERT_EQ(active_objects.target_object_name, "vault_teleport_pad");
  bool pressed_after_a_miss = false;
  for (int64_t phase = 0; phase <= 6; ++phase) {
    SCOPED_TRACE(phase);
    for (int f = 0;
         f < engine_config.actor_obj_activate_delay || pick_rays.pick_ray_countdown != phase; ++f)
      look_at_pad();
    screen_messages.ScreenMessages.Clear();
    input_key_event(kSpace, true);
    look_at_pad();
    pressed_after_a_miss |= pick_rays.pick_hit_entity != Object("vault_teleport_pad").entity;
    input_key_event(kSpace, false);
    look_at_pad();
    ASSERT_EQ(screen_messages.ScreenMessages.Size(), 1);
    EXPECT_EQ(screen_messages.ScreenMessages.First()->text, "Teleport");
  }
  EXPECT_TRUE(pressed_after_a_miss) << "the ray missed the pad before one of the presses";

  // Looking away drops it within two passes.
  hero_motion.hero_yaw = 150;
  Run(14);
  EXPECT_EQ(active_objects.target_object_entity, 0);
}

// Sella walks her round: found by the view, she stays the target only while the view finds her.
// The hero keeps looking where she stood; once she has walked off, neither the speech bubble nor
// Space is hers any more, though she is still within her reach.
TEST_F(DemoActivationTest, AnObjectThatLeavesTheViewIsNoLongerTheTarget) {
  Start("town.scn");
  const int64_t sella = townspeople.Npcs.Read("Trader Sella").entity;
  float x = 0, z = 0;
  auto look_at_her = [&] {
    x = EntityX(sella) + 20;
    z = EntityZ(sella);
    HoldView(x, z, 90, -15);
  };
  for (int frame = 0; frame < 30 && active_objects.target_object_name != "Trader Sella"; ++frame)
    look_at_her();
  ASSERT_EQ(active_objects.target_object_name, "Trader Sella");
  const float from_x = EntityX(sella), from_z = EntityZ(sella);
  // The view stays where she stood until she is 20 degrees off it.
  int frames = 0;
  for (; frames < 600; ++frames) {
    HoldView(x, z, 90, -15);
    const float off = std::atan2(std::fabs(EntityZ(sella) - z), x - EntityX(sella));
    if (off > 20.0f * 3.14159265f / 180.0f) break;
  }
  ASSERT_LT(frames, 600) << "she walks off";
  ASSERT_GT(std::hypot(EntityX(sella) - from_x, EntityZ(sella) - from_z), 1.0f);
  Run(14);  // two passes of the rays
  EXPECT_NE(active_objects.target_object_name, "Trader Sella");
}

// A crate held between the view and the pad: the pad is not the target behind it, and Space does
// nothing to it.
TEST_F(DemoActivationTest, ABodyThatComesBetweenTakesTheTargetAway) {
  Start("dungeon.scn");
  auto look_at_pad = [] { HoldView(40, 175, 180, -32.1f); };
  for (int f = 0; f < 70 && active_objects.target_object_name != "vault_teleport_pad"; ++f)
    look_at_pad();
  ASSERT_EQ(active_objects.target_object_name, "vault_teleport_pad");
  const int64_t camera = number_pools.main_camera_number;
  const int64_t pad = Object("vault_teleport_pad").entity;
  const int64_t crate = Object("vault_crate_4").entity;
  auto crate_between = [&] {
    const float cx = CameraX(camera), cy = CameraY(camera), cz = CameraZ(camera);
    MoveEntity2(crate, (cx + EntityX(pad)) / 2, (cy + EntityY(pad)) / 2 + 1,
                (cz + EntityZ(pad)) / 2 + 2, kSpaceWorld);
    look_at_pad();
  };
  for (int f = 0; f < 14; ++f) crate_between();
  EXPECT_NE(active_objects.target_object_name, "vault_teleport_pad");
  screen_messages.ScreenMessages.Clear();
  Run(static_cast<int>(engine_config.actor_obj_activate_delay));
  input_key_event(kSpace, true);
  crate_between();
  input_key_event(kSpace, false);
  crate_between();
  EXPECT_TRUE(screen_messages.ScreenMessages.Empty()) << "the pad's refusal";
}

// The elder's quests across a restart: the pump quest taken and handed in through his dialogue,
// the game saved, and the program started again in the same folder; the elder then offers his
// letter, which follows the pump quest.
TEST_F(DemoActivationTest, TheLetterQuestIsOfferedAfterARestartThatFollowsThePumpQuest) {
  Start("town.scn");
  auto talk_to_the_elder = [] {
    const int64_t ruun = townspeople.Npcs.Read("Elder Ruun").entity;
    auto stand_off = [&] { HoldView(EntityX(ruun) + 25, EntityZ(ruun), 90, -15); };
    Run(static_cast<int>(engine_config.actor_obj_activate_delay));
    for (int frame = 0; frame < 14 && active_objects.target_object_name != "Elder Ruun"; ++frame)
      stand_off();
    input_key_event(kSpace, true);
    stand_off();
    input_key_event(kSpace, false);
    stand_off();
  };
  // A number key answers the dialogue (the key 1 is scan code 2).
  auto answer = [](int number) {
    input_key_event(1 + number, true);
    Run(1);
    input_key_event(1 + number, false);
    Run(2);
  };
  talk_to_the_elder();
  ASSERT_EQ(dialogue.dialog_kind, "quest_start");
  ASSERT_EQ(dialogue.dialog_file_key, "Water pump");
  answer(1);                            // "Tell me more."
  answer(1);                            // "I will bring them."
  ChangeInventoryItem("pump_part", 2);  // as the two pick-ups give them
  talk_to_the_elder();
  ASSERT_EQ(dialogue.dialog_kind, "complete_ask");
  answer(1);  // yes
  answer(1);  // "Goodbye."
  ASSERT_EQ(event_flags.EventFlags.Read("pump_fixed"), 1);
  talk_to_the_elder();
  EXPECT_EQ(dialogue.dialog_file_key, "Elder's letter") << "offered in the same run";
  town_windows.current_window.clear();
  SaveGame();
  FinishBackgroundWrites();

  Restart();
  StartHeadless();
  ASSERT_TRUE(StartCopiedDemoLocation("town.scn"));
  Run(5);
  talk_to_the_elder();
  EXPECT_EQ(dialogue.dialog_kind, "quest_start");
  EXPECT_EQ(dialogue.dialog_file_key, "Elder's letter");
}

// The pump part lying in the town: where the gravity catcher may take it but Space may not, only
// the carry prompt shows, and Space takes nothing; where Space takes it, its prompt shows the
// item's name.
TEST_F(DemoActivationTest, ThePumpPartsPromptShowsWhereSpaceTakesIt) {
  Start("town.scn");
  const int64_t part = Object("pump_part_1").entity;
  const InterfaceAssetsState& a = interface_assets;
  auto drawn = [](int64_t sprite) {
    for (const SpriteDraw& d : screen_state().last_frame)
      if (d.sprite == sprite) return true;
    return false;
  };
  // The glyphs drawn this frame, left to right.
  auto glyphs_drawn = [] {
    std::map<int64_t, char> glyphs;
    Map<GlyphSprite>& font = glyph_text.GlyphFont1Sprites;
    for (font.Reset(); const GlyphSprite* g = font.Next();)
      glyphs[g->sprite] = font.CurrentKey()[0];
    std::vector<std::pair<int, char>> found;
    for (const SpriteDraw& d : screen_state().last_frame)
      if (glyphs.count(d.sprite)) found.emplace_back(d.x, glyphs[d.sprite]);
    // Both prompts write the title at the same place.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::string text;
    for (const auto& [x, c] : found) text += c;
    return text;
  };
  auto stand = [&](float distance, float pitch) {
    for (int f = 0; f < 8; ++f) HoldView(EntityX(part) + distance, EntityZ(part), 90, pitch);
  };
  auto press_space = [&](float distance, float pitch) {
    Run(static_cast<int>(engine_config.actor_obj_activate_delay));
    stand(distance, pitch);
    input_key_event(kSpace, true);
    stand(distance, pitch);
    input_key_event(kSpace, false);
    stand(distance, pitch);
  };
  stand(30, -30);
  ASSERT_EQ(pick_rays.pick_hit_entity, part) << "the ray finds it";
  EXPECT_TRUE(drawn(a.sprite_int_ico_txt_carry_1));
  EXPECT_FALSE(drawn(a.sprite_int_ico_txt_activate_1)) << "too far for Space";
  press_space(30, -30);
  EXPECT_EQ(GetInventoryCount("pump_part"), 0);

  stand(22.5f, -40);
  EXPECT_TRUE(drawn(a.sprite_int_ico_txt_activate_1));
  EXPECT_NE(glyphs_drawn().find("pump-part"), std::string::npos) << glyphs_drawn();
  press_space(22.5f, -40);
  EXPECT_EQ(GetInventoryCount("pump_part"), 1);
}

// The walker stands before the pump part lying on the ground and looks down at it with the mouse
// until the town cross-hair lies on it (what the camera shows under the cross-hair's middle is the
// part); there the prompt shows and Space takes it. The steeper the view, the further the use ray
// runs above the view's middle, and the cross-hair goes with it.
TEST_F(DemoActivationTest, AFlatItemUnderTheCrossHairIsTakenWithSpace) {
  Start("town.scn");
  const int64_t part = Object("pump_part_1").entity;
  const InterfaceAssetsState& a = interface_assets;
  auto stand = [&] {
    Actor& hero = Hero();
    hero.x = EntityX(part) + 14;
    hero.z = EntityZ(part);
    MoveEntity2(hero.phys_entity, hero.x, hero.y, hero.z, kSpaceWorld);
    hero_motion.hero_yaw = 90;  // toward the part
    Run(1);
  };
  // What the camera shows under the middle of the cross-hair drawn this frame; -1 when none is.
  auto under_crosshair = [&] {
    for (const SpriteDraw& d : screen_state().last_frame)
      if (d.sprite == a.sprite_cross_hair_town_1)
        return CameraPick(number_pools.main_camera_number, d.x + d.width / 2.0f,
                          d.y + d.height / 2.0f, 1);
    return int64_t{-1};
  };
  hero_motion.hero_pitch = 0;
  stand();
  int steps = 0;
  for (; steps < 90 && under_crosshair() != part; ++steps) {
    input_mouse_move_event(0, 5);  // down a little
    stand();
  }
  ASSERT_LT(steps, 90) << "the cross-hair comes onto the part";
  ASSERT_LT(hero_motion.hero_pitch, -30.0f) << "looking steeply down";
  for (int f = 0; f < 14; ++f) stand();  // two passes of the rays
  EXPECT_EQ(active_objects.target_object_name, "pump_part_1");
  Run(static_cast<int>(engine_config.actor_obj_activate_delay));
  input_key_event(kSpace, true);
  stand();
  input_key_event(kSpace, false);
  stand();
  EXPECT_EQ(GetInventoryCount("pump_part"), 1);
}

// The walker's use ray reaches about 2.5 file units: the elder's speech bubble shows with the
// hero that far from him, and Space opens his dialogue.
TEST_F(DemoActivationTest, TheElderIsTalkedToFromTwoAndAHalfUnits) {
  Start("town.scn");
  const int64_t ruun = townspeople.Npcs.Read("Elder Ruun").entity;
  auto stand_off = [&] { HoldView(EntityX(ruun) + 25, EntityZ(ruun), 90, -15); };
  for (int frame = 0; frame < 14 && active_objects.target_object_name != "Elder Ruun"; ++frame)
    stand_off();
  ASSERT_EQ(active_objects.target_object_name, "Elder Ruun");
  EXPECT_EQ(active_objects.target_object_act, "start_dialog");
  EXPECT_NEAR(std::hypot(Hero().x - EntityX(ruun), Hero().z - EntityZ(ruun)), 25.0f, 0.5f);
  bool bubble = false;
  for (const SpriteDraw& d : screen_state().last_frame)
    bubble |= d.sprite == interface_assets.sprite_int_ico_act_3;
  EXPECT_TRUE(bubble) << "the speech bubble";
  input_key_event(kSpace, true);
  stand_off();
  input_key_event(kSpace, false);
  stand_off();
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  EXPECT_EQ(dialogue.dialog_kind, "quest_start");
}

}  // namespace
