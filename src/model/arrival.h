// The arrival of a teleport or a respawn: the white flash that grows over the screen with the
// teleport light's range, and the kind of arrival that follows when the flash is full.
#pragma once

#include <cstdint>

// The values of teleport_state.
inline constexpr int64_t kTeleportNone = 0;
inline constexpr int64_t kTeleportUnderWay = 1;  // the world-control gate is closed
inline constexpr int64_t kTeleportArriving = 2;  // within the arrival step

// The values of arrival_kind.
inline constexpr int64_t kArrivalNone = -1;
inline constexpr int64_t kArrivalWithinScene = 0;  // to the teleport target of this scene
inline constexpr int64_t kArrivalIntoScene = 1;    // the game starts again in scene_name
inline constexpr int64_t kArrivalRespawn = 2;      // the dead hero comes back

struct ArrivalState {
  int64_t teleport_state = kTeleportNone;
  float teleport_flash_alpha = 0.0f;
  float teleport_flash_step = 3.0f;  // growth per frame
  int64_t teleport_light_range = 0;
  int64_t arrival_kind = kArrivalNone;
};
// Owner: game/arrival
inline ArrivalState arrival;
