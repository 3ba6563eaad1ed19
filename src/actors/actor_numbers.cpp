#include "actors/actor_numbers.h"

#include "core/number_pools.h"
#include "platform/engine.h"

namespace {

bool IsLiveGroup(int64_t group) { return IsBillboardGroup(group) != 0; }

}  // namespace

int64_t TakeActorMeshNumber() { return ++number_pools.hero_model_mesh_number; }
int64_t TakeActorEntityNumber() { return ++number_pools.hero_model_entity_number; }
int64_t TakeActorMaterialNumber() { return ++number_pools.actor_material_number; }
int64_t TakeActorLightNumber() { return ++number_pools.actor_light_number; }
int64_t TakeActorCameraNumber() { return ++number_pools.actor_camera_number; }

int64_t TakeActorBillboardNumber() {
  NumberPools& p = number_pools;
  return TakeWrappingNumber(p.actor_billboard_next, p.actor_billboard_first, p.actor_billboard_last,
                            IsLiveGroup);
}
