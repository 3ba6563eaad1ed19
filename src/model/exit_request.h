// The request to end the frame loop or to bring the dead hero back; the frame loop takes it at the
// end of the pass.
#pragma once

#include <cstdint>

// The values of exit_flag.
inline constexpr int64_t kExitNone = 0;         // the loop runs on
inline constexpr int64_t kExitLeave = 1;        // leave at the end of this pass
inline constexpr int64_t kExitRespawn = 2;      // the hero is dead: respawn
inline constexpr int64_t kExitReleaseWait = 3;  // wait for the left button to be let go

struct ExitRequestState {
  int64_t exit_flag = kExitNone;  // one of the kExit values
};
// Owner: ui/exit_request
inline ExitRequestState exit_request;
