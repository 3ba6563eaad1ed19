// The fixture of the battle panel tests: a demo battle loaded with the interface assets of its
// scene type on a screen of a chosen size, the pointer and left button driven as the input read
// sees them, and readers of the frame's sprite draws and glyph texts.
#pragma once

#include <string>
#include <vector>

#include "core/data_file.h"
#include "defs/launch.h"
#include "game/frame_loop.h"
#include "game/scene_loader.h"
#include "model/battle_panel.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/launch.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/system.h"
#include "scene/scene_file.h"
#include "ui/battle_status.h"
#include "ui_fixture.h"

// One droid a side and the player's commander with three skills.
inline constexpr char kSmallLaunch[] = "Loc;Ground;10,0,0,0,0,1;0,0,0,0,10,0;1ss,5rpr,4am;;x;1";

class BattlePanelTest : public UiTest {
 protected:
  // The battle scene on a screen of the size, with the launch string's teams.
  void LoadBattle(const std::string& scene, const std::string& parameters, int64_t width = 1024,
                  int64_t height = 768) {
    LoadDemo(scene, width, height);
    Parse3DScripts();
    EnableWorldPhysics(1);
    launch.Team1RosterEntries.Create(7);
    launch.Team2RosterEntries.Create(7);
    SplitLaunchParameters(parameters);
    world_values.scene_name = scene;  // the launch string names a scene of its own
    rand_seed(5);
    LoadSceneFile();
    ASSERT_FALSE(battle_units.BattleUnits.Empty()) << scene;
    KeepUnitColumnsUpToDate();
  }

  // One frame with the pointer at (x, y) and the left button held or not.
  static void Pass(int x, int y, bool held = false) {
    input_mouse_at_event(x, y);
    input_mouse_button_event(1, held);
    RunFramePass();
  }
  // A click: the pointer comes to rest first (the battle field reads where the pointer was in the
  // frame before), then one frame held and one released.
  static void Click(int x, int y) {
    Pass(x, y);
    Pass(x, y, true);
    Pass(x, y, false);
  }
  // Frames with the pointer resting away from every button, over the field.
  static void Rest(int frames = 1) {
    for (int i = 0; i < frames; ++i) Pass(500, 100);
  }

  // The first draw of the sprite in the last frame, as its place; (-1, -1) when not drawn.
  static std::pair<int, int> PlaceOf(int64_t sprite) {
    const std::vector<SpriteDraw> draws = DrawsOf(sprite);
    if (draws.empty()) return {-1, -1};
    return {draws.front().x, draws.front().y};
  }
};
