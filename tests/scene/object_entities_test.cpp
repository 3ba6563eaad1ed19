// Entities from object types: prototypes and copies, generated shapes, materials from the type's
// colours and texture, and the material effects registered for the frame's animation.
#include "scene/object_entities.h"

#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/resource_cache.h"
#include "scene_fixture.h"

namespace {

using kengine::MeshShape;

class ObjectEntitiesTest : public SceneTest {};

TEST_F(ObjectEntitiesTest, TheFirstEntityOfATypeIsBuiltAndLaterOnesCopyTheLatest) {
  Type("box").phys_receive_impulse = 1;
  int64_t first = CreateObjectEntity("box", -1, 0);
  int64_t meshes = number_pools.mesh_number, materials = number_pools.material_number;
  int64_t second = CreateObjectEntity("box", -1, 0);

  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(number_pools.mesh_number, meshes);
  EXPECT_EQ(number_pools.material_number, materials);
  EXPECT_EQ(Entity(second).mesh, Entity(first).mesh);
  EXPECT_EQ(Entity(second).material, Entity(first).material);
  EXPECT_EQ(object_entities.PrototypeEntities.Read("box"), second);
  // A copy shows its prototype's material.
  EXPECT_EQ(object_entities.last_entity_material, materials);
  EXPECT_EQ(object_entities.objects_created, 2);
  EXPECT_EQ(Items(object_entities.ImpulseReceivers).size(), 2u);

  int64_t fresh = CreateObjectEntity("box", -1, 1);
  EXPECT_NE(Entity(fresh).mesh, Entity(first).mesh);
  EXPECT_EQ(number_pools.material_number, materials + 1);

  // A freed prototype makes the next entity a build again.
  FreeEntity(fresh);
  CreateObjectEntity("box", 700, 0);
  EXPECT_EQ(number_pools.material_number, materials + 2);
  EXPECT_EQ(object_entities.PrototypeEntities.Read("box"), 700);
}

TEST_F(ObjectEntitiesTest, GeneratedShapesAndMissingMeshes) {
  struct Case {
    std::string mesh;
    MeshShape shape;
    kengine::Vec3 size;  // of the mesh's bounds
    bool logged;
  };
  const Case cases[] = {
      {"create,plane,20,30", MeshShape::kPlane, {20, 0, 30}, false},
      {"create,plane_full,20,30,4,6,2,2", MeshShape::kPlane, {20, 0, 30}, false},
      {"create,cylinder,1.5,4,8,1", MeshShape::kCylinder, {3, 4, 3}, false},
      {"create,cube,2.5", MeshShape::kCube, {2.5f, 2.5f, 2.5f}, false},
      {"create,sphere,2,8,8", MeshShape::kSphere, {4, 4, 4}, false},
      // A shape word that is none of the five, and a mesh file that is not there: the error cube.
      {"create,pyramid,3", MeshShape::kCube, {0.5f, 0.5f, 0.5f}, true},
      {"missing.mesh", MeshShape::kCube, {0.5f, 0.5f, 0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh);
    Type(c.mesh, c.mesh);
    size_t errors = ErrorLines().size();
    const auto& mesh = *Entity(CreateObjectEntity(c.mesh, -1, 0)).mesh;
    EXPECT_EQ(mesh.shape, c.shape);
    kengine::Vec3 size{mesh.bounds.max.x - mesh.bounds.min.x, mesh.bounds.max.y - mesh.bounds.min.y,
                       mesh.bounds.max.z - mesh.bounds.min.z};
    EXPECT_NEAR(size.x, c.size.x, 0.01f);
    EXPECT_NEAR(size.y, c.size.y, 0.01f);
    EXPECT_NEAR(size.z, c.size.z, 0.01f);
    EXPECT_EQ(ErrorLines().size() > errors, c.logged);
  }
  EXPECT_TRUE(LoggedLine("! ! Can't load mesh : create,pyramid,3 ! (string num 0) "));
}

TEST_F(ObjectEntitiesTest, MaterialsTakeTheTypesColoursOnlyWhenTheTextureLoads) {
  ObjectType& lit = Type("lit");
  lit.mat_ambient = {10, 20, 30};
  lit.mat_specular = {1, 2, 3};
  lit.mat_emissive = {4, 5, 6};
  lit.mat_diffuse = {100, 110, 120};
  lit.mat_diffuse_alpha = 128;
  lit.alpha_mode = 2;
  lit.mat_culling = 1;
  lit.mat_depth = 0;
  lit.mat_light = 1;
  lit.pick_mask = 3;
  lit.mat_layer.Add() = {"layer.png", 1, 0};
  lit.mat_layer.Add() = {"no_such_layer.png", 1, 0};
  const auto& m = *Entity(CreateObjectEntity("lit", -1, 0)).material;
  EXPECT_EQ(m.ambient, 10 + 20 * 256 + 30 * 65536);
  EXPECT_EQ(m.specular, 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(m.emissive, 4 + 5 * 256 + 6 * 65536);
  EXPECT_EQ(m.diffuse, 100 + 110 * 256 + 120 * 65536 + int64_t{128} * 16777216);
  EXPECT_EQ(m.blending, 4);
  EXPECT_EQ(m.culling, 1);
  EXPECT_FALSE(m.depth_write);
  EXPECT_FALSE(m.lighting);
  EXPECT_EQ(m.layers.size(), 2u);  // the base texture and the one layer that loads
  EXPECT_EQ(Entity(number_pools.entity_number).pick_mask, 4);

  Type("opaque").mat_diffuse = {100, 110, 120};
  EXPECT_EQ(Entity(CreateObjectEntity("opaque", -1, 0)).material->diffuse,
            100 + 110 * 256 + 120 * 65536);

  // A texture that cannot be loaded and a script material that is not there both give the error
  // texture's material, without the type's colours.
  Type("lost", "create,cube,1", "no_such.png").mat_ambient = {10, 20, 30};
  Type("script", "create,cube,1", "get_material,No/Such").mat_ambient = {10, 20, 30};
  for (const char* name : {"lost", "script"}) {
    const auto& error = *Entity(CreateObjectEntity(name, -1, 0)).material;
    EXPECT_EQ(error.ambient, kengine::MaterialData{}.ambient) << name;
    ASSERT_EQ(error.layers.size(), 1u) << name;
    EXPECT_EQ(Model().textures.at(error.layers[0].texture).file, "error.png") << name;
  }
  EXPECT_TRUE(LoggedLine("! ! Can't get material : No/Such ! (string num 0) "));

  // No material: the entity has none, and the last material number is still taken.
  Type("bare", "create,cube,1", "none");
  int64_t bare = CreateObjectEntity("bare", -1, 0);
  EXPECT_EQ(Entity(bare).material, nullptr);
  EXPECT_EQ(object_entities.last_object_material, number_pools.material_number);
  EXPECT_EQ(object_entities.last_entity_material, 0);
}

TEST_F(ObjectEntitiesTest, MaterialEffectsOfBuiltEntities) {
  struct Case {
    std::string sfx;
    std::string kind;
    std::array<float, 5> p;
  };
  const Case cases[] = {
      {"scroll,0.5,0.25,1,2", "scroll", {0.5f, 0.25f, 1, 2, 0}},
      {"scroll_fix,0.01,0,0,1", "scroll_fix", {0.01f, 0, 0, 1, 0}},
      {"emissive,1,2,3,4,5,6,0.5",
       "emissive",
       {1 + 2 * 256 + 3 * 65536, 4 + 5 * 256 + 6 * 65536, 0.5f, 1 + 2 * 256 + 3 * 65536, 0}},
      {"alpha,10,200,5", "alpha", {10, 200, 5, 10, 0}},
      {"day_time_alpha,10,200", "day_time_alpha", {10, 200, 0, 0, 0}},
      {"rotate_loop_fix,1,2,3,4", "rotate_loop_fix", {1, 2, 3, 4, 1}},
      {"glow,1,2", "glow", {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sfx);
    object_entities.MaterialEffects.Clear();
    Type(c.sfx).sfx = c.sfx;
    int64_t e = CreateObjectEntity(c.sfx, -1, 0);
    CreateObjectEntity(c.sfx, -1, 0);  // a copy adds no effect of its own
    auto effects = Items(object_entities.MaterialEffects);
    ASSERT_EQ(effects.size(), 1u);
    const MaterialEffect& f = effects[0];
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.object_type, c.sfx);
    EXPECT_EQ(f.entity, e);
    EXPECT_EQ(f.material, number_pools.material_number);
    EXPECT_EQ(f.active, 1);
    EXPECT_EQ((std::array<float, 5>{f.p1, f.p2, f.p3, f.p4, f.p5}), c.p);
  }

  // An sfx2 that was never set is an effect with an empty kind; "none" is none.
  object_entities.MaterialEffects.Clear();
  ObjectType& unset = Type("unset");
  unset.sfx2 = "";
  CreateObjectEntity("unset", -1, 0);
  auto effects = Items(object_entities.MaterialEffects);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].kind, "");
}

TEST_F(ObjectEntitiesTest, FrameAnimationsTakeOneNumberPerFrame) {
  ObjectType& anim = Type("anim");
  anim.sfx = "anim_material,f_1.png,f_3.png,7,add";
  anim.sfx2 = "anim_mat_layer,f_1.png,f_3.png,4,add";
  for (const char* frame : {"f_1.png", "f_2.png", "f_3.png"}) anim.anim_frames.Add() = frame;
  anim.anim_blend = 1;
  int64_t base = number_pools.material_number + 1;
  int64_t e = CreateObjectEntity("anim", -1, 0);

  auto effects = Items(object_entities.MaterialEffects);
  ASSERT_EQ(effects.size(), 2u);
  // Three frame materials after the entity's own; the entity shows the first.
  EXPECT_EQ(effects[0].material, base);
  EXPECT_EQ(effects[0].p1, base + 1);
  EXPECT_EQ(effects[0].p2, base + 3);
  EXPECT_EQ((Vec3{effects[0].p3, effects[0].p4, effects[0].p5}),
            (Vec3{7, static_cast<float>(base + 1), 7}));
  EXPECT_EQ(Entity(e).material, Model().materials.at(base + 1));
  // The layer animation takes one texture per frame (both lists name the same three frames).
  EXPECT_EQ(effects[1].material, base + 3);
  EXPECT_EQ(effects[1].p2 - effects[1].p1, 2);
  EXPECT_EQ(effects[1].p3, 4);

  // Without frames the animation is left out instead of pointing at nothing.
  Type("empty_anim").sfx = "anim_material,,,7,add";
  int64_t plain = CreateObjectEntity("empty_anim", -1, 0);
  EXPECT_EQ(Items(object_entities.MaterialEffects).size(), 2u);
  EXPECT_EQ(Entity(plain).material, Model().materials.at(number_pools.material_number));
}

}  // namespace
