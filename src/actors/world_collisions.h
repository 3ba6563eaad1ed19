// The world collisions of each frame: the touching pairs the physics reports, gathered into the
// pair list and the contact map that other steps query, the collision sounds of placed objects,
// the racing flyer's crashes, and live grenades set off by their first contact.
#pragma once

// Once a frame, after a start delay of collide_check_start_delay_cnt frames.
void UpdateCollisions();
// The teardown's part: the pairs, contacts and live grenades of the old scene are dropped.
void ClearCollisions();
