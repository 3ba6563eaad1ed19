// Where the hero stands and which way it faces, as the sounds and labels placed in the world hear
// and see it: the hero's record in the actors map.
#pragma once

struct HeroPlacement {
  float x, y, z;  // world units
  float rot_y;    // heading, degrees
};

// The origin with heading 0 while there is no hero. The actors map's current element is left
// where it was: callers may be walking the actors when they play a sound.
HeroPlacement GetHeroPlacement();
