#include "core/number_pools.h"

NumberPools number_pools;

namespace {

// The running counters of the interface and the actor models start at these values.
const NumberPools kStartPools;

// The interface counter starts at 2000, so its first texture is 2001.
constexpr int64_t kInterfaceTextureFirst = 2001;
constexpr NumberRange kActorModelRegion = {8000, 99999};

const NumberRange* HoldingRange(int64_t n, const std::vector<NumberRange>& held) {
  for (const NumberRange& range : held)
    if (n >= range.first && n <= range.last) return &range;
  return nullptr;
}

// The instance, shot and ring pools: one number each for an entity, a mesh, a material and a
// texture.
NumberRange SharedPools() {
  return {number_pools.instance_material_first, number_pools.ring_number_last};
}

}  // namespace

int64_t TakeRunningNumber(int64_t& counter, const std::vector<NumberRange>& held) {
  int64_t n = counter + 1;
  while (const NumberRange* range = HoldingRange(n, held)) n = range->last + 1;
  return counter = n;
}

bool IsHeldNumber(int64_t n, const std::vector<NumberRange>& held) {
  return HoldingRange(n, held) != nullptr;
}

int64_t TakeWrappingNumber(int64_t& next, int64_t first, int64_t last, bool (*alive)(int64_t)) {
  auto step = [&](int64_t n) { return n + 1 > last || n + 1 <= first ? first + 1 : n + 1; };
  if (last <= first) return next = last;
  int64_t oldest = step(next);
  int64_t n = next;
  for (int64_t tries = last - first; tries > 0; --tries) {
    n = step(n);
    if (!alive || !alive(n)) return next = n;
  }
  return next = oldest;
}

int64_t TakeSpriteNumber() {
  return TakeRunningNumber(number_pools.sprite_number,
                           {{number_pools.dialog_text_sprite, number_pools.trade_total_sprite}});
}

int64_t TakeImageNumber() {
  constexpr int64_t kScreenshotImage = 1000;
  return TakeRunningNumber(number_pools.image_number, {{kScreenshotImage, kScreenshotImage}});
}

int64_t TakeBillboardGroupNumber() {
  return TakeRunningNumber(
      number_pools.billboard_group_next,
      {{number_pools.label_billboard_first, number_pools.label_billboard_last},
       {number_pools.actor_billboard_first, number_pools.actor_billboard_last}});
}

std::vector<NumberRange> HeldEntityNumbers() {
  const NumberPools& p = number_pools;
  return {SharedPools(), {kStartPools.hero_model_entity_number, p.hero_model_entity_number}};
}

std::vector<NumberRange> HeldMaterialNumbers() {
  const NumberPools& p = number_pools;
  return {{kStartPools.interface_material_number, p.interface_material_number},
          SharedPools(),
          {kStartPools.actor_material_number, p.actor_material_number}};
}

std::vector<NumberRange> HeldLightNumbers() {
  const NumberPools& p = number_pools;
  return {{p.teleport_light_number, p.teleport_light_number},
          {p.temp_light_number_first, p.temp_light_number_last},
          {kStartPools.actor_light_number, p.actor_light_number}};
}

std::vector<NumberRange> HeldTextureNumbers() {
  return {{kInterfaceTextureFirst, number_pools.interface_texture_number},
          SharedPools(),
          kActorModelRegion};
}

std::vector<NumberRange> HeldMeshNumbers() { return {SharedPools(), kActorModelRegion}; }

int64_t TakeEntityNumber() {
  return TakeRunningNumber(number_pools.entity_number, HeldEntityNumbers());
}

int64_t TakeMaterialNumber() {
  return TakeRunningNumber(number_pools.material_number, HeldMaterialNumbers());
}

int64_t TakeLightNumber() {
  return TakeRunningNumber(number_pools.light_number, HeldLightNumbers());
}

int64_t TakeSceneTextureNumber() {
  return TakeRunningNumber(number_pools.texture_number, HeldTextureNumbers());
}

int64_t TakeSceneMeshNumber() {
  return TakeRunningNumber(number_pools.mesh_number, HeldMeshNumbers());
}
