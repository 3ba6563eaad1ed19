#include "frame/game_state.h"

#include "core/data_file.h"
#include "core/fatal_error.h"
#include "core/log.h"
#include "platform/system.h"

void ResetGameState() {
  log_state = LogState{};
  data_file = DataFileState{};
  ClearSourcePosition();
  rand_seed(kDefaultRandomSeed);
}
