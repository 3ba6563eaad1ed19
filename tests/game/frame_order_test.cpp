// The order of one pass's steps, and what the world-control gates and the scene type leave out.
#include <algorithm>
#include <functional>
#include <set>

#include "core/number_pools.h"
#include "loop_fixture.h"
#include "model/arrival.h"
#include "model/clip_playback.h"
#include "model/droid_inventory_panel.h"
#include "model/enhancement_screen.h"
#include "model/exit_request.h"
#include "model/game_start.h"
#include "model/pause_menu.h"
#include "model/town_windows.h"
#include "platform/engine.h"

namespace {

// Every step a pass can reach, in the documented order.
const std::vector<std::string> kAllSteps = {
    "UpdateStartClip", "UpdateFirstAutoSave", "UpdatePickRays", "ReadInput", "UpdateEscapeKey",
    // player control, behind the world-control gate and the second gate
    "UpdateTownWindowKeys", "UpdateMouseLook", "UpdateBattleMouseLook", "UpdateBattleCamera",
    "UpdateRaceControl", "UpdateDungeonControl", "UpdateTownControl", "UpdateObjectActivation",
    "UpdateHeroActions", "UpdateEditorKeys", "UpdateHeroActionKeys",
    // always
    "UpdateHudKeys", "UpdateDeveloperKeys", "CullFarPlacedObjects",
    // the updaters
    "UpdateCameraClip", "UpdateActors", "UpdateCollisions", "UpdateParticleEffects",
    "UpdateFogGroups", "UpdateWaterPlanes", "UpdateMovementPrograms", "UpdateActiveObjectTriggers",
    "UpdateShots", "UpdateSoundSources", "UpdateMaterialEffects", "UpdateFlickerLights",
    "UpdateTempLights", "UpdatePhysicsObjectEffects", "UpdateBillboardEffects", "UpdateWorldLabels",
    "UpdateExplosions", "UpdateParticleSources", "UpdateEffectAreas", "UpdateTimedRemovals",
    "UpdateAggressors", "UpdateEnvironment", "UpdateTownspeopleWalk", "UpdateTurnLoop",
    "UpdateBattleUnits",
    // rendering and the 2D layers
    "Render", "CheckLowFrameRate", "UpdateFrameRateFigures", "DrawEditorObjectMenu",
    "UpdateArrival", "DrawHud", "UpdateEnhancementScreen", "UpdateDroidInventoryPanel",
    "UpdateExitRequest", "DrawFloatingTextLayer", "UpdateWindowDispatch",
    "UpdateBattleCommandPanel", "UpdateScreenFades", "UpdatePauseMenu", "DrawClipLetterbox",
    "DrawRaceDisplay", "DrawTechnicalOverlay", "Flip", "UpdateRespawn"};

// The steps that the world-control gate removes. UpdateTownWindowKeys sits in the same
// player-control block but is not in this set, so the cases built from it still expect that step
// to run.
const std::set<std::string> kWorldControl = {
    "UpdateMouseLook",      "UpdateBattleMouseLook", "UpdateBattleCamera",     "UpdateRaceControl",
    "UpdateDungeonControl", "UpdateTownControl",     "UpdateObjectActivation", "UpdateHeroActions",
    "UpdateEditorKeys",     "UpdateHeroActionKeys"};

// a is taken by value, so the named constant sets passed in stay unchanged; a name that is in both
// sets appears once in the result.
std::set<std::string> Union(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// What a town pass never reaches with nothing open.
const std::set<std::string> kNotInTown = {
    "UpdateRaceControl", "UpdateDungeonControl",     "UpdateCameraClip", "UpdateTurnLoop",
    "UpdateBattleUnits", "UpdateBattleCommandPanel", "UpdatePauseMenu"};

// Builds the expected pass by dropping the skipped names from kAllSteps while keeping its order.
// Comparing whole vectors checks both which steps run and their sequence, so a missing, extra or
// moved step fails. A skipped name that is not in kAllSteps has no effect.
std::vector<std::string> AllBut(const std::set<std::string>& skipped) {
  std::vector<std::string> steps;
  for (const std::string& step : kAllSteps)
    if (!skipped.count(step)) steps.push_back(step);
  return steps;
}

using FrameOrderTest = LoopTest;

TEST_F(FrameOrderTest, APassRunsItsStepsInTheDocumentedOrderAndTheGatesSkipOnlyControl) {
  // Each case names itself for the failure message, sets one condition on fresh start values, and
  // lists the steps that one pass must leave out.
  struct Case {
    const char* name;
    std::function<void()> set_up;
    // The skip lists differ by condition. The enhancement screen drops only town control, object
    // activation and hero actions, so mouse look still runs. A small droid battle drops the HUD
    // and the town panels but keeps the turn loop and battle units. A playing camera clip drops
    // UpdateActors while UpdateCameraClip runs.
    std::set<std::string> skipped;
  } cases[] = {
      {"town, nothing open", [] {}, kNotInTown},
      {"pause menu open", [] { pause_menu.pause_menu_open = 1; },
       Union(kWorldControl, {"UpdateCameraClip", "UpdateTurnLoop", "UpdateBattleUnits",
                             "UpdateBattleCommandPanel"})},
      // The menu opens before the gate: its first frame already stops control, and every
      // updater still runs.
      {"Escape opens the pause menu", [] { FrameOrderTest::ReleaseEscape(); },
       Union(kWorldControl, {"UpdateCameraClip", "UpdateTurnLoop", "UpdateBattleUnits",
                             "UpdateBattleCommandPanel"})},
      {"town window open", [] { town_windows.current_window = kTownWindowInventory; },
       Union(kWorldControl, kNotInTown)},
      {"teleport under way", [] { arrival.teleport_state = kTeleportUnderWay; },
       Union(kWorldControl, kNotInTown)},
      {"enhancement screen in use", [] { enhancement_screen.enchant_menu_state = kEnchantOpen; },
       Union(kNotInTown, {"UpdateTownControl", "UpdateObjectActivation", "UpdateHeroActions"})},
      {"dungeon",
       [] { world_values.scene_type = 5; },
       {"UpdateRaceControl", "UpdateTownControl", "UpdateCameraClip", "UpdateTurnLoop",
        "UpdateBattleUnits", "UpdateBattleCommandPanel", "UpdatePauseMenu"}},
      {"race",
       [] { world_values.scene_type = 4; },
       {"UpdateDungeonControl", "UpdateTownControl", "UpdateCameraClip", "UpdateTurnLoop",
        "UpdateBattleUnits", "UpdateBattleCommandPanel", "UpdatePauseMenu"}},
      {"small droid battle",
       [] { world_values.scene_type = 1; },
       {"UpdateRaceControl", "UpdateDungeonControl", "UpdateTownControl", "UpdateCameraClip",
        "DrawHud", "UpdateEnhancementScreen", "UpdateDroidInventoryPanel", "UpdateExitRequest",
        "UpdatePauseMenu"}},
      {"camera clip playing",
       [] { clip_playback.clip_playing = 1; },
       {"UpdateRaceControl", "UpdateDungeonControl", "UpdateActors", "UpdateTurnLoop",
        "UpdateBattleUnits", "UpdateBattleCommandPanel", "UpdatePauseMenu"}},
  };
  // TEST_F runs SetUp and TearDown only once around the whole body. Calling them for each case
  // keeps state from the previous case, such as an open menu or a scene type, from leaking into
  // the next one.
  for (const Case& c : cases) {
    SetUp();
    c.set_up();
    // Only one pass is recorded, so each expectation describes the first frame after the condition
    // is set.
    EXPECT_EQ(RecordPass(), AllBut(c.skipped)) << c.name;
    TearDown();
  }
}

// Each case opens one thing, releases Escape, runs one pass and checks a predicate. The order of
// the cases shows what Escape closes first when several things are open.
TEST_F(FrameOrderTest, EscapeActsOnTheFirstThingOpen) {
  struct Case {
    const char* name;
    std::function<void()> set_up;
    // Several predicates also require the pause menu to stay closed, which shows that the thing
    // closed used up the Escape and the menu did not open as well.
    std::function<bool()> effect;
  } cases[] = {
      {"droid inventory",
       [] {
         droid_inventory_panel.droid_inventory_open = 1;
         // A dialog window is open together with the inventory. Only the inventory closes, and the
         // dialog stays open, so the inventory panel is handled first.
         town_windows.current_window = kTownWindowDialog;
       },
       [] {
         return droid_inventory_panel.droid_inventory_open == 0 &&
                town_windows.current_window == kTownWindowDialog && pause_menu.pause_menu_open == 0;
       }},
      {"camera clip",
       [] {
         clip_playback.clip_playing = 1;
         // The clip's stored hero position has to come back as the hero start when Escape stops
         // the clip. The exact floats are compared, so they must be copied through without change.
         clip_playback.clip_state.hero_position = {1.5f, 2.0f, -3.0f};
         // The clip camera is created here so that the predicate can see that stopping the clip
         // frees it.
         CreateCamera(number_pools.clip_camera_number, 0, 0, 100, 100);
       },
       [] {
         return clip_playback.clip_playing == 0 && !IsCamera(number_pools.clip_camera_number) &&
                hero_start.hero_start_x == 1.5f && hero_start.hero_start_y == 2.0f &&
                hero_start.hero_start_z == -3.0f &&
                // Three placing frames, the first of them by the actor update of this pass.
                hero_start.hero_place_frames == 2;
       }},
      {"enhancement screen",
       [] {
         enhancement_screen.enhancement_window_open = 1;
         // The window flag and the menu state are both set, and closing must reset both of them.
         enhancement_screen.enchant_menu_state = kEnchantOpen;
       },
       // Closing after the opening countdown has run out: the screen closes in the same frame.
       [] {
         return enhancement_screen.enchant_menu_state == kEnchantClosed &&
                enhancement_screen.enhancement_window_open == 0 && pause_menu.pause_menu_open == 0;
       }},
      {"town window", [] { town_windows.current_window = kTownWindowTrading; },
       [] { return town_windows.current_window.empty() && pause_menu.pause_menu_open == 0; }},
      // The pointer goes to 70 % and 40 % of the 800 x 600 screen and is read back; the menu's
      // first update of the same frame fades it in by one step.
      {"nothing: the pause menu opens", [] {},
       [] {
         // The pointer values follow from the screen size: 0.7 × 800 = 560 and 0.4 × 600 = 240.
         const PauseMenuState& m = pause_menu;
         return m.pause_menu_open == 1 && m.menu_phase == 2 && m.menu_page == 1 &&
                m.menu_alpha == 10 && m.menu_pointer_delay == 14 &&
                frame_loop.mouse_pos_x == 560.0f && frame_loop.mouse_pos_y == 240.0f;
       }},
      {"the exit fade runs: no menu", [] { exit_request.exit_flag = 1; },
       [] { return pause_menu.pause_menu_open == 0; }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.set_up();
    // The release is queued before the pass, so the single RunFramePass handles it.
    ReleaseEscape();
    RunFramePass();
    EXPECT_TRUE(c.effect()) << c.name;
    TearDown();
  }
}

}  // namespace
