// The camera quake: an explosion beside the hero shakes the hero's view for a number of frames,
// with an amplitude that falls each frame.
#pragma once

// Starts the quake, replacing one that runs: the frames it lasts and its amplitude.
void StartCameraQuake(float frames, float strength);

// Once a frame in the actor update: this frame's offsets, which the hero moves by while the frames
// run, and the amplitude's fall. A divisor of 0 leaves the amplitude as it is.
void ShakeCameraQuake();
