/*
 * Keeps the sorted object type names and a page window over them (the first and last shown index)
 * in the editor state. The page's names are drawn into the menu sprite when a page is shown and on
 * opening, while the sprite, the row highlight and the pointer are put on screen every frame by
 * the menu layer. In the editor keys the mouse height gives a row, the row plus the page's first
 * index gives a name, and that name gives a turning preview entity at the hero's carry point. A
 * click turns the name into an edited object and closes the menu.
 */
#include "ui/editor_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/colour.h"
#include "core/data_file.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "platform/draw2d.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "platform/screen.h"
#include "scene/object_entities.h"
#include "ui/editor.h"

namespace {

// Names per page: the last shown index is the first plus 38, cut at the list's end.
constexpr int64_t kPageRows = 39;
constexpr float kMenuX = 10.0f;
constexpr float kMenuY = 100.0f;
// Matches the 16-pixel step at which the browser draws names, so a mouse height divided by it
// gives the row.
constexpr float kRowHeight = 16.0f;
constexpr int kMenuAlpha = 250;

int64_t TypeCount() { return editor.EditorTypeNames.Size(); }

// The name at a place of the sorted list, or nullptr.
const std::string* TypeNameAt(int64_t index) {
  List<std::string>& names = editor.EditorTypeNames;
  int64_t i = 0;
  // A walk from the list's start on each call; it resets the list's own cursor, which the drawing
  // loop also uses.
  for (names.Reset(); const std::string* name = names.Next(); ++i)
    if (i == index) return name;
  return nullptr;
}

bool MouseInside(float right, float bottom) {
  const float x = frame_loop.mouse_pos_x;
  const float y = frame_loop.mouse_pos_y;
  return x >= kMenuX && x <= right && y >= kMenuY && y <= bottom;
}

// The name of the row under the mouse. Only the names of the page shown can be chosen: the lowest
// rows of the hit area lie under the last name, and would otherwise reach into the next page.
const std::string* NameUnderMouse() {
  // Example: with the page's first index at 39 and the mouse at height 130, the row is 2 and the
  // index 41.
  const int64_t index = EditorMenuRow(frame_loop.mouse_pos_y) + editor.editor_menu_first;
  if (index >= TypeCount() || index > editor.editor_menu_last) return nullptr;
  return TypeNameAt(index);
}

void RedrawMenu() { DrawObjectTypeBrowser(5, 5, PackColour(255, 255, 0)); }

void ShowPage(int64_t first) {
  EditorState& e = editor;
  e.editor_menu_first = first;
  // With 100 types and a first index of 78, the last is min(116, 99) = 99, so the page holds the
  // 22 remaining names.
  e.editor_menu_last = std::min(first + kPageRows - 1, TypeCount() - 1);
  RedrawMenu();
}

void FreePreview() {
  EditorState& e = editor;
  // The check lets this run when no preview is held, with the number 0.
  if (IsEntity(e.editor_preview_entity)) FreeEntity(e.editor_preview_entity);
  e.editor_preview_entity = 0;
}

// The largest extent of the entity's bounds in the world, and 0.
float WorldSize(int64_t entity) {
  float size = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // The span of the bounding box on each axis is multiplied by that axis's absolute attribute
    // value, and the largest span wins.
    const float scale = std::fabs(GetEntityAttribute(entity, 22 + axis));
    const float extent =
        (EntityBoundingBox(entity, kBoxMax[axis]) - EntityBoundingBox(entity, kBoxMin[axis])) *
        scale;
    size = std::max(size, extent);
  }
  return size;
}

void ShowPreview(const std::string& type) {
  EditorState& e = editor;
  FreePreview();
  // The type is stored first, so the key update stops asking for a new preview of this same name.
  e.editor_preview_type = type;
  const int64_t preview = CreateObjectEntity(type, -1, 0);
  e.editor_preview_entity = preview;
  const int64_t carry_point = actors.Actors.Read(actors.hero_actor_name).carry_point;
  MoveEntity2(preview, EntityX(carry_point), EntityY(carry_point), EntityZ(carry_point),
              kSpaceWorld);
  // One uniform scale on all three axes, from the size measured on the new entity.
  const float s = EditorPreviewScale(WorldSize(preview));
  ScaleEntity2(preview, s, s, s, kSpaceWorld);
}

// A click on a name places an object of that type at the hero, unturned and at size 1, and starts
// editing it; any click inside the menu closes it.
void PlaceChosenType() {
  EditorState& e = editor;
  FreePreview();
  const std::string* name = NameUnderMouse();
  // The name is looked up again at the click: a click beside every name clears the hover type,
  // nothing is placed, and the menu still closes.
  e.editor_hover_type = name ? *name : std::string();
  if (!e.editor_hover_type.empty()) {
    const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
    const float ws = world_values.world_scale;
    // EditNewObject divides position and scale by the world scale, so a scale of world_scale on
    // each axis arrives as size 1.
    EditNewObject(e.editor_hover_type, {hero.x, hero.y, hero.z}, {0.0f, 0.0f, 0.0f}, {ws, ws, ws});
  }
  e.editor_active = 0;
}

}  // namespace

void FillEditorTypeList() {
  EditorState& e = editor;
  Map<ObjectType>& types = object_types.ObjectTypes;
  for (types.Reset(); types.Next();) e.EditorTypeNames.Append() = types.CurrentKey();
  e.EditorTypeNames.SortTexts(true);
  e.editor_menu_first = 0;
  // With no types the last index is -1, so no row is drawn or chosen.
  e.editor_menu_last = std::min(kPageRows - 1, TypeCount() - 1);
}

// Example: a mouse height of 130 gives (130 - 100) / 16 = 1.875, which rounds to row 2.
int64_t EditorMenuRow(float mouse_y) { return RoundHalfEven((mouse_y - kMenuY) / kRowHeight); }

float EditorPreviewScale(float size) {
  // Example: a size of 3.4 gives 2 / (3.4 / 1.7) = 1; any size under 2 gets the fixed 2 / 1.7 * 2,
  // about 2.35, and exactly 2 gets 2.
  if (size > 2.0f) return 2.0f / (size / 1.7f);
  if (size < 2.0f) return 2.0f / 1.7f * 2.0f;
  return 2.0f;
}

void DrawObjectTypeBrowser(int64_t x, int64_t y, int64_t colour) {
  const EditorState& e = editor;
  // If the sprite cannot be begun, nothing is drawn and draw_end is not called.
  if (!draw_begin_sprite(interface_assets.editor_menu_sprite)) return;
  draw_box(0, 0, 256, 640, PackColour(50, 50, 70));
  draw_box_outline(1, 1, 254, 638, PackColour(80, 200, 0));
  List<std::string>& names = editor.EditorTypeNames;
  int64_t index = 0;
  for (names.Reset(); const std::string* name = names.Next(); ++index) {
    if (index < e.editor_menu_first) continue;
    if (index > e.editor_menu_last) break;
    const int64_t row = index - e.editor_menu_first;
    // The row counts from the page's first index, so the first shown name sits at y.
    draw_text(static_cast<int>(x), static_cast<int>(y + 16 * row), *name, colour);
  }
  draw_end();
}

void OpenEditorMenu() {
  editor.editor_active = 1;
  // The arrows move the edited object: their releases from then are no page turns.
  key_released(kLeft);
  key_released(kRight);
  // The page indices stay as the last opening left them.
  RedrawMenu();
}

void CloseEditorMenu() {
  editor.editor_active = 0;
  // The page stays as it is; only the preview goes.
  FreePreview();
}

void UpdateEditorMenuKeys() {
  EditorState& e = editor;
  const int64_t wheel = frame_loop.mouse_wheel_delta;
  // Example with 80 types: a first index of 0 goes to 39, 39 goes to 78, and from 78 the next page
  // would start at 117, so the page stays.
  if (key_released(kRight) || wheel < 0) {
    if (e.editor_menu_first + kPageRows < TypeCount()) ShowPage(e.editor_menu_first + kPageRows);
  }
  // Back one page, cut at 0; on the first page this still redraws it.
  if (key_released(kLeft) || wheel >= 1)
    ShowPage(std::max<int64_t>(e.editor_menu_first - kPageRows, 0));

  // The rows' hit area ends 12 pixels above the menu's foot.
  if (!MouseInside(266.0f, 728.0f)) return;
  // A height beside every name keeps the last hovered name, so the preview stays while the mouse
  // moves between names.
  if (const std::string* name = NameUnderMouse()) e.editor_hover_type = *name;
  if (!e.editor_hover_type.empty() && e.editor_hover_type != e.editor_preview_type)
    ShowPreview(e.editor_hover_type);
  // The preview turns a little in each frame that the mouse is over the menu.
  if (IsEntity(e.editor_preview_entity))
    RotateEntity2(e.editor_preview_entity, -0.1f, 0.4f, 0.0f, kSpaceOffset);
  // Placing frees the preview and closes the menu in the same frame.
  if (frame_loop.mouse_left_button == 1) PlaceChosenType();
}

void DrawEditorObjectMenu() {
  const EditorState& e = editor;
  if (e.editor_active != 1) return;
  const InterfaceAssetsState& a = interface_assets;
  sprite_draw(a.editor_menu_sprite, static_cast<int>(kMenuX), static_cast<int>(kMenuY), kMenuAlpha);
  if (MouseInside(266.0f, 740.0f)) {
    const int64_t row = EditorMenuRow(frame_loop.mouse_pos_y);
    // The bar's top lies 3 pixels below the row's own top, at 103 + 16 * row.
    sprite_draw(a.editor_select_bar_sprite, static_cast<int>(kMenuX),
                static_cast<int>(103 + 16 * row), kMenuAlpha);
  }
  sprite_draw(a.sprite_mouse_1, RoundToInt(frame_loop.mouse_pos_x),
              RoundToInt(frame_loop.mouse_pos_y), kMenuAlpha);
}
