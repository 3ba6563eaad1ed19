// Scene object lines: the entity's place, turn and size, its body, its placed-object records,
// sub-objects, the texture-change material, destructible props and race checkpoints.
#include "scene/placed_objects.h"

#include <cmath>

#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/billboard_effects.h"
#include "model/defs/act_types.h"
#include "model/defs/sound_light_defs.h"
#include "model/defs/special_effect_types.h"
#include "model/engine_config.h"
#include "model/particles.h"
#include "model/physics_object_effects.h"
#include "model/race_values.h"
#include "model/scene_settings.h"
#include "scene/object_entities.h"
#include "scene_fixture.h"
#include "services/resource_cache.h"

namespace {

class PlacedObjectsTest : public SceneTest {
 protected:
  static std::vector<PlacedObject> ByOrder() {
    std::vector<PlacedObject> records;
    for (const PlacedObjectRecord& r : Items(placed_objects.PlacedObjectsByOrder))
      records.push_back(*r);
    return records;
  }
};

TEST_F(PlacedObjectsTest, AnObjectLineSetsPlaceTurnSizeAndBody) {
  Type("crate").phys_type = 2;
  scene_settings.entity_resize_rate = 2.0f;
  CreateSceneObject("crate,1.5,2,-3,0,90,0,1,0.5,1,1");
  int64_t e = number_pools.entity_number;

  kengine::WorldTransform t =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kEntity, e));
  EXPECT_NEAR(t.position.x, 15, 1e-4);
  EXPECT_NEAR(t.position.y, 20, 1e-4);
  EXPECT_NEAR(t.position.z, -30, 1e-4);
  EXPECT_NEAR(EntityYaw(e), 90, 1e-3);
  EXPECT_NEAR(t.scale.x, 20, 1e-4);  // size x resize rate x world scale
  EXPECT_NEAR(t.scale.y, 10, 1e-4);
  EXPECT_EQ(Entity(e).body.type, kBodyBox);

  const PlacedObject* p = FindPlacedObject(e);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->object_type, "crate");
  EXPECT_EQ(p->position, (Vec3{15, 20, -30}));
  EXPECT_EQ(p->rotation, (Vec3{0, 90, 0}));
  EXPECT_EQ(p->scale, (Vec3{20, 10, 20}));
  EXPECT_EQ(p->body_flag, 1);
  // The list holds the same record as the map.
  ASSERT_EQ(placed_objects.PlacedObjectsByOrder.Size(), 1);
  EXPECT_EQ(placed_objects.PlacedObjectsByOrder.First()->get(), p);

  // A body flag for a type without a body kind makes none; missing fields read as 0.
  Type("plate");
  CreateSceneObject("plate,1,1,1,0,0,0,1,1,1,1");
  EXPECT_EQ(Entity(number_pools.entity_number).body.type, kBodyNone);
  CreateSceneObject("plate");
  EXPECT_EQ(FindPlacedObject(number_pools.entity_number)->scale, (Vec3{0, 0, 0}));
}

TEST_F(PlacedObjectsTest, WithStaticGeometryOnlyStaticPassiveObjectsEnterTheList) {
  engine_config.stat_geometry_use = 1;
  Type("rock").phys_type = 1;
  Type("barrel").phys_type = 2;
  ObjectType& lever = Type("lever");
  lever.phys_type = 1;
  lever.action_type = "switch";
  for (const char* type : {"rock", "barrel", "lever"})
    CreateSceneObject(std::string(type) + ",0,0,0,0,0,0,1,1,1,1");
  EXPECT_EQ(placed_objects.PlacedObjects.Size(), 3);
  ASSERT_EQ(ByOrder().size(), 1u);
  EXPECT_EQ(ByOrder()[0].object_type, "rock");
}

TEST_F(PlacedObjectsTest, SubObjectsAreBuiltAttachedAndListedWithTheParentsValues) {
  Type("lamp_head");
  Type("lamp");
  int64_t prototype = CreateObjectEntity("lamp_head", -1, 0);  // sub-objects never copy it
  ObjectType& post = Type("post");
  post.attach.Add() = "lamp_head,0,4,0,0,45,0,1,1,1";
  post.attach.Add() = "lamp,1,0,0,0,0,0,2,2,2";
  CreateSceneObject("post,1,0,2,0,30,0,1,1,1,0");

  auto records = ByOrder();
  ASSERT_EQ(records.size(), 3u);
  int64_t parent = records[0].entity;
  EXPECT_EQ(records[0].object_type, "post");
  for (int i = 1; i <= 2; ++i) {
    int64_t sub = records[i].entity;
    EXPECT_EQ(Entity(sub).place.parent, kengine::MakeHandle(kengine::EngineKind::kEntity, parent));
    EXPECT_EQ(records[i].position, records[0].position);
    EXPECT_EQ(records[i].rotation, records[0].rotation);
    EXPECT_EQ(FindPlacedObject(sub), nullptr);  // the editor saves the parent line alone
  }
  EXPECT_NE(Entity(records[1].entity).mesh, Entity(prototype).mesh);
  EXPECT_NEAR(Entity(records[1].entity).place.position.y, 4, 1e-4);
}

// A sub-object shows at the line's size x its entry's size x the world scale, however large the
// parent is: the parent's own scale is not applied to it a second time.
TEST_F(PlacedObjectsTest, AnAttachedSubObjectHasTheSizeOfItsEntryInTheWorld) {
  Type("lamp_head");
  Type("post").attach.Add() = "lamp_head,0,4,0,0,0,0,0.5,0.25,2";
  const std::pair<const char*, Vec3> cases[] = {
      {"post,0,0,0,0,0,0,1,1,1,0", {5, 2.5f, 20}},
      {"post,3,0,-2,0,90,0,2,4,0.5,0", {10, 10, 10}},
  };
  for (const auto& [line, size] : cases) {
    SCOPED_TRACE(line);
    CreateSceneObject(line);
    const int64_t parent = ByOrder().end()[-2].entity;
    const int64_t sub = ByOrder().back().entity;
    kengine::WorldTransform t =
        kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kEntity, sub));
    const Vec3 got{t.scale.x, t.scale.y, t.scale.z};
    for (size_t axis = 0; axis < 3; ++axis) EXPECT_NEAR(got[axis], size[axis], 1e-4) << axis;
    // Its offset is taken in the parent's frame: 4 units up on a unit post.
    kengine::WorldTransform p =
        kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kEntity, parent));
    EXPECT_NEAR(t.position.y - p.position.y, 4 * p.scale.y, 1e-3);
  }
}

TEST_F(PlacedObjectsTest, TheMaterialMarkIsTheMaterialTheEntityShows) {
  ObjectType& door = Type("door");
  door.act_texture = "open.png";
  door.action_type = "door";
  CreateSceneObject("door,0,0,0,0,0,0,1,1,1,0");
  int64_t first = number_pools.entity_number;
  int64_t first_open = TextureChangeMaterial("door");
  CreateSceneObject("door,5,0,0,0,0,0,1,1,1,0");  // a copy of the first
  int64_t second = number_pools.entity_number;

  EXPECT_EQ(Model().materials.at(FindPlacedObject(first)->material_mark), Entity(first).material);
  EXPECT_EQ(Model().materials.at(FindPlacedObject(second)->material_mark), Entity(second).material);
  // Every object of the type makes its own texture-change material.
  const int64_t second_open = TextureChangeMaterial("door");
  EXPECT_NE(second_open, first_open);
  EXPECT_EQ(Model().textures.at(Model().materials.at(second_open)->layers[0].texture).file,
            "open.png");
}

// The object types stay as read: an object of an unknown type is built empty without adding one,
// and the inventory icon goes with the loaded resources, for the types whose objects were made.
TEST_F(PlacedObjectsTest, ObjectsLeaveTheTypesAsReadAndKeepTheirIconsApart) {
  Type("medkit").inventory_ico = "ico_item_medkit_1.png";
  Type("bandage").inventory_ico = "ico_item_medkit_1.png";
  const int64_t types = object_types.ObjectTypes.Size();
  CreateSceneObject("medkit,0,0,0,0,0,0,1,1,1,0");
  CreateSceneObject("nothing_known,0,0,0,0,0,0,1,1,1,0");
  EXPECT_EQ(object_types.ObjectTypes.Size(), types);
  EXPECT_EQ(object_types.ObjectTypes.Find("nothing_known"), nullptr);
  EXPECT_NE(FindPlacedObject(number_pools.entity_number), nullptr);

  EXPECT_NE(ObjectTypeIcon("medkit"), 0);
  EXPECT_EQ(ObjectTypeIcon("medkit"), FindCachedSprite("ico_item_medkit_1.png"));
  // The same picture, but no object of the type was made.
  EXPECT_EQ(ObjectTypeIcon("bandage"), 0);
}

TEST_F(PlacedObjectsTest, DestructiblePropsAndRaceCheckpoints) {
  ObjectType& barrel = Type("barrel");
  barrel.destroy_type = "burst";
  barrel.life = 40;
  act_types.ActTypes.FindOrAdd("checkpoint").turn_on_act = "race_point_count";
  Type("gate").action_type = "checkpoint";

  CreateSceneObject("barrel,0,0,0,0,0,0,1,1,1,0");
  const DestructibleProp* prop =
      placed_objects.DestructibleProps.Find(std::to_string(number_pools.entity_number));
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->object_type, "barrel");
  EXPECT_EQ(prop->life, 40);

  race_values.RaceCheckpoints[1].passed = 1;
  for (int i = 1; i <= kRaceCheckpointMax + 2; ++i)
    CreateSceneObject("gate," + std::to_string(i) + ",0,-2,0,0,0,1,1,1,0,gate" + std::to_string(i));
  EXPECT_EQ(race_values.race_point_total, kRaceCheckpointMax);
  EXPECT_EQ(race_values.RaceCheckpoints[1].position, (Vec3{1, 0, -2}));
  EXPECT_EQ(race_values.RaceCheckpoints[1].passed, 0);
  EXPECT_EQ(race_values.RaceCheckpoints[kRaceCheckpointMax].position[0], kRaceCheckpointMax);
  EXPECT_EQ(ErrorLines().size(), 1u);  // one line for the two left out
}

// A passive object lights its type's light, particles and spot light; on a moving body the light
// and the emitters are kept by the body's effects. An active object leaves them to its own record.
TEST_F(PlacedObjectsTest, APassiveObjectHasItsTypesLightParticlesAndSpotLight) {
  Model().particle_scripts.insert("Fire");
  sound_light_defs.DinLightTypes.FindOrAdd("glow") = {255, 128, 0, 0, 0, 100.0f, 1.0f, 1};
  sound_light_defs.SpotLightTypes.FindOrAdd("beam") = {255, 255, 255,        500, 0.5f,
                                                       10,  20,  {0, -1, 0}, 0};
  ObjectType& brazier = Type("brazier");
  brazier.phys_type = 2;
  brazier.din_light = "glow";
  brazier.din_light_offset = {0, 1, 0};
  brazier.particles.Append() = "Fire,0,0.5,0";
  brazier.particles.Append() = "Fire,0.2,0,0";
  brazier.spot_light = "beam";
  brazier.spot_light_offset = {0, 12, 0};
  CreateSceneObject("brazier,1,0,-2,0,0,0,2,2,2,1");
  const int64_t e = number_pools.entity_number;

  const int64_t light = number_pools.light_number - 1;  // the spot light came after it
  const kengine::Vec3 lp =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kLight, light)).position;
  EXPECT_EQ((Vec3{lp.x, lp.y, lp.z}), (Vec3{10, 10, -20}));
  // The particles' offsets are in the object's own frame: scaled by its size.
  std::vector<kengine::Vec3> emitters;
  for (const auto& [n, r] : Model().emitters)
    emitters.push_back(
        kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kParticleEmitter, n))
            .position);
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_NEAR(emitters[0].y, 10, 1e-3);
  EXPECT_NEAR(emitters[1].x, 14, 1e-3);
  EXPECT_EQ(particles.ParticleEffects.Read("any1").frames_left, -1);
  const PhysicsObjectEffect* effects =
      physics_object_effects.PhysicsObjectEffects.Find(std::to_string(e));
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->entity, e);
  EXPECT_EQ(effects->light, light);
  EXPECT_EQ(effects->lifetime, -1);
  EXPECT_EQ(effects->emitters.Size(), 2);
  // The spot light at the object, its offset added in world units.
  const kengine::Vec3 sp =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kLight, light + 1))
          .position;
  EXPECT_EQ((Vec3{sp.x, sp.y, sp.z}), (Vec3{10, 12, -20}));
  EXPECT_EQ(Model().lights.at(light + 1).kind, kengine::LightKind::kSpot);

  // A static object keeps its light without a record; an active one gets its light as it registers.
  Type("lamp").din_light = "glow";
  CreateSceneObject("lamp,0,0,0,0,0,0,1,1,1,1");
  ObjectType& switch_type = Type("switch_lamp");
  switch_type.din_light = "glow";
  switch_type.action_type = "switch";
  CreateSceneObject("switch_lamp,0,0,0,0,0,0,1,1,1,1");
  EXPECT_EQ(Model().lights.size(), 4u);
  EXPECT_EQ(physics_object_effects.PhysicsObjectEffects.Size(), 1);
}

// Every object of a type with billboard entries gets its effects, named by the billboard type and a
// number that runs on across scenes; an entry of an unknown billboard type is passed over.
TEST_F(PlacedObjectsTest, BillboardEffectsOfTheTypeAreNamedByARunningNumber) {
  BillboardType& glow = special_effect_types.BillboardTypes.FindOrAdd("glow");
  glow.material = "texture,box.png";
  glow.size = {2, 2};
  ObjectType& lamp = Type("lamp");
  lamp.sfx_billboard.Append() = {"glow", {0, 4, 0}};
  lamp.sfx_billboard.Append() = {"nothing", {0, 0, 0}};
  lamp.sfx_billboard.Append() = {"", {0, 0, 0}};
  CreateSceneObject("lamp,1,0,0,0,0,0,1,1,1,0");
  CreateSceneObject("lamp,2,0,0,0,0,0,1,1,1,0");
  const BillboardGroup* first = billboard_effects.BillboardGroups.Find("glow1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->position, (Vec3{10, 40, 0}));
  EXPECT_EQ(first->owner, number_pools.entity_number - 1);
  EXPECT_TRUE(billboard_effects.BillboardGroups.Find("glow2"));
  EXPECT_EQ(billboard_effects.BillboardGroups.Size(), 2);
  EXPECT_EQ(placed_objects.object_billboard_counter, 2);
  EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
