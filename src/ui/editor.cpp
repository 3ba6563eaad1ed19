#include "ui/editor.h"

#include "core/log.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/enhancement_screen.h"
#include "model/pause_menu.h"
#include "model/pick_rays.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "platform/system.h"
#include "scene/editor_object_list.h"
#include "scene/object_entities.h"
#include "scene/placed_objects.h"
#include "ui/editor_menu.h"

namespace {

Vec3 InDataUnits(const Vec3& world) {
  const float ws = world_values.world_scale;
  return {world[0] / ws, world[1] / ws, world[2] / ws};
}

void PlaceEntity(const EditorState& e) {
  const auto& p = e.editor_position;
  const auto& r = e.editor_rotation;
  const auto& s = e.editor_scale;
  MoveEntity2(e.editor_entity, p[0], p[1], p[2], kSpaceWorld);
  RotateEntity(e.editor_entity, r[0], r[1], r[2]);
  ScaleEntity2(e.editor_entity, s[0], s[1], s[2], kSpaceWorld);
}

// Releases from before the editing began belong to no edit: a Return pressed long ago would
// otherwise give the new object its body at once.
void ForgetEditKeyReleases() {
  for (int key : {kBackspace, kReturn, kKeyB, kKeyC, kKeyR, kKeyI}) key_released(key);
}

// Return: the body of the object type. The body takes its shape from the entity as it stands, so
// the entity is first put at the editor's place and size (which it does not hold on an edit's first
// frame) and the body is made at the object's own size, as a scene object's is: the object then
// behaves as it will when its line is loaded again. The placed record says it has a body, so the
// list written at exit keeps it.
void GiveBody(EditorState& e) {
  const ObjectType& type = object_types.ObjectTypes.Read(e.editor_object_type);
  if (type.phys_type < 1) return;
  PlaceEntity(e);
  CreateEntityBody3(e.editor_entity, type.phys_type, type.phys_weight, type.phys_elast,
                    type.phys_frict);
  GivePlacedObjectBody(e.editor_entity);
  e.editor_edit_mode = 0;
}

// B: editing goes on with a copy of the edited object; the old one stays where it is.
void CopyEditedObject(EditorState& e) {
  const PlacedObject* placed = FindPlacedObject(e.editor_entity);
  if (!placed) return;
  const PlacedObject source = *placed;
  EditNewObject(source.object_type, source.position, source.rotation, source.scale);
}

void ChooseSteps(EditorState& e) {
  const EngineConfig& c = engine_config;
  if (key_held(kLeftShift) || key_held(kRightShift)) {
    e.editor_move_step = c.edit_move_speed_slow;
    e.editor_rotate_step = c.edit_rotate_speed_slow;
    e.editor_scale_step = c.edit_scale_speed_slow;
  } else {
    e.editor_move_step = c.edit_move_speed_normal;
    e.editor_rotate_step = c.edit_rotate_speed_normal;
    e.editor_scale_step = c.edit_scale_speed_normal;
  }
  if (key_held(kLeftCtrl) || key_held(kRightCtrl)) {
    const float fast = e.edit_fast_speed;
    e.editor_move_step = e.editor_rotate_step = e.editor_scale_step = fast;
  }
}

void MoveByKeys(EditorState& e) {
  Vec3& p = e.editor_position;
  const float step = e.editor_move_step;
  if (key_held(kLeft)) p[0] -= step;
  if (key_held(kRight)) p[0] += step;
  if (key_held(kUp)) p[2] -= step;
  if (key_held(kDown)) p[2] += step;
  if (key_held(kPageUp)) p[1] += step;
  if (key_held(kPageDown)) p[1] -= step;
}

// X, Y or Z held with "-" or "=": the angle or the size on that axis, by the mode.
void TurnOrScaleByKeys(EditorState& e) {
  const std::string& mode = e.editor_transform_mode;
  Vec3* values = nullptr;
  float step = 0.0f;
  if (mode == "rotate") {
    values = &e.editor_rotation;
    step = e.editor_rotate_step;
  } else if (mode == "scale") {
    values = &e.editor_scale;
    step = e.editor_scale_step;
  } else {
    return;
  }
  const int axis_keys[3] = {kKeyX, kKeyY, kKeyZ};
  for (int axis = 0; axis < 3; ++axis) {
    if (!key_held(axis_keys[axis])) continue;
    if (key_held(kKeyMinus)) (*values)[axis] -= step;
    if (key_held(kKeyEquals)) (*values)[axis] += step;
  }
}

// The entity and its placed record take the editor's values.
void ApplyEditorValues(const EditorState& e) {
  PlaceEntity(e);
  SetPlacedObjectTransform(e.editor_entity, e.editor_position, e.editor_rotation, e.editor_scale);
}

void UpdateEditing(EditorState& e) {
  if (key_released(kBackspace)) e.editor_edit_mode = 0;
  if (e.editor_entity < 1) return;
  if (key_released(kReturn)) GiveBody(e);
  if (key_released(kKeyB)) CopyEditedObject(e);
  if (key_released(kKeyC)) clipboard_set_text(EditorClipboardLine());
  ChooseSteps(e);
  if (key_released(kKeyR)) e.editor_transform_mode = "rotate";
  if (key_released(kKeyI)) e.editor_transform_mode = "scale";
  MoveByKeys(e);
  TurnOrScaleByKeys(e);
  ApplyEditorValues(e);
}

// V: a copy of the object under the pick ray. Only a placed object has the values to copy: the
// ray also meets actors, turrets and the menu's preview model.
void EditPickedObject() {
  const int64_t picked_entity = pick_rays.pick_entity;
  const PlacedObject* picked = FindPlacedObject(picked_entity);
  if (!picked) {
    WriteLog("Editor: entity " + std::to_string(picked_entity) + " is no placed object.");
    return;
  }
  const PlacedObject source = *picked;
  EditNewObject(source.object_type, source.position, source.rotation, source.scale);
}

}  // namespace

void EditNewObject(const std::string& type, const Vec3& position, const Vec3& rotation,
                   const Vec3& scale) {
  EditorState& e = editor;
  const int64_t entity = CreateObjectEntity(type, -1, 0);
  const Vec3 at = InDataUnits(position);
  const Vec3 size = InDataUnits(scale);
  const PlacedObject& placed =
      RegisterPlacedObject(type, entity, at[0], at[1], at[2], rotation[0], rotation[1], rotation[2],
                           size[0], size[1], size[2], 0);
  if (e.editor_edit_mode != 1) ForgetEditKeyReleases();
  e.editor_object_type = placed.object_type;
  e.editor_position = placed.position;
  e.editor_rotation = placed.rotation;
  e.editor_scale = placed.scale;
  e.editor_entity = entity;
  e.editor_edit_mode = 1;
}

bool EditorHoldsObject() { return editor.editor_edit_mode == 1 && editor.editor_entity >= 1; }

std::string EditorClipboardLine() {
  const EditorState& e = editor;
  return SceneObjectLine(e.editor_object_type, e.editor_position, e.editor_rotation, e.editor_scale,
                         3, 1, 2, 1);
}

void UpdateEditorKeys() {
  if (enhancement_screen.enchant_menu_state != kEnchantClosed || pause_menu.pause_menu_open != 0)
    return;
  EditorState& e = editor;
  if (e.editor_edit_mode == 1) UpdateEditing(e);
  // The key is taken every frame, so a release while editing was switched off does not wait.
  if (key_released(kKeyV) && engine_config.edit_edit_able == 1 && pick_rays.pick_entity >= 1)
    EditPickedObject();
  if (e.editor_active == 1) UpdateEditorMenuKeys();
}

void EndEditingForNewScene() {
  EditorState& e = editor;
  e.editor_edit_mode = 0;
  e.editor_entity = 0;
  // The teardown freed the preview with every other entity; the next scene's menu makes a new one.
  e.editor_preview_entity = 0;
  e.editor_preview_type.clear();
}
