// Making an actor from its type: every engine object it owns, where each hangs, and the values the
// record starts with; the hero's settings; the number pools of the actor objects.
#include "actors/actor_creation.h"

#include <set>

#include "actors/actor_death.h"
#include "actors_fixture.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/game_start.h"
#include "model/interface_assets.h"

namespace {

using ActorCreationTest = ActorsTest;

Vec3 Of(const kengine::Vec3& v) { return {v.x, v.y, v.z}; }

bool Hidden(int64_t entity) { return kengine::engine_model().entities.at(entity).hidden; }

TEST_F(ActorCreationTest, ADroidGetsEveryPartOfItsType) {
  DroidType();
  game_start.life_rate = 1.5f;
  engine_config.actor_camera_fov = 70;
  engine_config.carry_object_shift_z = 2;
  CreateActor("guard", "droid", "raiders", 1, 2, 3, 0, 90, 0);
  const Actor& a = ActorOf("guard");

  // The body and the legs: the type's meshes at the type's scale times the world scale.
  EXPECT_GT(a.model_entity, 8000);
  EXPECT_EQ(Entity(a.model_entity).mesh->file, "body.mesh");
  EXPECT_EQ(World(a.model_entity).scale.x, 20.0f);
  EXPECT_EQ(Of(World(a.model_entity).position), (Vec3{10, 20, 30}));
  EXPECT_EQ(Entity(a.legs_model_entity).mesh->file, "legs.mesh");
  EXPECT_EQ(World(a.legs_model_entity).scale.y, 20.0f);

  // An actor other than the hero has a camera of its own on its body.
  EXPECT_EQ(a.camera, 21);
  EXPECT_EQ(Model().cameras.at(21).place.parent, EntityHandle(a.model_entity));
  EXPECT_EQ(Model().cameras.at(21).fov, 70.0f);
  EXPECT_TRUE(Hidden(a.camera_anchor));
  EXPECT_EQ(Parent(a.camera_anchor), 0);

  // The hidden collision cylinder with its upright body, where the actor stands.
  EXPECT_TRUE(Hidden(a.phys_entity));
  EXPECT_EQ(Entity(a.phys_entity).mesh->shape, kengine::MeshShape::kCylinder);
  EXPECT_EQ(Entity(a.phys_entity).body.type, kBodyActor);
  EXPECT_EQ(Of(World(a.phys_entity).position), (Vec3{10, 20, 30}));
  EXPECT_GT(a.body_height, 0.0f);

  // Slots 0 and 2 have muzzle points on the anchor and casing points on the body; slot 1 has no
  // gun but reserves its casing-model number too.
  for (size_t i : {0u, 2u}) {
    const ActorWeaponSlot& slot = a.weapons[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(slot.gun, "Blaster");
    EXPECT_EQ(Parent(slot.gun_entity), EntityHandle(a.camera_anchor));
    EXPECT_TRUE(Hidden(slot.gun_entity));
    EXPECT_EQ(Parent(slot.shell_point), EntityHandle(a.model_entity));
    EXPECT_EQ(Of(Entity(slot.shell_point).place.position), (Vec3{0.1f, 0.2f, 0.3f}));
  }
  EXPECT_EQ(a.weapons[0].gun_point, (Vec3{0.3f, 0.9f, 0.5f}));
  EXPECT_EQ(a.weapons[1].gun, "");
  EXPECT_EQ(a.weapons[1].gun_entity, 0);
  EXPECT_EQ(a.weapons[1].shell_point, 0);
  std::set<int64_t> reserved{a.weapons[0].shell_entity, a.weapons[1].shell_entity,
                             a.weapons[2].shell_entity};
  EXPECT_EQ(reserved.size(), 3u);
  EXPECT_EQ(reserved.count(0), 0u);

  // Carry and aim points and the lowered shield hang on the body.
  EXPECT_EQ(Parent(a.carry_point), EntityHandle(a.model_entity));
  EXPECT_EQ(Entity(a.carry_point).place.position.z, 2.0f);
  EXPECT_EQ(Entity(a.aim_entity).place.position.z, -5.0f);
  EXPECT_TRUE(Hidden(a.aim_entity));
  EXPECT_EQ(Parent(a.shield_entity), EntityHandle(a.model_entity));
  EXPECT_TRUE(Hidden(a.shield_entity));
  EXPECT_EQ(a.shield_off, 1);
  EXPECT_EQ(a.shield_type, "wall");

  // The emitter follows the body at its unscaled offset, anchored to the aim cube.
  ASSERT_EQ(a.emitters.Size(), 1);
  const ActorEmitter& emitter = *const_cast<Actor&>(a).emitters.First();
  EXPECT_EQ(emitter.script, "dust");
  EXPECT_EQ(emitter.kind, "move");
  EXPECT_EQ(emitter.anchor_entity, a.aim_entity);
  EXPECT_EQ(Model().emitters.at(emitter.emitter).place.parent, EntityHandle(a.model_entity));
  EXPECT_EQ(Of(Model().emitters.at(emitter.emitter).place.position), (Vec3{0, -0.5f, 0}));

  // The health bar and the name plate float above the body.
  for (int64_t group : {a.life_bar, a.name_plate}) {
    ASSERT_EQ(Model().billboard_groups.count(group), 1u);
    EXPECT_EQ(Model().billboard_groups.at(group).place.parent, EntityHandle(a.model_entity));
  }
  EXPECT_EQ(Model().billboard_groups.at(a.life_bar).place.position.y, 0.24f);
  EXPECT_EQ(Model().billboard_groups.at(a.name_plate).place.position.y, 0.26f);

  EXPECT_EQ(actors.weapon_icon_sprite, 77);
  EXPECT_EQ(a.life, 150.0f) << "life_max x life_rate";
  EXPECT_EQ(a.energy, 40.0f);
  EXPECT_EQ(a.life_regen, 0.5f);
  EXPECT_EQ(a.faction, "raiders");
  EXPECT_EQ(a.actor_type, "droid");
  EXPECT_EQ(a.scan_countdown, 10);
  EXPECT_EQ(a.grenade_slot, 1);
  EXPECT_EQ((Vec3{a.x, a.y, a.z}), (Vec3{10, 20, 30}));
  EXPECT_EQ(a.rot_y, 90.0f);
  EXPECT_GT(a.move_sound, 0);
  EXPECT_GT(a.turn_sound, a.move_sound) << "own copies of the move and turn sounds";
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ActorCreationTest, TheCollisionBodyFollowsTheShapeWord) {
  struct Case {
    const char* shape;
    kengine::MeshShape mesh;  // kEmpty: no collision body at all
    int64_t body_type;
    float elasticity, friction;
  } cases[] = {
      {"cylinder", kengine::MeshShape::kCylinder, 4, 1, 1},
      {"cylinder_nob", kengine::MeshShape::kCylinder, 0, 0, 0},
      {"sphere", kengine::MeshShape::kSphere, 4, 1, 1},
      // The body type's own physics, its elasticity and friction given in the other order.
      {"mesh", kengine::MeshShape::kFile, 2, 0.7f, 0.2f},
      {"box", kengine::MeshShape::kEmpty, 0, 0, 0},
  };
  ObjectType& body = object_types.ObjectTypes.FindOrAdd("droid_body");
  body.phys_type = 2;
  body.phys_weight = 5;
  body.phys_elast = 0.2f;
  body.phys_frict = 0.7f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    DroidType().phys_body = c.shape;
    CreateActor(c.shape, "droid", "f", 0, 0, 0, 0, 0, 0);
    const Actor& a = ActorOf(c.shape);
    if (c.mesh == kengine::MeshShape::kEmpty) {
      EXPECT_EQ(a.phys_entity, 0);
      continue;
    }
    ASSERT_NE(a.phys_entity, 0);
    EXPECT_EQ(Entity(a.phys_entity).mesh->shape, c.mesh);
    EXPECT_TRUE(Entity(a.phys_entity).hidden);
    const kengine::BodyInfo& info = Entity(a.phys_entity).body;
    EXPECT_EQ(info.type, c.body_type);
    EXPECT_EQ(info.elasticity, c.elasticity);
    EXPECT_EQ(info.friction, c.friction);
  }
}

TEST_F(ActorCreationTest, OnlyTheHeroSetsTheHeroSettingsAndUsesTheMainCamera) {
  ActorType& type = DroidType();
  type.speed_rate = 1.5f;
  type.rot_speed_rate = 0.5f;
  type.block_cam_axe_x_rot = 1;
  type.speed_sprint_limit = 4;
  type.carry_object_shift = {0, 1, 3};
  game_start.life_rate = 2;
  CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);

  CreateActor(kHeroActorName, "droid", "player", 0, 0, 0, 0, 0, 0);
  const Actor& hero = ActorOf(kHeroActorName);
  EXPECT_EQ(hero.camera, number_pools.main_camera_number);
  EXPECT_EQ(Model().cameras.at(1).place.parent, EntityHandle(hero.model_entity));
  EXPECT_EQ(hero.life, 100.0f) << "the hero's life is not scaled by the difficulty";
  EXPECT_EQ(hero_values.hero_speed_factor, 1.5f);
  EXPECT_EQ(hero_values.hero_turn_factor, 0.5f);
  EXPECT_EQ(hero_values.hero_pitch_locked, 1);
  EXPECT_EQ(engine_config.sprint_add_actor_cam_speed_limit, 4.0f);
  EXPECT_EQ(engine_config.carry_object_shift_z, 3.0f);
  EXPECT_EQ(Entity(hero.carry_point).place.position.z, 3.0f);

  // Any other actor resets the hero factors; the carry shift stays as the hero set it.
  CreateActor("other", "droid", "raiders", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(hero_values.hero_speed_factor, 1.0f);
  EXPECT_EQ(hero_values.hero_turn_factor, 1.0f);
  EXPECT_EQ(hero_values.hero_pitch_locked, 0);
  EXPECT_EQ(engine_config.carry_object_shift_z, 3.0f);
  EXPECT_EQ(ActorOf("other").life, 200.0f);
}

TEST_F(ActorCreationTest, AMissingBodyTypeMakesNoModelAndNothingUnderNumberZero) {
  ActorType& type = DroidType();
  type.body_entity = "empty_1";
  type.entity_scale = 0;
  type.en_shield_type = "";
  CreateActor("ghost", "droid", "f", 1, 0, 0, 0, 0, 0);
  const Actor& a = ActorOf("ghost");
  EXPECT_EQ(a.model_entity, 0);
  EXPECT_EQ(a.legs_model_entity, 0);
  EXPECT_EQ(Model().entities.count(0), 0u);
  // Creation goes on: the collision body, the points and the bars stand free.
  EXPECT_NE(a.phys_entity, 0);
  EXPECT_EQ(World(a.phys_entity).position.x, 10.0f);
  EXPECT_EQ(Parent(a.aim_entity), 0);
  EXPECT_EQ(Model().billboard_groups.at(a.life_bar).place.parent, 0);
  // An empty shield type is no shield, as "none" is.
  EXPECT_EQ(a.shield_entity, 0);
  EXPECT_EQ(object_types.ObjectTypes.Find(""), nullptr);

  // A type without a camera hangs its gun points on the body through the anchor.
  type.body_entity = "droid_body";
  type.camera = 0;
  CreateActor("walker", "droid", "f", 0, 0, 0, 0, 0, 0);
  const Actor& walker = ActorOf("walker");
  EXPECT_EQ(walker.camera, 0);
  EXPECT_EQ(Parent(walker.camera_anchor), EntityHandle(walker.model_entity));
  EXPECT_EQ(Parent(walker.weapons[0].gun_entity), EntityHandle(walker.camera_anchor));
  // Scale 0 is the world scale alone.
  EXPECT_EQ(World(walker.model_entity).scale.x, 10.0f);
}

TEST_F(ActorCreationTest, BarsComeFromThePoolOfTheActorsAndGoBackToIt) {
  DroidType();
  NumberPools& p = number_pools;
  // A scene with thousands of billboard groups runs past the actors' pool, not into it.
  p.billboard_group_next = p.actor_billboard_first - 1;
  EXPECT_EQ(TakeBillboardGroupNumber(), p.actor_billboard_last + 1);

  std::set<int64_t> groups;
  for (int i = 0; i < 5; ++i) {
    const std::string name = "a" + std::to_string(i);
    CreateActor(name, "droid", "f", 0, 0, 0, 0, 0, 0);
    for (int64_t g : {ActorOf(name).life_bar, ActorOf(name).name_plate}) {
      EXPECT_GT(g, p.actor_billboard_first);
      EXPECT_LE(g, p.actor_billboard_last);
      groups.insert(g);
    }
  }
  EXPECT_EQ(groups.size(), 10u) << "every bar a group of its own";

  // A freed actor's groups are free again; the pool wraps onto them only once they are gone.
  const int64_t bar = ActorOf("a0").life_bar;
  const int64_t plate = ActorOf("a0").name_plate;
  FreeActor("a0");
  EXPECT_FALSE(IsBillboardGroup(bar));
  p.actor_billboard_next = p.actor_billboard_first;
  CreateActor("again", "droid", "f", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(ActorOf("again").life_bar, bar);
  EXPECT_EQ(ActorOf("again").name_plate, plate);
  // With every number alive the next one skips none: a living actor's bar is never taken.
  p.actor_billboard_next = p.actor_billboard_first;
  CreateActor("third", "droid", "f", 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(ActorOf("third").life_bar, 8011);
}

}  // namespace
