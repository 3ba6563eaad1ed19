// Camera clips as they play: a scripted flight of the clip camera along the path points of a
// camera clip, after which the hero is put back where it stood; the scene's start clip plays after
// its delay.
#pragma once

#include <cstdint>
#include <string>

#include "model/clip_playback.h"

// Starts the camera clip of that name from its first path point; a name CameraClips does not
// hold, or a clip without points, starts nothing.
void StartCameraClip(const std::string& clip_name);
// One frame of the playing clip, in place of the actor update: the camera flies to the current
// point, turns to its angles, holds there and moves on; after the last point the clip ends. The
// clip stays the current element of CameraClips and the point flown to the current element of its
// path points, for the letterbox to read.
void UpdateCameraClip();
// Ends the playing clip: the clip camera goes and the hero is put back where it stood for the
// next three frames.
void EndCameraClip();
// The scene's start clip: it plays once the delay in frames has run out.
void ScheduleStartClip(const std::string& clip_name, int64_t delay);
// A new scene: a start clip still waiting does not play.
void CancelStartClip();
// Once a frame: the start clip's delay counts down, and the clip starts when it runs out.
void UpdateStartClip();
