// Short-lived entities from the ring of engine numbers, and the bounded debris list.
#include "scene/ring_objects.h"

#include "core/colour.h"
#include "core/number_pools.h"
#include "model/defs/object_types.h"
#include "model/physics_object_effects.h"
#include "scene/object_entities.h"
#include "scene_fixture.h"

namespace {

using RingObjectsTest = SceneTest;

TEST_F(RingObjectsTest, OneRingNumberServesTheEntityMeshMaterialAndTexture) {
  ObjectType& casing = Type("casing", "create,cylinder,0.1,0.3,8,1");
  casing.mat_diffuse = {200, 150, 50};
  casing.alpha_mode = 1;
  casing.mat_layer.Append() = {"layer.png", 1, 0};
  casing.mat_layer.Append() = {"grass.png", 2, 0};
  casing.hide = 1;
  casing.phys_receive_impulse = 1;
  const int64_t n = CreateRingObjectEntity("casing");
  EXPECT_EQ(n, 3502);  // the ring starts after its first number
  const kengine::EntityRecord& e = Entity(n);
  EXPECT_EQ(e.mesh, Model().meshes.at(n));
  EXPECT_EQ(e.mesh->shape, kengine::MeshShape::kCylinder);
  EXPECT_EQ(e.material, Model().materials.at(n));
  EXPECT_EQ(e.material->layers.at(0).texture, n);
  EXPECT_EQ(Model().textures.at(n).file, "box.png");
  EXPECT_EQ(e.material->diffuse, PackColour(200, 150, 50));
  EXPECT_EQ(e.material->blending, 1);
  EXPECT_EQ(e.material->shading, 4);
  EXPECT_EQ(e.render_mode, 4);
  EXPECT_TRUE(e.hidden);
  EXPECT_EQ(e.pick_mask, 0);
  // The two layers take the next two ring numbers; the next object starts after them.
  EXPECT_EQ(Model().textures.at(n + 1).file, "layer.png");
  EXPECT_EQ(Model().textures.at(n + 2).file, "grass.png");
  EXPECT_EQ(e.material->layers.at(1).texture, n + 1);
  EXPECT_EQ(CreateRingObjectEntity("casing"), n + 3);
  EXPECT_EQ(Items(object_entities.ImpulseReceivers).size(), 2u);
  // Nothing counts into the scene's statistics or running numbers.
  EXPECT_EQ(object_entities.objects_created, 0);
  EXPECT_EQ(number_pools.entity_number, 1);
  EXPECT_TRUE(object_entities.PrototypeEntities.Empty());
}

TEST_F(RingObjectsTest, CopiesOfAPrototypeAndTypesWithoutShadowOrShape) {
  Type("shell");
  const int64_t prototype = CreateObjectEntity("shell", -1, 0);
  const int64_t copy = CreateRingObjectEntity("shell");
  EXPECT_EQ(Entity(copy).mesh, Entity(prototype).mesh);
  EXPECT_EQ(Model().meshes.count(copy), 0u);

  Type("flat", "create,plane_full,4,4,2,2,1,1").cast_shadow = 0;
  const int64_t flat = CreateRingObjectEntity("flat");
  EXPECT_EQ(Entity(flat).render_mode, 0);     // no render-mode call
  EXPECT_EQ(Model().meshes.count(flat), 0u);  // plane_full is no shape here
}

// A name that no object type holds makes an entity of nothing and leaves the type list as it was.
TEST_F(RingObjectsTest, AnUnknownTypeNameAddsNoType) {
  Type("shell");
  const int64_t types = object_types.ObjectTypes.Size();
  CreateRingObjectEntity("no_such_shell");
  EXPECT_EQ(object_types.ObjectTypes.Find("no_such_shell"), nullptr);
  EXPECT_EQ(object_types.ObjectTypes.Size(), types);
}

TEST_F(RingObjectsTest, TheRingWrapsAndPassesOverLiveNumbers) {
  Type("piece");
  number_pools.ring_number_next = 3999;
  std::vector<int64_t> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(CreateRingObjectEntity("piece"));
  EXPECT_EQ(taken, (std::vector<int64_t>{4000, 3501, 3502}));
  // 500 numbers later the ring comes round: the pieces still lying are not taken over.
  for (int i = 0; i < 497; ++i) FreeEntity(CreateRingObjectEntity("piece"));
  EXPECT_EQ(CreateRingObjectEntity("piece"), 3503);
  for (int64_t n : taken) EXPECT_TRUE(IsEntity(n));
}

TEST_F(RingObjectsTest, TheDebrisListKeepsTheNewestPieces) {
  world_values.debris_entity_max = 30;
  std::vector<int64_t> pieces;
  for (int i = 0; i < 31; ++i) {
    pieces.push_back(1000 + i);
    CreateEntity(pieces.back(), 0, 0);
  }
  physics_object_effects.PhysicsObjectEffects.FindOrAdd("1000").entity = 1000;
  for (int64_t piece : pieces) AddDebrisEntity(piece);
  auto listed = Items(ring_objects.DebrisEntities);
  EXPECT_EQ(listed, std::vector<int64_t>(pieces.begin() + 1, pieces.end()));
  EXPECT_FALSE(IsEntity(1000));
  EXPECT_FALSE(physics_object_effects.PhysicsObjectEffects.Find("1000"));
  EXPECT_TRUE(IsEntity(1001));

  // A bound of 0 keeps only the newest piece rather than taking from an empty list.
  world_values.debris_entity_max = 0;
  AddDebrisEntity(2000);
  EXPECT_EQ(Items(ring_objects.DebrisEntities), (std::vector<int64_t>{2000}));
  for (int64_t piece : pieces) EXPECT_FALSE(IsEntity(piece));

  FreeDebrisEntities();
  EXPECT_TRUE(ring_objects.DebrisEntities.Empty());
}

}  // namespace
