#include "world/pending_world.h"

// Until the destruction of active objects lands no piece group bursts.

void SpawnDebrisPieces(const std::string&, float, float, float, float) {}
