// Camera clips as they play: a scripted flight of the clip camera along the path points of a
// camera clip, after which the hero is put back where it stood.
#pragma once

#include <string>

#include "model/clip_playback.h"

// Starts the camera clip of that name from its first path point; a name CameraClips does not
// hold, or a clip without points, starts nothing.
void StartCameraClip(const std::string& clip_name);
