// What the engine refuses of a script's entries by what they hold, beside the faults of their
// text (script_reader.h): particle systems with a value no emitter can run (particle_values.h),
// materials whose animated textures hold more frames than any animation needs, compositors whose
// textures no screen can hold. Both backends read the same entries, so both refuse alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/script_reader.h"

namespace kengine {

// Frames of one animated texture ("anim_texture"): each is a texture the engine loads.
constexpr int64_t kMaxAnimationFrames = 256;
// A compositor texture's largest size: as a part of the screen's ("target_width_scaled"), and in
// pixels a side.
constexpr double kMaxCompositorScale = 4;
constexpr int64_t kMaxCompositorSide = 8192;

// Sets the fault of every entry the engine refuses for what it holds (an entry refused for its
// text keeps that fault).
void CheckScriptEntries(std::vector<ScriptEntry>& entries);

// The log line of a refused entry of a script file: "particle system fire_small refused: its
// emitter Pont is unknown (demo.particle line 4)".
std::string RefusalLine(const ScriptEntry& entry, const std::string& file);

}  // namespace kengine
