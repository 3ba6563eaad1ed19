// The engine-number pools: every counter and range that engine objects (cameras, billboard groups,
// materials, textures, meshes, entities, lights, emitters, nodes, effects, sprites, images and
// sounds) take their numbers from, and the one rule by which a pool hands them out.
#pragma once

#include <cstdint>
#include <vector>

// A running counter hands out counter + 1 (it is raised before use), so "from 100" gives 101 first.
// A wrapping pool hands out first + 1 ... last and then starts again after first.
struct NumberPools {
  // Cameras.
  int64_t clip_camera_number = 0;  // camera flights and the battle shot camera
  int64_t main_camera_number = 1;  // the hero camera
  int64_t camera_number = 2;       // scene cameras; the scene teardown starts them again at 2
  int64_t actor_camera_number = 20;
  // Billboard groups.
  int64_t billboard_group_first = 10;
  int64_t billboard_group_next = 10;
  int64_t label_billboard_first = 200;
  int64_t label_billboard_next = 200;
  int64_t label_billboard_last = 300;
  // Health bars and name plates of actors: a pool of their own (8001 ... 9999), freed with the
  // actor, so the scene's groups and the world labels never meet them.
  int64_t actor_billboard_first = 8000;
  int64_t actor_billboard_next = 8000;
  int64_t actor_billboard_last = 9999;
  // Materials and textures.
  int64_t interface_material_number = 2000;
  int64_t interface_texture_number = 2000;
  int64_t instance_material_first = 2500;
  int64_t instance_material_next = 2500;
  // 2999, not 3000: material 3000 is the carried object's highlight and must not be handed out.
  int64_t instance_material_last = 2999;
  int64_t carry_material = 3000;
  int64_t pick_highlight_material = 3001;
  // Shots and rings: entity, mesh, material and texture share one number.
  int64_t shot_number_first = 3001;
  int64_t shot_number_next = 3001;
  int64_t shot_number_last = 3500;
  int64_t ring_number_first = 3501;
  int64_t ring_number_next = 3501;
  int64_t ring_number_last = 4000;
  // Lights.
  int64_t teleport_light_number = 3999;
  int64_t temp_light_number_first = 5000;
  int64_t temp_light_number_next = 5000;
  int64_t temp_light_number_last = 6000;
  // Actor and weapon models.
  int64_t hero_model_entity_number = 8000;
  int64_t actor_material_number = 8000;
  int64_t hero_model_mesh_number = 8000;
  int64_t actor_light_number = 8000;
  // Scene objects: running counters that the scene teardown frees up to and starts again.
  int64_t entity_number = 1;
  int64_t material_number = 1;
  int64_t light_number = 0;
  // Particle emitters of the scene: 1 ... 4000, then 1 again.
  int64_t scene_emitter_number = 0;
  int64_t scene_emitter_last = 4000;
  // Scene nodes and camera effects.
  int64_t node_number = 0;
  int64_t effect_number = 0;
  // Sprites: running, with the fixed town-window sprites.
  int64_t sprite_number = 100;
  int64_t dialog_text_sprite = 400;
  int64_t npc_info_sprite = 401;
  int64_t diary_list_sprite = 402;
  int64_t diary_text_sprite = 403;
  int64_t item_list_sprite = 404;  // first of the item-list slot pictures, up to 449
  int64_t trade_total_sprite = 450;
  // Images and sounds.
  int64_t image_number = 50;
  int64_t message_base_image = 10;
  int64_t sound_number = 0;
  // Scene textures and meshes: shared by the resource caches and every other maker of scene
  // textures and meshes; the scene teardown frees 1 ... counter and starts them again at 1.
  int64_t texture_number = 0;
  int64_t mesh_number = 0;
};
extern NumberPools number_pools;

struct NumberRange {
  int64_t first, last;
};

// --- the one rule of the running counters ---
// Each kind of engine object has one number line, laid out once (number_pools.cpp):
// - fixed numbers and wrapping pools, which no running counter hands out;
// - for each running counter of the kind, its home ranges below kOverflowBase;
// - from kOverflowBase on, blocks of kOverflowBlock numbers that go to the kind's running
//   counters in turn (the first block to the first counter of the layout, and so on).
// A counter hands out the smallest number above it that is its own, so two counters of a kind
// never meet however far either grows, and the scene teardown frees only the scene counter's own
// numbers. A new running counter joins by one line in its kind's layout.
inline constexpr int64_t kOverflowBase = 100000;
inline constexpr int64_t kOverflowBlock = 100000;

enum class NumberKind {
  kCamera,
  kBillboardGroup,
  kEntity,
  kMaterial,
  kTexture,
  kMesh,
  kLight,
  kSprite,
  kImage,
};
using PoolCounter = int64_t NumberPools::*;

// Raises the counter to the next number the layout gives it and returns that number.
int64_t TakeNumber(NumberKind kind, PoolCounter counter);
// Whether the layout gives n to the counter.
bool IsPoolNumber(NumberKind kind, PoolCounter counter, int64_t n);
// Whether n is one of the scene's own counter of the kind (entity_number, material_number,
// light_number, texture_number, mesh_number, camera_number, billboard_group_next): the teardown
// frees only these.
bool IsSceneNumber(NumberKind kind, int64_t n);

// The next number of a wrapping pool (first + 1 ... last). A number whose object is still alive
// (alive(n) is true) is skipped while a free one exists; when all are alive the oldest is reused.
int64_t TakeWrappingNumber(int64_t& next, int64_t first, int64_t last,
                           bool (*alive)(int64_t) = nullptr);

// The running counters by their owners.
int64_t TakeSpriteNumber();          // skips the town-window sprites 400 ... 450
int64_t TakeImageNumber();           // skips the message image 10 and the screenshot image 1000
int64_t TakeBillboardGroupNumber();  // scene groups skip the world-label and the actors' pools
int64_t TakeCameraNumber();          // scene cameras, below the actor cameras
int64_t TakeEntityNumber();
int64_t TakeMaterialNumber();
int64_t TakeLightNumber();
int64_t TakeSceneTextureNumber();
int64_t TakeSceneMeshNumber();
int64_t TakeInterfaceMaterialNumber();
int64_t TakeInterfaceTextureNumber();
int64_t TakeActorEntityNumber();
int64_t TakeActorMaterialNumber();
int64_t TakeActorMeshNumber();
int64_t TakeActorLightNumber();
int64_t TakeActorCameraNumber();
