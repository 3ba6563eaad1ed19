// The editor's object menu: pages of 39 names, the preview model of the name under the mouse, a
// click that places an object of that type at the hero, and the menu layer.
#include "ui/editor_menu.h"

#include <cstdio>

#include "core/vec3.h"
#include "editor_fixture.h"
#include "platform/media/drawing.h"
#include "platform/media/sprites.h"
#include "scene/object_entities.h"

namespace {

class EditorMenuTest : public EditorTest {
 protected:
  // n object types named t00, t01, ... in the menu's sorted list, the menu open on its first page.
  static void FillMenu(int n) {
    for (int i = 0; i < n; ++i) {
      char name[16];  // room for any int, which the compiler cannot rule out
      std::snprintf(name, sizeof name, "t%02d", i);
      Type(name);
      editor.EditorTypeNames.Append() = name;
    }
    editor.editor_menu_first = 0;
    editor.editor_menu_last = std::min(38, n - 1);
    Release(kTab);
    Frame();
  }
  // The names drawn into the menu sprite since the last flip.
  static std::vector<std::string> MenuTexts() {
    std::vector<std::string> texts;
    for (const TextDraw& t : draw_state().texts)
      if (t.target == DrawTargetKind::kSprite && t.number == interface_assets.editor_menu_sprite)
        texts.push_back(t.text);
    return texts;
  }
};

TEST_F(EditorMenuTest, TabOpensTheMenuWithItsPageDrawnAndClosesIt) {
  FillMenu(3);
  EXPECT_EQ(editor.editor_active, 1);
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"t00", "t01", "t02"}));
  const TextDraw& second = draw_state().texts.back();
  EXPECT_EQ(second.x, 5);
  EXPECT_EQ(second.y, 5 + 32);
  EXPECT_EQ(second.colour, 0x00FFFFu);  // yellow: red + green * 256
  // The background and the frame.
  const PixelTarget& pixels = sprite_find(interface_assets.editor_menu_sprite)->pixels;
  auto pixel = [&pixels](int x, int y) {
    const uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(0, 0), (std::array<int, 3>{50, 50, 70}));
  EXPECT_EQ(pixel(1, 300), (std::array<int, 3>{80, 200, 0}));
  EXPECT_EQ(pixel(254, 638), (std::array<int, 3>{80, 200, 0}));
  EXPECT_EQ(pixel(200, 600), (std::array<int, 3>{50, 50, 70}));

  Release(kTab);
  Frame();
  EXPECT_EQ(editor.editor_active, 0);
  // Without the edit switch Tab does nothing.
  engine_config.edit_edit_able = 0;
  Release(kTab);
  Frame();
  EXPECT_EQ(editor.editor_active, 0);
}

TEST_F(EditorMenuTest, PagesOfThirtyNineNamesTurnWithTheArrowsAndTheWheel) {
  FillMenu(80);
  using Page = std::pair<int64_t, int64_t>;
  auto page = [] { return Page(editor.editor_menu_first, editor.editor_menu_last); };
  EXPECT_EQ(page(), Page(0, 38));
  Release(kLeft);  // the first page stays
  Frame();
  EXPECT_EQ(page(), Page(0, 38));
  Release(kRight);
  Frame();
  EXPECT_EQ(page(), Page(39, 77));
  frame_loop.mouse_wheel_delta = -1;
  UpdateEditorKeys();
  EXPECT_EQ(page(), Page(78, 79));
  EXPECT_EQ(MenuTexts().back(), "t79");
  frame_loop.mouse_wheel_delta = 0;
  Release(kRight);  // no page after the last
  Frame();
  EXPECT_EQ(page(), Page(78, 79));
  frame_loop.mouse_wheel_delta = 2;
  UpdateEditorKeys();
  EXPECT_EQ(page(), Page(39, 77));
}

TEST_F(EditorMenuTest, ArrowReleasesFromEditingDoNotTurnThePageTheMenuOpensOn) {
  Type("crate");
  FillMenu(80);
  Release(kTab);
  Frame();
  PickAndEdit("crate,0,0,0,0,0,0,1,1,1,0");
  Release(kRight);
  Frame();
  Release(kTab);
  Frame();
  Frame();
  EXPECT_EQ(editor.editor_menu_first, 0);
}

TEST_F(EditorMenuTest, RowsAreRoundedAndOnlyTheNamesOfThePageCanBeChosen) {
  EXPECT_EQ(EditorMenuRow(100), 0);
  EXPECT_EQ(EditorMenuRow(107), 0);
  EXPECT_EQ(EditorMenuRow(109), 1);
  EXPECT_EQ(EditorMenuRow(723), 39);

  FillMenu(80);
  MouseAt(50, 100 + 16 * 38);
  Frame();
  EXPECT_EQ(editor.editor_hover_type, "t38");
  // The lowest pixels of the hit area round to row 39: the first name of the next page, not shown.
  MouseAt(50, 726);
  Frame();
  EXPECT_EQ(editor.editor_hover_type, "t38");
  frame_loop.mouse_left_button = 1;
  Frame();
  EXPECT_EQ(editor.editor_active, 0);
  EXPECT_EQ(editor.editor_edit_mode, 0);
}

TEST_F(EditorMenuTest, AClickPlacesTheNameAtTheHeroAndEditsIt) {
  FillMenu(5);
  MouseAt(100, 100 + 16 * 3);
  frame_loop.mouse_left_button = 1;
  Frame();
  const EditorState& e = editor;
  EXPECT_EQ(e.editor_active, 0);
  ASSERT_EQ(e.editor_edit_mode, 1);
  EXPECT_EQ(e.editor_object_type, "t03");
  const PlacedObject* placed = FindPlacedObject(e.editor_entity);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->object_type, "t03");
  EXPECT_EQ(placed->body_flag, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(placed->position[i], (Vec3{30, 5, -40}[i]), 1e-4);
    EXPECT_NEAR(placed->rotation[i], 0, 1e-6);
    EXPECT_NEAR(placed->scale[i], 10, 1e-6);
    EXPECT_NEAR(e.editor_position[i], placed->position[i], 1e-6);
  }
  // The preview model of the row is gone with the menu.
  EXPECT_FALSE(IsEntity(e.editor_preview_entity));
}

TEST_F(EditorMenuTest, AClickOutsideTheNamesOrOutsideTheMenuPlacesNothing) {
  FillMenu(5);
  frame_loop.mouse_left_button = 1;
  MouseAt(300, 150);  // right of the menu: the click is not the menu's
  Frame();
  EXPECT_EQ(editor.editor_active, 1);
  MouseAt(100, 100 + 16 * 10);  // below the five names
  const int64_t before = placed_objects.PlacedObjects.Size();
  Frame();
  EXPECT_EQ(editor.editor_active, 0);
  EXPECT_EQ(editor.editor_edit_mode, 0);
  EXPECT_EQ(placed_objects.PlacedObjects.Size(), before);
}

TEST_F(EditorMenuTest, AnEmptyTypeListChoosesNothing) {
  editor.editor_menu_last = -1;
  Release(kTab);
  Frame();
  EXPECT_TRUE(MenuTexts().empty());
  MouseAt(100, 100);
  frame_loop.mouse_left_button = 1;
  Frame();
  EXPECT_EQ(editor.editor_active, 0);
  EXPECT_EQ(editor.editor_edit_mode, 0);
}

TEST_F(EditorMenuTest, ThePreviewIsScaledToAboutOneSizeAndTurns) {
  EXPECT_NEAR(EditorPreviewScale(4.0f), 0.85f, 1e-6);
  EXPECT_NEAR(EditorPreviewScale(1.0f), 2.0f / 1.7f * 2.0f, 1e-6);
  EXPECT_NEAR(EditorPreviewScale(2.0f), 2.0f, 1e-6);
  EXPECT_NEAR(EditorPreviewScale(0.0f), 2.0f / 1.7f * 2.0f, 1e-6);

  Type("big", "create,cube,4");
  Type("small", "create,cube,1");
  editor.EditorTypeNames.Append() = "big";
  editor.EditorTypeNames.Append() = "small";
  editor.editor_menu_last = 1;
  Actor& hero = actors.Actors.FindOrAdd("hero");
  hero.carry_point = CreateObjectEntity("small", -1, 1);
  MoveEntity2(hero.carry_point, 3, 4, 5, kSpaceWorld);
  Release(kTab);
  Frame();

  MouseAt(100, 100);
  Frame();
  const int64_t big = editor.editor_preview_entity;
  ASSERT_TRUE(IsEntity(big));
  EXPECT_EQ(editor.editor_preview_type, "big");
  EXPECT_NEAR(GetEntityAttribute(big, kAttributeScaleY), 0.85f, 1e-5);
  EXPECT_NEAR(EntityX(big), 3, 1e-4);
  EXPECT_NEAR(EntityZ(big), 5, 1e-4);
  EXPECT_NEAR(EntityYaw(big), 0.4f, 1e-2);  // turned once

  MouseAt(100, 116);
  Frame();
  EXPECT_FALSE(IsEntity(big));
  EXPECT_NEAR(GetEntityAttribute(editor.editor_preview_entity, kAttributeScaleX),
              2.0f / 1.7f * 2.0f, 1e-5);

  Release(kTab);
  Frame();
  EXPECT_FALSE(IsEntity(editor.editor_preview_entity));
}

TEST_F(EditorMenuTest, TheLayerDrawsTheMenuTheHighlightAndThePointer) {
  FillMenu(5);
  screen_state().frame.clear();
  MouseAt(40.4f, 100 + 16 * 2 + 3);
  DrawEditorObjectMenu();
  const std::vector<SpriteDraw>& drawn = screen_state().frame;
  ASSERT_EQ(drawn.size(), 3u);
  const InterfaceAssetsState& a = interface_assets;
  EXPECT_EQ(std::tuple(drawn[0].sprite, drawn[0].x, drawn[0].y, drawn[0].alpha),
            std::tuple(a.editor_menu_sprite, 10, 100, 250));
  EXPECT_EQ(std::tuple(drawn[1].sprite, drawn[1].x, drawn[1].y, drawn[1].alpha),
            std::tuple(a.editor_select_bar_sprite, 10, 103 + 32, 250));
  EXPECT_EQ(std::tuple(drawn[2].sprite, drawn[2].x, drawn[2].y, drawn[2].alpha),
            std::tuple(a.sprite_mouse_1, 40, 135, 250));

  // Below the rows' hit area the highlight still follows the mouse; outside, only the pointer.
  screen_state().frame.clear();
  MouseAt(40, 736);
  DrawEditorObjectMenu();
  ASSERT_EQ(screen_state().frame.size(), 3u);
  EXPECT_EQ(screen_state().frame[1].y, 103 + 16 * 40);
  screen_state().frame.clear();
  MouseAt(400, 300);
  DrawEditorObjectMenu();
  ASSERT_EQ(screen_state().frame.size(), 2u);
  EXPECT_EQ(screen_state().frame[1].sprite, a.sprite_mouse_1);

  screen_state().frame.clear();
  editor.editor_active = 0;
  DrawEditorObjectMenu();
  EXPECT_TRUE(screen_state().frame.empty());
}

}  // namespace
