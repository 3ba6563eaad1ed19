// World labels: short texts (damage numbers) rendered once into a small texture and shown on a
// billboard in the scene; every frame a label rises, fades and is resized by its distance to the
// hero so that it keeps about the same size on the screen.
#pragma once

#include <cstdint>
#include <string>

#include "model/world_labels.h"

constexpr int64_t kLabelFont = 2;  // loaded with the interface assets

// Creates the texture, material and billboard of a new label and appends it. Both pools skip the
// numbers of labels still alive; when every billboard group of the pool is held by a living label
// the new label is not made.
void CreateWorldLabel(float x, float y, float z, const std::string& text, int64_t colour);
// The per-frame step of all labels: rise, fade, removal below alpha 2, scale by distance.
void UpdateWorldLabels();
// Whether a living label holds the instance number: other takers from the instance pool skip it.
bool IsWorldLabelMaterial(int64_t material);
