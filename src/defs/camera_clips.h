// The reader of the camera clips, data\clip_types.dat.
#pragma once

#include "model/defs/camera_clips.h"

inline constexpr const char* kCameraClipsFile = "data\\clip_types.dat";
// Taken when the file gives no rate above 0.
inline constexpr float kFallbackFrameSprHeightRate = 8.0f;

void LoadCameraClips();
