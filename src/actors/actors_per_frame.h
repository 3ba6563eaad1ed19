// The per-frame step of all actors: the hero's movement of the frame is damped, bounded, hovered,
// shaken, held and applied, the carried object follows, every other living actor hunts or
// patrols, the town footsteps play, and the turrets take their turn.
#pragma once

void UpdateActors();

// The ground probes kept from the last frame, for the hero's hover and the walking townspeople.
// Made once when the game starts.
void CreateGroundRays();
