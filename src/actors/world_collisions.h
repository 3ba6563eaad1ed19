// The world collisions of each frame: the touching pairs the physics reports, gathered into the
// pair list and the contact map that other steps query, the collision sounds of placed objects,
// the racing flyer's crashes, and live grenades set off by their first contact.
#pragma once

#include <cstdint>
#include <string>

// Once a frame, after a start delay of collide_check_start_delay_cnt frames.
void UpdateCollisions();
// A thrown grenade, the active object of that key on the entity, goes off at its first contact
// unless only its own fuse may set it off (timer_only 1).
void WatchLiveGrenade(const std::string& active_object, int64_t entity, int8_t timer_only);
// The teardown's part: the pairs, contacts and live grenades of the old scene are dropped.
void ClearCollisions();
