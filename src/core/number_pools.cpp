/*
 * Hands out engine object numbers so that the running counters of one kind never meet each other
 * or the fixed numbers. Layout describes each kind once, built from the start values in kStart
 * rather than the live counters. A row with no counter lists fixed ranges; every other row lists
 * one counter's home ranges. NextOwnNumber walks up from a start value past fixed ranges to the
 * counter's next home number, and at kOverflowBase or above it moves on to the counter's turn
 * among the rotating blocks. TakeNumber stores that result in number_pools, IsPoolNumber tests a
 * number against the same walk, and TakeWrappingNumber serves the wrapping pools on its own.
 */
#include "core/number_pools.h"

#include <algorithm>
#include <limits>

// The live counters. TakeNumber raises them, and the layouts never read them.
NumberPools number_pools;

namespace {

// The start values name the fixed numbers and the wrapping pools.
const NumberPools kStart;

// One line of a kind's layout: the ranges of one running counter, or (counter nullptr) numbers
// that no running counter hands out.
struct PoolLayout {
  // A pointer to a NumberPools member; nullptr marks the row of fixed ranges.
  PoolCounter counter;
  // Inclusive first ... last pairs. Home ranges of every shown layout end at kTop or below.
  std::vector<NumberRange> ranges;
};
using KindLayout = std::vector<PoolLayout>;

// 99999, so a home range that ends here reaches up to where the overflow blocks begin.
constexpr int64_t kTop = kOverflowBase - 1;

// The instance, shot and ring pools: one number each for an entity, a mesh, a material and a
// texture.
const NumberRange kSharedPools = {kStart.instance_material_first, kStart.ring_number_last};
// The muzzle-flash planes of every weapon slot share this texture.
constexpr int64_t kFlashTexture = 9000;
// A fixed image number that image_number steps over.
constexpr int64_t kScreenshotImage = 1000;

// Each table is built on first use as a function-local static. The order of the counter rows sets
// the order of the overflow blocks.
const KindLayout& Layout(NumberKind kind) {
  const NumberPools& s = kStart;
  // Fixed 0 ... 1 (clip and main camera), camera_number 2 ... 19, actor cameras 20 ... 99999.
  static const KindLayout cameras = {
      {nullptr, {{s.clip_camera_number, s.main_camera_number}}},
      {&NumberPools::camera_number, {{s.camera_number, s.actor_camera_number - 1}}},
      {&NumberPools::actor_camera_number, {{s.actor_camera_number, kTop}}},
  };
  // billboard_group_next owns 10 ... 99999 apart from the fixed 200 ... 300 and 8000 ... 9999.
  static const KindLayout billboard_groups = {
      {nullptr,
       {{s.label_billboard_first, s.label_billboard_last},
        {s.actor_billboard_first, s.actor_billboard_last}}},
      {&NumberPools::billboard_group_next, {{s.billboard_group_first, kTop}}},
  };
  // Home 1 ... 7999 overlaps the fixed 2500 ... 4000, and the fixed rows are tested first, so an
  // entity counter at 2499 gets 4001 next.
  static const KindLayout entities = {
      {nullptr, {kSharedPools}},
      {&NumberPools::entity_number, {{1, s.hero_model_entity_number - 1}}},
      {&NumberPools::hero_model_entity_number, {{s.hero_model_entity_number, kTop}}},
  };
  // With three counters, overflow block 0 (100000 ... 199999) goes to material_number, block 1 to
  // interface materials, block 2 to actor materials, and block 3 to material_number again.
  static const KindLayout materials = {
      {nullptr, {kSharedPools}},
      {&NumberPools::material_number,
       {{1, s.interface_material_number - 1},
        {kSharedPools.last + 1, s.actor_material_number - 1}}},
      {&NumberPools::interface_material_number,
       {{s.interface_material_number, kSharedPools.first - 1}}},
      {&NumberPools::actor_material_number, {{s.actor_material_number, kTop}}},
  };
  // Textures have two counters, so the overflow blocks alternate. texture_number steps from 8999
  // over the fixed 9000 to 9001.
  static const KindLayout textures = {
      {nullptr, {kSharedPools, {kFlashTexture, kFlashTexture}}},
      {&NumberPools::texture_number,
       {{1, s.interface_texture_number - 1}, {kSharedPools.last + 1, kTop}}},
      {&NumberPools::interface_texture_number,
       {{s.interface_texture_number, kSharedPools.first - 1}}},
  };
  static const KindLayout meshes = {
      {nullptr, {kSharedPools}},
      {&NumberPools::mesh_number, {{1, s.hero_model_mesh_number - 1}}},
      {&NumberPools::hero_model_mesh_number, {{s.hero_model_mesh_number, kTop}}},
  };
  // light_number starts at 0 and owns 0 ... 7999 apart from the fixed 3999 and 5000 ... 6000.
  static const KindLayout lights = {
      {nullptr,
       {{s.teleport_light_number, s.teleport_light_number},
        {s.temp_light_number_first, s.temp_light_number_last}}},
      {&NumberPools::light_number, {{0, s.actor_light_number - 1}}},
      {&NumberPools::actor_light_number, {{s.actor_light_number, kTop}}},
  };
  // sprite_number owns 100 ... 99999, so a counter at 399 hands out 451 after skipping 400 ...
  // 450.
  static const KindLayout sprites = {
      {nullptr, {{s.dialog_text_sprite, s.trade_total_sprite}}},
      {&NumberPools::sprite_number, {{s.sprite_number, kTop}}},
  };
  static const KindLayout images = {
      {nullptr,
       {{s.message_base_image, s.message_base_image}, {kScreenshotImage, kScreenshotImage}}},
      {&NumberPools::image_number, {{s.image_number, kTop}}},
  };
  // kImage breaks out of the switch, and so does any value outside the enum; both get the images
  // layout.
  switch (kind) {
    case NumberKind::kCamera:
      return cameras;
    case NumberKind::kBillboardGroup:
      return billboard_groups;
    case NumberKind::kEntity:
      return entities;
    case NumberKind::kMaterial:
      return materials;
    case NumberKind::kTexture:
      return textures;
    case NumberKind::kMesh:
      return meshes;
    case NumberKind::kLight:
      return lights;
    case NumberKind::kSprite:
      return sprites;
    case NumberKind::kImage:
      break;
  }
  return images;
}

// Returns the first range that holds n, with both ends included, or nullptr when none does.
const NumberRange* Holding(const std::vector<NumberRange>& ranges, int64_t n) {
  for (const NumberRange& range : ranges)
    if (n >= range.first && n <= range.last) return &range;
  return nullptr;
}

// The counter's place among the kind's running counters, and how many there are.
void Turn(const KindLayout& layout, PoolCounter counter, int64_t& index, int64_t& count) {
  // index stays -1 when the counter has no row. Only counter rows are counted, so the fixed row
  // shifts no positions; for materials the indexes are 0, 1 and 2, and count is 3.
  index = -1;
  count = 0;
  for (const PoolLayout& pool : layout) {
    if (!pool.counter) continue;
    if (pool.counter == counter) index = count;
    ++count;
  }
}

// The smallest number from n on that the layout gives the counter.
int64_t NextOwnNumber(NumberKind kind, PoolCounter counter, int64_t n) {
  const KindLayout& layout = Layout(kind);
  int64_t index = 0, count = 0;
  Turn(layout, counter, index, count);
  if (index < 0) return n;  // not a counter of this kind: it takes numbers as they come
  // Takes the last row with this counter; each shown layout has just one.
  const PoolLayout* own = nullptr;
  for (const PoolLayout& pool : layout)
    if (pool.counter == counter) own = &pool;
  // A negative start is walked as 0.
  n = std::max<int64_t>(n, 0);
  // Each pass either jumps past a fixed range, returns a home number, or jumps to the next home
  // range start or to kOverflowBase. Fixed ranges win where they overlap home ranges.
  while (n < kOverflowBase) {
    bool fixed = false;
    for (const PoolLayout& pool : layout) {
      if (pool.counter) continue;
      if (const NumberRange* range = Holding(pool.ranges, n)) {
        n = range->last + 1;
        fixed = true;
      }
    }
    // A jump may land inside another fixed range, so every test is run again.
    if (fixed) continue;
    if (Holding(own->ranges, n)) return n;
    // When no home range starts above n, n goes straight to kOverflowBase.
    int64_t next = kOverflowBase;
    for (const NumberRange& range : own->ranges)
      if (range.first > n) next = std::min(next, range.first);
    n = next;
  }
  // The index of the overflow block that holds n, counting from 0.
  const int64_t block = (n - kOverflowBase) / kOverflowBlock;
  // The number of blocks forward to this counter's next block. The double modulo keeps a negative
  // difference in 0 ... count-1. For material_number (index 0) at 300000 the block is 2, (0 - 2) %
  // 3 = -2, and (-2 + 3) % 3 = 1, so the result is 400000.
  const int64_t shift = ((index - block % count) % count + count) % count;
  // n is already in this counter's own block.
  if (shift == 0) return n;
  // At the very end of the number line there is no further block to go to.
  if (block > std::numeric_limits<int64_t>::max() / kOverflowBlock - shift - 2) return n;
  // The first number of the target block.
  return kOverflowBase + (block + shift) * kOverflowBlock;
}

// Sprites and images have no scene counter, so IsSceneNumber is false for every number of theirs.
PoolCounter SceneCounter(NumberKind kind) {
  switch (kind) {
    case NumberKind::kCamera:
      return &NumberPools::camera_number;
    case NumberKind::kBillboardGroup:
      return &NumberPools::billboard_group_next;
    case NumberKind::kEntity:
      return &NumberPools::entity_number;
    case NumberKind::kMaterial:
      return &NumberPools::material_number;
    case NumberKind::kTexture:
      return &NumberPools::texture_number;
    case NumberKind::kMesh:
      return &NumberPools::mesh_number;
    case NumberKind::kLight:
      return &NumberPools::light_number;
    case NumberKind::kSprite:
    case NumberKind::kImage:
      break;
  }
  return nullptr;
}

}  // namespace

// The counter is raised before use, so a counter at 100 hands out 101 or the next own number after
// it. A counter with no row in the kind's layout simply gets value + 1.
int64_t TakeNumber(NumberKind kind, PoolCounter counter) {
  int64_t& value = number_pools.*counter;
  return value = NextOwnNumber(kind, counter, value + 1);
}

bool IsPoolNumber(NumberKind kind, PoolCounter counter, int64_t n) {
  // A number belongs to the counter exactly when the walk starting from it stays put. For
  // material_number, 2500 walks to 4001 and is not its own. A counter with no row in the layout
  // owns every n of 0 or more.
  return n >= 0 && NextOwnNumber(kind, counter, n) == n;
}

bool IsSceneNumber(NumberKind kind, int64_t n) {
  PoolCounter counter = SceneCounter(kind);
  return counter && IsPoolNumber(kind, counter, n);
}

int64_t TakeWrappingNumber(int64_t& next, int64_t first, int64_t last, bool (*alive)(int64_t)) {
  // Any n + 1 outside (first, last] gives first + 1, so a next that lies below first restarts the
  // pool too. With 5000 ... 6000 and next 6000, the step gives 5001.
  auto step = [&](int64_t n) { return n + 1 > last || n + 1 <= first ? first + 1 : n + 1; };
  // An empty or inverted pool always gives last, and stores it.
  if (last <= first) return next = last;
  // The number after next, the longest-held one, kept for the case where every number is alive.
  int64_t oldest = step(next);
  int64_t n = next;
  // last - first tries, so each number of the pool is tested once.
  for (int64_t tries = last - first; tries > 0; --tries) {
    n = step(n);
    // With no alive test the first step is taken.
    if (!alive || !alive(n)) return next = n;
  }
  return next = oldest;
}

// Each wrapper fixes a kind and a counter that has a row in that kind's layout; the actor entity
// and mesh wrappers use the hero_model counters.
int64_t TakeSpriteNumber() { return TakeNumber(NumberKind::kSprite, &NumberPools::sprite_number); }
int64_t TakeImageNumber() { return TakeNumber(NumberKind::kImage, &NumberPools::image_number); }
int64_t TakeBillboardGroupNumber() {
  return TakeNumber(NumberKind::kBillboardGroup, &NumberPools::billboard_group_next);
}
int64_t TakeCameraNumber() { return TakeNumber(NumberKind::kCamera, &NumberPools::camera_number); }
int64_t TakeEntityNumber() { return TakeNumber(NumberKind::kEntity, &NumberPools::entity_number); }
int64_t TakeMaterialNumber() {
  return TakeNumber(NumberKind::kMaterial, &NumberPools::material_number);
}
int64_t TakeLightNumber() { return TakeNumber(NumberKind::kLight, &NumberPools::light_number); }
int64_t TakeSceneTextureNumber() {
  return TakeNumber(NumberKind::kTexture, &NumberPools::texture_number);
}
int64_t TakeSceneMeshNumber() { return TakeNumber(NumberKind::kMesh, &NumberPools::mesh_number); }
int64_t TakeInterfaceMaterialNumber() {
  return TakeNumber(NumberKind::kMaterial, &NumberPools::interface_material_number);
}
int64_t TakeInterfaceTextureNumber() {
  return TakeNumber(NumberKind::kTexture, &NumberPools::interface_texture_number);
}
int64_t TakeActorEntityNumber() {
  return TakeNumber(NumberKind::kEntity, &NumberPools::hero_model_entity_number);
}
int64_t TakeActorMaterialNumber() {
  return TakeNumber(NumberKind::kMaterial, &NumberPools::actor_material_number);
}
int64_t TakeActorMeshNumber() {
  return TakeNumber(NumberKind::kMesh, &NumberPools::hero_model_mesh_number);
}
int64_t TakeActorLightNumber() {
  return TakeNumber(NumberKind::kLight, &NumberPools::actor_light_number);
}
int64_t TakeActorCameraNumber() {
  return TakeNumber(NumberKind::kCamera, &NumberPools::actor_camera_number);
}
