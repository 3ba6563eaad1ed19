// The engine numbers of actor models, weapon visuals, actor lights, actor cameras and the actors'
// health bars and name plates: running counters that are never reset during a run (the scene
// teardown leaves their numbers alone) and a pool of billboard groups that the actors free.
#pragma once

#include <cstdint>

#include "core/number_pools.h"  // TakeActorMeshNumber ... TakeActorCameraNumber
// A billboard group number of the actors' pool whose group is gone, so a bar of a living actor is
// never replaced; when every number is alive, the oldest.
int64_t TakeActorBillboardNumber();
