// The destruction of a battle unit: its models leave, its cell and its turn are freed, loose parts
// and pieces fall where it stood, and its type's explosions, scorch marks, fires, flash and wreck
// appear there.
#include "battle/unit_destruction.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "actors/timed_removals.h"
#include "battle/unit_moves.h"
#include "battle_fixture.h"
#include "core/body_groups.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/defs/debris_types.h"
#include "model/defs/sound_light_defs.h"
#include "model/explosions.h"
#include "model/particles.h"
#include "model/physics_object_effects.h"
#include "model/resource_cache.h"
#include "model/ring_objects.h"
#include "model/scene_lights.h"
#include "platform/media/sounds.h"
#include "scene/object_entities.h"
#include "scene/placed_objects.h"
#include "services/resource_cache.h"
#include "world/physics_object_effects.h"

namespace {

class UnitDestructionTest : public BattleTest {};

TEST_F(UnitDestructionTest, TheUnitLeavesItsCellItsTurnAndTheField) {
  DroidType("plain", false).shield_obj_type = "shield";
  const std::string a = Spawn(1, "plain", 1, 2);
  const std::string b = Spawn(2, "turreted", 6, 2);
  const std::string c = Spawn(2, "plain", 6, 5);
  BattleUnit& u = Unit(b);
  battle_grid.BattleGrid(6, 2) = u.unit_number;
  turn_order.turn_index = 2;  // unit c acts

  DestroyBattleUnit(b);
  EXPECT_EQ(u.life, 0.0f);
  EXPECT_EQ(battle_grid.BattleGrid(6, 2), 0);
  EXPECT_NEAR(WorldPosition(u.base_entity).x, 10000.0f, 1e-2);
  EXPECT_NEAR(WorldPosition(u.top_entity).x, 10000.0f, 1e-2);
  EXPECT_NEAR(
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kNode, u.node)).position.x,
      10000.0f, 1e-2);
  // What hangs on the body goes with it.
  EXPECT_NEAR(kengine::world_transform(
                  kengine::MakeHandle(kengine::EngineKind::kBillboardGroup, u.title_group))
                  .position.x,
              10000.0f, 1e-2);
  std::vector<TurnOrderEntry> order = Items(turn_order.TurnOrder);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].unit_number, Unit(a).unit_number);
  EXPECT_EQ(order[1].unit_number, Unit(c).unit_number);
  // The acting unit keeps its turn.
  EXPECT_EQ(turn_order.turn_index, 1);
  EXPECT_EQ(battle_units.BattleUnits.Size(), 3);

  const int64_t shield = Unit(a).shield_entity;
  ASSERT_TRUE(IsEntity(shield));
  DestroyBattleUnit(a);
  EXPECT_FALSE(IsEntity(shield));
  EXPECT_EQ(Unit(a).shield_entity, 0);
  EXPECT_EQ(turn_order.turn_index, 0);

  // The acting unit itself: the index stays where the turn loop goes on from.
  DestroyBattleUnit(c);
  EXPECT_TRUE(turn_order.TurnOrder.Empty());
  EXPECT_EQ(turn_order.turn_index, 0);
}

TEST_F(UnitDestructionTest, AUnitOffTheGridOrWithoutModelsIsDestroyedQuietly) {
  // A type whose parts name no object type: the unit has no models.
  combat_droid_types.CombatDroidTypes.FindOrAdd("nobody");
  const std::string a = Spawn(1, "nobody", 1, 2);
  Unit(a).cell_x = 40;
  Unit(a).cell_z = -3;
  DestroyBattleUnit(a);
  DestroyBattleUnit("no such unit");
  EXPECT_EQ(Unit(a).life, 0.0f);
  EXPECT_EQ(log_state.log_error_count, 0) << dir_.Read("kestrov.log");
}

TEST_F(UnitDestructionTest, PartsFallOffWhereTheUnitStoodAndPiecesAreThrownUp) {
  CombatDroidType& t = DroidType("turreted", true);
  for (int i = 0; i < 19; ++i) {
    DroidPartType& part = t.attach_gun.Append();
    part.object_type = "part";
    part.mount = "gun";
  }
  t.attach_gun.First()->mount = "gun";
  Type("piece", "create,cube,0.2").phys_type = 2;
  object_types.ObjectTypes.FindOrAdd("piece").pre_scale = 0.5f;
  object_types.ObjectTypes.FindOrAdd("piece").phys_weight = 2;
  for (int i = 0; i < 30; ++i) t.destr_pieces.Append() = "piece";
  engine_config.cdrd_dstr_piece_add_xz_imp = 20;
  engine_config.cdrd_dstr_piece_add_y_imp = 40;

  const std::string key = Spawn(1, "turreted", 2, 2);
  BattleUnit& u = Unit(key);
  const kengine::Vec3 stood = WorldPosition(u.base_entity);
  const int64_t last_entity = number_pools.entity_number;
  DestroyBattleUnit(key);

  // A part sits 0.5 data units beside the top's centre, 10 above the base.
  auto near = [](kengine::Vec3 a, kengine::Vec3 b) {
    return Distance3D(a.x, a.y, a.z, b.x, b.y, b.z) < 15.0f;
  };
  int fallen = 0, kept = 0;
  for (const DroidPart& part : Items(u.parts)) {
    const kengine::EntityRecord& e = Entity(part.entity);
    if (e.body.type == kBodyPartBox) {
      ++fallen;
      EXPECT_EQ(e.place.parent, 0);
      EXPECT_TRUE(near(WorldPosition(part.entity), stood));
    } else {
      ++kept;
      EXPECT_TRUE(near(WorldPosition(part.entity), {10000.0f, 10.0f, 0.0f}));
    }
  }
  EXPECT_GT(fallen, 0);
  EXPECT_GT(kept, 0);

  int pieces = 0;
  for (int64_t e = last_entity + 1; e <= number_pools.entity_number; ++e) {
    if (!IsEntity(e)) continue;
    ++pieces;
    EXPECT_EQ(Entity(e).body.type, kBodyBox);
    EXPECT_NEAR(Entity(e).place.scale.x, 0.5f * 10.0f * 3.515f, 1e-3);
    EXPECT_NEAR(WorldPosition(e).x, stood.x, u.height / 2 + 1);
  }
  EXPECT_GT(pieces, 15);
  EXPECT_LT(pieces, 30);
}

// A type with every destruction effect: two explosions, a scorch mark, a fire that burns on the
// ground and a smoke that rises at a random height, a flash, a wreck and lit, smoking pieces.
class UnitWreckTest : public UnitDestructionTest {
 protected:
  void SetUp() override {
    UnitDestructionTest::SetUp();
    for (const char* script : {"Boom", "Smoke", "Fire"}) Model().particle_scripts.insert(script);
    CombatDroidType& t = DroidType("wrecked", true);
    t.destr_exp.Append() = {"Boom", 1.0f};
    t.destr_exp.Append() = {"Smoke", 2.0f};
    t.destr_shadow.Append() = {"scorch", 1.5f};
    t.destr_emitter.Append() = {"Fire", 2.0f, 0.5f, -3.0f, "burn"};
    t.destr_emitter.Append() = {"Smoke", 0.0f, 12.0f, 0.0f, "rnd"};
    t.destr_temp_light = "flash";
    t.destr_entity.Append() = {"wreck", 0.0f, 2.0f, 0.0f};
    for (int i = 0; i < 20; ++i) t.destr_pieces.Append() = "glowing";
    Type("scorch", "create,plane,2,2");
    ObjectType& wreck = Type("wreck", "create,cube,1");
    wreck.phys_type = 2;
    wreck.phys_weight = 40;
    wreck.phys_elast = 0.1f;
    wreck.phys_frict = 0.9f;
    ObjectType& glowing = Type("glowing", "create,cube,0.2");
    glowing.phys_type = 2;
    glowing.phys_weight = 1;
    glowing.pre_scale = 0.5f;
    glowing.din_light = "ember";
    glowing.din_light_offset = {0.0f, 1.0f, 0.0f};
    glowing.particles.Append() = "Fire,0,0,0";
    sound_light_defs.TempLightTypes.FindOrAdd("flash") = {20, 5, {1, 1, 1}, {255, 200, 100}, 80, 1};
    sound_light_defs.DinLightTypes.FindOrAdd("ember").range = 30.0f;
    engine_config.cdrd_dstr_ent_del_by_time = 5;
    key_ = Spawn(2, "wrecked", 5, 2);
    SetBattleUnitYaw(key_, 270.0f, 1);
  }

  // Debris of the type: a group of so many scrap cubes, 2 world units across.
  static void ThrowScrap(CombatDroidType& t, int64_t count) {
    t.destr_pieces_group = "droid_scrap";
    Type("scrap", "create,cube,0.2").phys_type = 2;
    PiecesGroup& scrap = debris_types.PiecesGroups.FindOrAdd("droid_scrap");
    scrap.objects_list.Append() = "scrap";
    scrap.num_min_max = {count, count};
    scrap.scale_min_max = {1.0f, 1.0f};
  }

  // The effects of one script, as (frames, x, y, z).
  static std::vector<ParticleEffect> Effects(const std::string& script) {
    std::vector<ParticleEffect> found;
    for (const ParticleEffect& e : Items(particles.ParticleEffects))
      if (e.script == script) found.push_back(e);
    return found;
  }

  std::string key_;
};

TEST_F(UnitWreckTest, ExplosionsScorchFireAndFlashAppearAtTheEffectPoint) {
  BattleUnit& u = Unit(key_);
  const float wx = CellToWorld(5.0f), wy = u.height / 2.0f, wz = CellToWorld(2.0f);
  const int64_t entities_before = static_cast<int64_t>(Model().entities.size());
  DestroyBattleUnit(key_);

  std::vector<ParticleEffect> booms = Effects("Boom");
  ASSERT_EQ(booms.size(), 1u);
  EXPECT_EQ(booms[0].frames_left, 200);
  EXPECT_EQ(booms[0].position, (std::array<float, 3>{wx, wy + 10.0f, wz}));
  std::vector<ParticleEffect> smokes = Effects("Smoke");
  ASSERT_EQ(smokes.size(), 2u);
  std::sort(smokes.begin(), smokes.end(), [](const ParticleEffect& a, const ParticleEffect& b) {
    return a.frames_left > b.frames_left;
  });
  EXPECT_EQ(smokes[0].frames_left, 200);
  EXPECT_FLOAT_EQ(smokes[0].position[1], wy + 20.0f);
  // The random smoke: its height within the roll, never raised by the droid's.
  EXPECT_EQ(smokes[1].frames_left, -1);
  EXPECT_FLOAT_EQ(smokes[1].position[0], wx);
  EXPECT_GE(smokes[1].position[1], -12.0f);
  EXPECT_LE(smokes[1].position[1], 12.0f);
  // The fire at its own offset and height; the pieces' fires start higher up.
  int ground_fires = 0;
  for (const ParticleEffect& fire : Effects("Fire")) {
    EXPECT_EQ(fire.frames_left, -1);
    if (fire.position[1] != 0.5f) continue;
    ++ground_fires;
    EXPECT_EQ(fire.position, (std::array<float, 3>{wx + 2.0f, 0.5f, wz - 3.0f}));
  }
  EXPECT_EQ(ground_fires, 1);

  // The scorch mark lies flat on the ground, 15 world units across.
  int scorches = 0;
  for (const auto& [number, e] : Model().entities) {
    if (e.place.scale.x != 15.0f) continue;
    ++scorches;
    EXPECT_FLOAT_EQ(e.place.scale.y, 1.0f);
    EXPECT_FLOAT_EQ(e.place.scale.z, 15.0f);
    EXPECT_NEAR(WorldPosition(number).x, wx, 1e-3);
    EXPECT_NEAR(WorldPosition(number).y, 0.01f, 1e-4);
    EXPECT_NEAR(WorldPosition(number).z, wz, 1e-3);
  }
  EXPECT_EQ(scorches, 1);
  EXPECT_GT(static_cast<int64_t>(Model().entities.size()), entities_before);

  std::vector<TempLight> flashes = Items(scene_lights.TempLights);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0].start_delay, 0);
  const kengine::Vec3 flash =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kLight, flashes[0].light))
          .position;
  EXPECT_NEAR(flash.x, wx, 1e-3);
  EXPECT_NEAR(flash.y, wy, 1e-3);
  EXPECT_NEAR(flash.z, wz, 1e-3);
}

TEST_F(UnitWreckTest, TheWreckLiesWhereTheBodyStoodUntilItsTimeAndCountsAsPlaced) {
  BattleUnit& u = Unit(key_);
  const kengine::Vec3 body = WorldPosition(u.base_entity);
  DestroyBattleUnit(key_);

  int64_t wreck = 0;
  for (const auto& [number, e] : Model().entities)
    if (e.body.type == kBodyBox && e.place.scale.x == 10.0f && e.mesh && number > 3500)
      wreck = number;
  ASSERT_NE(wreck, 0);
  const kengine::EntityRecord& w = Entity(wreck);
  EXPECT_NEAR(WorldPosition(wreck).x, body.x, 1e-3);
  EXPECT_NEAR(WorldPosition(wreck).z, body.z, 1e-3);
  // Its offset would sink it into the ground, with the droid's base: it lies on the ground.
  EXPECT_NEAR(EntityWorldBoundingBox(wreck, kBoxMinY), 0.0f, 1e-3);
  EXPECT_FLOAT_EQ(w.body.mass, 40.0f);
  const PlacedObject* placed = FindPlacedObject(wreck);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->object_type, "wreck");
  EXPECT_EQ(placed->body_flag, 1);
  EXPECT_NEAR(placed->position[0], body.x, 1e-3);
  EXPECT_NEAR(placed->position[1], WorldPosition(wreck).y, 1e-3);
  EXPECT_FLOAT_EQ(placed->rotation[1], 270.0f);
  EXPECT_FLOAT_EQ(placed->scale[0], 10.0f);

  // The wreck and the fallen parts go after their time; the pieces' effects last as long.
  std::vector<int64_t> fallen;
  for (const DroidPart& part : Items(u.parts))
    if (Entity(part.entity).body.type == kBodyPartBox) fallen.push_back(part.entity);
  for (int i = 0; i < 5; ++i) UpdateTimedRemovals();
  EXPECT_TRUE(IsEntity(wreck));
  UpdateTimedRemovals();
  EXPECT_FALSE(IsEntity(wreck));
  for (int64_t part : fallen) EXPECT_FALSE(IsEntity(part));
  for (const DroidPart& part : Items(u.parts)) {
    if (std::find(fallen.begin(), fallen.end(), part.entity) == fallen.end()) {
      EXPECT_TRUE(IsEntity(part.entity));
    }
  }
}

// Every body the destruction makes starts with its whole box on or above the field's ground
// (y = 0), though the droid's base and the parts on it stand below it and the wreck's offset is
// below that; and they are all of the droids' group, with the living droids.
TEST_F(UnitWreckTest, EverythingADroidLeavesStartsOnTheGroundInTheDroidsGroup) {
  CombatDroidType& t = combat_droid_types.CombatDroidTypes.FindOrAdd("wrecked");
  for (int i = 0; i < 19; ++i) t.attach_gun.Append() = *t.attach_gun.First();  // on the base
  t.destr_entity.First()->y = -3.0f;
  ThrowScrap(t, 6);
  const std::string key = Spawn(1, "wrecked", 3, 3);
  const std::string other = Spawn(1, "plain", 1, 1);
  BattleUnit& u = Unit(key);
  ASSERT_LT(EntityY(u.base_entity), 0.0f);
  const int64_t last_entity = number_pools.entity_number;
  DestroyBattleUnit(key);

  std::set<int64_t> parts;
  for (const DroidPart& part : Items(u.parts)) parts.insert(part.entity);
  int bodies = 0;
  for (const auto& [number, e] : Model().entities) {
    if (e.body.type <= kBodyStatic || (number <= last_entity && !parts.count(number))) continue;
    SCOPED_TRACE(number);
    ++bodies;
    EXPECT_GE(EntityWorldBoundingBox(number, kBoxMinY), -1e-3f);
    EXPECT_EQ(e.body_group, kDroidBodies);
  }
  EXPECT_GT(bodies, 20);  // the wreck, the parts that fell, the pieces and the debris
  EXPECT_EQ(Entity(Unit(other).base_entity).body_group, kDroidBodies);
}

// A commander hovers beside the field, its place kept as world x, height and world z: its
// destruction goes off under it, not where those figures would lie taken as cells.
TEST_F(UnitWreckTest, ACommandersDestructionGoesOffWhereItHovers) {
  CombatDroidType& t = DroidType(kCommanderType, false);
  t.destr_exp.Append() = {"Boom", 1.0f};
  ThrowScrap(t, 3);
  const std::string commander = std::to_string(SpawnBattleCommander(1, kCommanderType));
  BattleUnit& u = Unit(commander);
  const kengine::Vec3 hover = WorldPosition(u.base_entity);
  ring_objects.DebrisEntities.Clear();
  DestroyBattleUnit(commander);

  std::vector<ParticleEffect> booms = Effects("Boom");
  ASSERT_EQ(booms.size(), 1u);
  EXPECT_NEAR(booms[0].position[0], hover.x, 1e-3);
  EXPECT_NEAR(booms[0].position[1], u.height / 2.0f + 10.0f, 1e-3);
  EXPECT_NEAR(booms[0].position[2], hover.z, 1e-3);
  std::vector<int64_t> debris = Items(ring_objects.DebrisEntities);
  ASSERT_EQ(debris.size(), 3u);
  for (int64_t piece : debris) {
    EXPECT_NEAR(EntityX(piece), hover.x, 1.0f);
    EXPECT_NEAR(EntityZ(piece), hover.z, 1.0f);
  }
}

TEST_F(UnitWreckTest, ThrownPiecesCarryTheirLightAndFireForTheWrecksTime) {
  DestroyBattleUnit(key_);
  Map<PhysicsObjectEffect>& effects = physics_object_effects.PhysicsObjectEffects;
  // Each of the 20 pieces flies with a chance of 9 in 11.
  EXPECT_GT(effects.Size(), 10);
  EXPECT_LT(effects.Size(), 21);
  for (PhysicsObjectEffect& e : Items(effects)) {
    EXPECT_EQ(e.lifetime, 5);
    EXPECT_TRUE(IsLight(e.light));
    EXPECT_NE(scene_lights.FlickerLights.Find(std::to_string(e.light)), nullptr);
    ASSERT_EQ(e.emitters.Size(), 1);
    EXPECT_TRUE(IsParticleEmitter(*e.emitters.First()));
  }
  for (int i = 0; i < 5; ++i) UpdatePhysicsObjectEffects();
  EXPECT_TRUE(effects.Empty());
}

// The destruction is heard, bursts into the type's debris on the ground and blasts what lies
// around the body: a crate within the blast's radius is hit with its damage, one beyond is not.
TEST_F(UnitWreckTest, TheDestructionIsHeardBurstsIntoDebrisAndBlastsWhatLiesAround) {
  StartMedia();
  std::filesystem::create_directories(dir_ / "resources/sounds");
  std::filesystem::copy_file(
      std::string(KESTROV_SOURCE_DIR) + "/tests/platform/media/fixtures/tone.wav",
      dir_ / "resources/sounds/tone.wav");
  resource_cache.sounds = "resources\\sounds";
  sound_light_defs.SoundDefs.FindOrAdd("droid_blast") = {"tone.wav", 100, 0};
  const int64_t blast_sound = FetchSound("droid_blast", 0);
  ASSERT_GT(blast_sound, 0);
  CombatDroidType& t = combat_droid_types.CombatDroidTypes.FindOrAdd("wrecked");
  t.destr_sound = "droid_blast";
  t.destr_pieces_group = "droid_scrap";
  Type("scrap", "create,cube,0.2");
  PiecesGroup& scrap = debris_types.PiecesGroups.FindOrAdd("droid_scrap");
  scrap.objects_list.Append() = "scrap";
  scrap.num_min_max = {4, 4};
  scrap.scale_min_max = {0.5f, 0.5f};
  t.destr_act = {"explode_with_damage_radius", "blast"};
  t.destr_act_damage = 50.0f;
  t.destr_act_radius = 3.0f;
  Type("crate").phys_receive_impulse = 1;
  BattleUnit& u = Unit(key_);
  const kengine::Vec3 body = WorldPosition(u.base_entity);
  const int64_t near = CreateObjectEntity("crate", -1, 0);
  MoveEntity2(near, body.x + 20.0f, body.y, body.z, kSpaceWorld);
  const int64_t beyond = CreateObjectEntity("crate", -1, 0);
  MoveEntity2(beyond, body.x + 40.0f, body.y, body.z, kSpaceWorld);
  ring_objects.DebrisEntities.Clear();
  explosions.PendingExplosionDamages.Clear();

  DestroyBattleUnit(key_);
  int blasts = 0;
  for (const SoundVoice& voice : sounds_playing()) blasts += voice.sound == blast_sound;
  EXPECT_EQ(blasts, 1);

  const float wx = CellToWorld(5.0f), wz = CellToWorld(2.0f);
  std::vector<int64_t> debris = Items(ring_objects.DebrisEntities);
  ASSERT_EQ(debris.size(), 4u);
  for (int64_t piece : debris) {
    const kengine::Vec3 at = WorldPosition(piece);
    EXPECT_NEAR(at.x, wx, 1e-2);
    EXPECT_NEAR(at.y, 1.0f, 1e-2);
    EXPECT_NEAR(at.z, wz, 1e-2);
    EXPECT_NEAR(GetEntityAttribute(piece, kAttributeScaleX), 5.0f, 1e-2)
        << "scaled by the world scale";
  }

  std::vector<PendingExplosionDamage> hits = Items(explosions.PendingExplosionDamages);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].entity, near);
  EXPECT_FLOAT_EQ(hits[0].damage, 50.0f);
  EXPECT_FLOAT_EQ(hits[0].radius, 30.0f);
  EXPECT_NEAR(hits[0].distance, 20.0f, 1e-3);
  EXPECT_EQ(hits[0].centre, (Vec3{body.x, body.y, body.z}));
}

}  // namespace
