// The editor's object menu: every object type by name, 39 to a page, drawn into its own sprite.
// The name under the mouse shows as a turning preview model in front of the hero; a click places
// an object of that type at the hero and starts editing it.
#pragma once

#include <cstdint>

#include "model/editor.h"

// Fills the menu with the name of every object type, sorted without regard to case, and shows its
// first page; at the first game start, once the definition files are read.
void FillEditorTypeList();

// Draws the names of the shown page into the menu sprite at (x, y), one every 16 pixels, over the
// menu's background and frame.
void DrawObjectTypeBrowser(int64_t x, int64_t y, int64_t colour);

// Tab opens the menu on the page it showed last, or closes it and frees the preview model.
void OpenEditorMenu();
void CloseEditorMenu();

// The menu's part of the editor keys: pages, the preview of the name under the mouse, the click.
void UpdateEditorMenuKeys();

// The menu layer: the menu, the highlight of the row under the mouse and the pointer.
void DrawEditorObjectMenu();

// The row of the menu at a mouse height, counted from the top of the menu.
int64_t EditorMenuRow(float mouse_y);
// The scale that shows a preview model of that size (its largest extent) at about one size.
float EditorPreviewScale(float size);
