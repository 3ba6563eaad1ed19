// The per-frame step of all actors: the hero's movement of the frame is damped, bounded, hovered,
// shaken, held and applied, the carried object follows, every other living actor hunts or
// patrols, the town footsteps play, and the turrets take their turn.
#pragma once

void UpdateActors();

// The ground probes kept from the last frame, for the hero's hover and the walking townspeople.
// Made once when the game starts.
void CreateGroundRays();

// An explosion beside the hero starts the camera quake, replacing one that runs: the frames it
// lasts and its amplitude. The actor update shakes the hero by it while the frames run.
void StartCameraQuake(float frames, float strength);
