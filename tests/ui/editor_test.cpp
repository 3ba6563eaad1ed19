// The editor's keys: a copy of the picked object is moved, turned, scaled, copied, given its body
// and put on the clipboard; its placed record follows, so the object list written at exit holds
// it as it was left.
#include "ui/editor.h"

#include <cmath>

#include "../core/comma_locale.h"
#include "core/vec3.h"
#include "editor_fixture.h"
#include "game/scene_teardown.h"
#include "model/data_model.h"
#include "model/enhancement_screen.h"
#include "model/pause_menu.h"
#include "model/pick_rays.h"
#include "platform/headless/inspect.h"
#include "scene/editor_object_list.h"

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "axis " << i;
}

TEST_F(EditorTest, VEditsACopyOfThePickedObjectThatTheKeysMoveFromTheNextFrame) {
  Type("crate");
  const int64_t picked = PickAndEdit("crate,1,2,3,0,45,0,1,2,1,1");
  const EditorState& e = editor;
  ASSERT_EQ(e.editor_edit_mode, 1);
  ASSERT_NE(e.editor_entity, picked);
  EXPECT_EQ(e.editor_object_type, "crate");
  ExpectNear(e.editor_position, {10, 20, 30});
  ExpectNear(e.editor_rotation, {0, 45, 0});
  ExpectNear(e.editor_scale, {10, 20, 10});
  // The copy is a placed object without a body; the picked object keeps its own record.
  const PlacedObject* copy = FindPlacedObject(e.editor_entity);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->body_flag, 0);
  EXPECT_EQ(FindPlacedObject(picked)->body_flag, 1);

  Hold(kRight);
  Hold(kPageUp);
  Frame();
  Frame();
  // Two frames of the normal move step, 0.1.
  ExpectNear(e.editor_position, {10.2f, 20.2f, 30});
  ExpectNear(FindPlacedObject(e.editor_entity)->position, e.editor_position);
  EXPECT_NEAR(EntityX(e.editor_entity), 10.2f, 1e-4);
  EXPECT_NEAR(EntityYaw(e.editor_entity), 45, 1e-3);
  EXPECT_NEAR(GetEntityAttribute(e.editor_entity, kAttributeScaleY), 20, 1e-4);
  EXPECT_NEAR(EntityX(picked), 10, 1e-4);  // the original stays where it was
}

TEST_F(EditorTest, ArrowsAndPageKeysMoveAlongTheirAxes) {
  Type("crate");
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  const struct {
    int key;
    Vec3 expected;
  } cases[] = {{kLeft, {-0.1f, 0, 0}}, {kRight, {0.1f, 0, 0}},  {kUp, {0, 0, -0.1f}},
               {kDown, {0, 0, 0.1f}},  {kPageUp, {0, 0.1f, 0}}, {kPageDown, {0, -0.1f, 0}}};
  for (const auto& c : cases) {
    editor.editor_position = {0, 0, 0};
    Hold(c.key);
    Frame();
    Hold(c.key, false);
    ExpectNear(editor.editor_position, c.expected);
  }
}

TEST_F(EditorTest, ShiftGivesTheSlowStepsAndCtrlTheFastOnesAlsoWithShift) {
  Type("crate");
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  engine_config.edit_move_speed_slow = 0.02f;
  engine_config.edit_rotate_speed_slow = 0.3f;
  engine_config.edit_scale_speed_slow = 0.04f;
  const struct {
    std::vector<int> keys;
    Vec3 steps;
  } cases[] = {{{}, {0.1f, 1.0f, 0.1f}},
               {{kLeftShift}, {0.02f, 0.3f, 0.04f}},
               {{kRightShift}, {0.02f, 0.3f, 0.04f}},
               {{kLeftCtrl}, {5, 5, 5}},
               {{kRightCtrl}, {5, 5, 5}},
               {{kLeftShift, kRightCtrl}, {5, 5, 5}}};
  for (const auto& c : cases) {
    for (int key : c.keys) Hold(key);
    Frame();
    for (int key : c.keys) Hold(key, false);
    const EditorState& e = editor;
    ExpectNear({e.editor_move_step, e.editor_rotate_step, e.editor_scale_step}, c.steps);
  }
}

TEST_F(EditorTest, AxisKeysTurnAfterRAndScaleAfterIButDoNothingInMoveMode) {
  Type("crate");
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  const EditorState& e = editor;
  Hold(kX);
  Hold(kEquals);
  Frame();
  ExpectNear(e.editor_rotation, {0, 0, 0});
  ExpectNear(e.editor_scale, {10, 10, 10});

  Release(kR);
  Frame();  // the mode changes before the axis keys act: this frame already turns
  Frame();
  ExpectNear(e.editor_rotation, {2, 0, 0});
  EXPECT_NEAR(EntityPitch(e.editor_entity), 2, 1e-3);

  Hold(kX, false);
  Hold(kEquals, false);
  Release(kI);
  Hold(kZ);
  Hold(kMinus);
  Frame();
  ExpectNear(e.editor_scale, {10, 10, 9.9f});
  ExpectNear(e.editor_rotation, {2, 0, 0});
  ExpectNear(FindPlacedObject(e.editor_entity)->scale, {10, 10, 9.9f});
  Hold(kZ, false);
  Hold(kY);
  Frame();
  ExpectNear(e.editor_scale, {10, 9.9f, 9.9f});
}

TEST_F(EditorTest, BCopiesTheEditedObjectAndEditingGoesOnWithTheCopy) {
  Type("crate");
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  const int64_t first = editor.editor_entity;
  Hold(kRight);
  Frame();
  Hold(kRight, false);
  Release(kB);
  Frame();
  const int64_t second = editor.editor_entity;
  ASSERT_NE(second, first);
  EXPECT_EQ(editor.editor_edit_mode, 1);
  EXPECT_EQ(FindPlacedObject(second)->object_type, "crate");
  EXPECT_EQ(FindPlacedObject(second)->body_flag, 0);
  ExpectNear(FindPlacedObject(second)->position, {0.1f, 0, 0});
  // The physics debug key shares B: while an object is edited B is the copy alone.
  EXPECT_EQ(editor.editor_world_debug_mode, 0);

  Hold(kLeft);
  Frame();
  ExpectNear(FindPlacedObject(second)->position, {0, 0, 0});
  ExpectNear(FindPlacedObject(first)->position, {0.1f, 0, 0});
}

TEST_F(EditorTest, ReturnGivesABodyOfTheObjectsSizeAndTheListKeepsIt) {
  Type("crate", "create,cube,1").phys_type = 2;
  Type("plate");
  PickAndEdit("plate,0,0,0,0,0,0,1,1,1,0");
  // A type without a body: Return leaves editing on.
  Release(kReturn);
  Frame();
  EXPECT_EQ(editor.editor_edit_mode, 1);
  EXPECT_EQ(Entity(editor.editor_entity).body.type, kBodyNone);

  // Return in the first frame of an edit: the entity has not been placed yet.
  PickAndEdit("crate,4,0,0,0,0,0,2,2,2,0");
  const int64_t crate = editor.editor_entity;
  Release(kReturn);
  Frame();
  EXPECT_EQ(editor.editor_edit_mode, 0);
  EXPECT_EQ(Entity(crate).body.type, kBodyBox);
  EXPECT_EQ(FindPlacedObject(crate)->body_flag, 1);
  EXPECT_EQ(EditorObjectLine(*FindPlacedObject(crate)),
            "object=crate,4.00,0.00,0.00,0.00,0.00,0.00,2.00,2.00,2.00,1");
  // The body stands where the object stands and is as large: a ray down onto it from just above
  // its top (cube of 1 x scale 20, centred at y 0) hits it.
  EXPECT_NEAR(EntityX(crate), 40, 1e-4);
  EXPECT_NEAR(GetEntityAttribute(crate, kAttributeScaleX), 20, 1e-4);
  EXPECT_EQ(RayCollide(40, 11, 0, 40, 9.5f, 0), crate);
}

TEST_F(EditorTest, BackspaceEndsEditingAndTheObjectStaysAsLastPlaced) {
  Type("crate");
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  const int64_t entity = editor.editor_entity;
  Hold(kDown);
  Release(kBackspace);
  Frame();  // the frame of the release still applies the keys
  Frame();
  EXPECT_EQ(editor.editor_edit_mode, 0);
  ExpectNear(FindPlacedObject(entity)->position, {0, 0, 0.1f});
}

TEST_F(EditorTest, ReleasesFromBeforeTheEditDoNotActOnIt) {
  Type("crate").phys_type = 2;
  Release(kReturn);
  Release(kBackspace);
  Release(kC);
  Frame();
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  Frame();
  EXPECT_EQ(editor.editor_edit_mode, 1);
  EXPECT_EQ(Entity(editor.editor_entity).body.type, kBodyNone);
  EXPECT_EQ(headless_records().clipboard, "");
}

TEST_F(EditorTest, VNeedsTheEditSwitchAndAPlacedObjectUnderThePickRay) {
  Type("crate");
  engine_config.edit_edit_able = 0;
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  EXPECT_EQ(editor.editor_edit_mode, 0);
  // A release while the switch was off is gone, not waiting for the switch.
  engine_config.edit_edit_able = 1;
  Frame();
  EXPECT_EQ(editor.editor_edit_mode, 0);

  // An actor's or a turret's entity under the ray has no placed record: nothing to copy.
  const int64_t before = placed_objects.PlacedObjects.Size();
  pick_rays.pick_entity = 7777;
  Release(kV);
  Frame();
  EXPECT_EQ(editor.editor_edit_mode, 0);
  EXPECT_EQ(placed_objects.PlacedObjects.Size(), before);
  EXPECT_TRUE(LoggedLine("Editor: entity 7777 is no placed object."));
  pick_rays.pick_entity = -1;
  Release(kV);
  Frame();
  EXPECT_EQ(editor.editor_edit_mode, 0);
}

TEST_F(EditorTest, TheKeysWaitWhileTheEnhancementScreenOrThePauseMenuIsOpen) {
  Type("crate");
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  Hold(kRight);
  enhancement_screen.enchant_menu_state = kEnchantOpen;
  Frame();
  enhancement_screen.enchant_menu_state = kEnchantClosed;
  pause_menu.pause_menu_open = 1;
  Frame();
  ExpectNear(editor.editor_position, {0, 0, 0});
}

TEST_F(EditorTest, CPutsTheDocumentedObjectLineOnTheClipboard) {
  Type("crate");
  // The picked object's line, its body flag whatever it was.
  PickAndEdit("crate,1,-2,3.5,0,45,0,1,2,1,0");
  Release(kC);
  Frame();
  EXPECT_EQ(headless_records().clipboard,
            "object=crate,1.000,-2.000,3.500,0.0,45.0,0.0,1.00,2.00,1.00,1");

  editor.editor_position = {12.3456f, -0.00004f, -5};
  editor.editor_rotation = {90, 0.04f, -12.26f};
  editor.editor_scale = {10, 2.5f, 33.333f};
  const std::string expected = "object=crate,1.235,0.000,-0.500,90.0,0.0,-12.3,1.00,0.25,3.33,1";
  EXPECT_EQ(EditorClipboardLine(), expected);
  {
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << CommaLocale::Missing();
    Release(kC);
    Frame();
  }
  EXPECT_EQ(headless_records().clipboard, expected);
}

TEST_F(EditorTest, ANewSceneLetsGoOfTheEditedObjectWhoseNumberItHandsOutAgain) {
  Type("crate");
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  const int64_t old_number = editor.editor_entity;
  editor.editor_preview_entity = editor.editor_entity + 1;
  editor.editor_preview_type = "crate";
  TearDownScene();
  EXPECT_EQ(editor.editor_edit_mode, 0);
  EXPECT_EQ(editor.editor_entity, 0);
  EXPECT_EQ(editor.editor_preview_entity, 0);
  EXPECT_EQ(editor.editor_preview_type, "");

  // The next scene's objects take the numbers again: the keys leave the one under the old number
  // alone.
  while (number_pools.entity_number < old_number) CreateSceneObject("crate,0,0,0,0,0,0,1,1,1,0");
  ASSERT_EQ(number_pools.entity_number, old_number);
  Hold(kRight);
  Frame();
  ExpectNear(FindPlacedObject(old_number)->position, {0, 0, 0});
}

}  // namespace
