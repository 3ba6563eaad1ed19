// Billboard effects: a camera-facing quad of a billboard type with its material or frame materials,
// its engine billboard group and an optional light, kept by name so that the frame can fade, flip,
// move and switch it and object actions can show and hide it.
#pragma once

#include <cstdint>
#include <string>

#include "model/billboard_effects.h"

// Makes the effect `name` of the billboard type at x, y, z in data units for the owner (a scene
// object's entity, or 0). A name made again replaces the old effect. A billboard type that is not
// configured is logged and makes nothing.
void CreateSfxBillboard(const std::string& name, const std::string& billboard_type, float x,
                        float y, float z, int64_t owner);
// An object action shows (1) or hides (0) every effect the owner entity has; each starts its
// billboard type's working time again.
void SwitchObjectBillboards(int64_t owner, int64_t shown);
// The scene teardown's part, once the groups are freed: the effects go.
void ClearBillboardEffects();
