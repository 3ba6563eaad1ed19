// The in-game object editor's keys: a copy of the picked object (V) or an object placed from the
// object menu is moved (arrows, Page Up, Page Down), turned and scaled (R or I, then X, Y or Z with
// "-" and "="), copied (B), given its body (Return), put on the clipboard as an object line (C)
// and let go (Backspace). Every object it makes is a placed object, so the object list written at
// exit holds it.
#pragma once

#include <cstdint>
#include <string>

#include "core/vec3.h"
#include "model/editor.h"

// The editor's keys of the frame, in world control, while the enhancement screen and the pause
// menu are closed.
void UpdateEditorKeys();

// Makes a new entity of the type, registers it as a placed object without a body (position and
// scale in world units) and edits it from now on.
void EditNewObject(const std::string& type, const Vec3& position, const Vec3& rotation,
                   const Vec3& scale);

// 1 while an edited object is held: B copies it then, and does not switch the physics debug.
bool EditorHoldsObject();

// The edited object as a scene object line: 3 decimals for the position, 1 for the angles, 2 for
// the scale, and the body flag 1.
std::string EditorClipboardLine();

// A new scene frees every entity and hands their numbers out again: what the editor held of the
// old scene is let go.
void EndEditingForNewScene();
