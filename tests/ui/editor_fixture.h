// The fixture of the editor tests: the scene tests' headless engine with object types of cube
// meshes, a hero standing at a known place, the editor switched on, the menu's work sprites, and
// key presses that go down and up before the step reads them.
#pragma once

#include <string>

#include "core/number_pools.h"
#include "model/actors.h"
#include "model/editor.h"
#include "model/engine_config.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/pick_rays.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "scene/placed_objects.h"
#include "scene/scene_fixture.h"
#include "ui/editor.h"
#include "ui/editor_developer_keys.h"
#include "ui/editor_menu.h"

class EditorTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    StartMedia();
    engine_config.edit_edit_able = 1;
    engine_config.edit_world_debug_able = 1;
    InterfaceAssetsState& a = interface_assets;
    a.editor_menu_sprite = 1;
    a.editor_select_bar_sprite = 2;
    a.sprite_mouse_1 = 3;
    sprite_create(a.editor_menu_sprite, 256, 640);
    sprite_create(a.editor_select_bar_sprite, 256, 18);
    sprite_create(a.sprite_mouse_1, 16, 16);
    actors.hero_actor_name = "hero";
    Actor& hero = actors.Actors.FindOrAdd("hero");
    hero.x = 30;
    hero.y = 5;
    hero.z = -40;
  }

  static void Release(int key) {
    input_key_event(key, true);
    input_key_event(key, false);
  }
  static void Hold(int key, bool down = true) {
    input_key_event(key, down);
    input_read();
  }
  // One frame of the editor: the world-control keys, then the developer keys.
  static void Frame() {
    input_read();
    UpdateEditorKeys();
    UpdateDeveloperKeys();
  }
  static void MouseAt(float x, float y) {
    frame_loop.mouse_pos_x = x;
    frame_loop.mouse_pos_y = y;
  }

  // A scene object under the pick ray, and V on it: the editor holds a copy.
  int64_t PickAndEdit(const std::string& line) {
    CreateSceneObject(line);
    const int64_t picked = number_pools.entity_number;
    pick_rays.pick_entity = picked;
    Release(kV);
    Frame();
    return picked;
  }

  static constexpr int kMinus = 0x0C, kEquals = 0x0D, kBackspace = 0x0E, kTab = 0x0F, kR = 0x13,
                       kY = 0x15, kI = 0x17, kP = 0x19, kReturn = 0x1C, kLeftCtrl = 0x1D,
                       kLeftShift = 0x2A, kZ = 0x2C, kX = 0x2D, kC = 0x2E, kV = 0x2F, kB = 0x30,
                       kRightShift = 0x36, kRightCtrl = 0x9D, kUp = 0xC8, kPageUp = 0xC9,
                       kLeft = 0xCB, kRight = 0xCD, kDown = 0xD0, kPageDown = 0xD1;
};
