// Combat in the demo dungeon, frame by frame through the whole frame loop: the hero's laser hits
// a guard on the frame its speed and the distance give, and a last hit kills it and leaves its
// loot; a blast by the stores hurts and pushes the crates within its radius and leaves the others
// alone; and a long exchange of fire leaves no shot, casing, trail or ribbon behind once it is
// over, nor anything at all after the teardown. A muzzle flash, turned any way, shows its glow
// alone.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "actors/actor_update.h"
#include "actors/explosions.h"
#include "actors/firing.h"
#include "defs/engine_config.h"
#include "demo_fixture.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "game/scene_teardown.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/defs/loot_table.h"
#include "model/defs/weapon_types.h"
#include "model/explosions.h"
#include "model/game_start.h"
#include "model/object_entities.h"
#include "model/particles.h"
#include "model/placed_objects.h"
#include "model/player_control.h"
#include "model/shots.h"
#include "platform/engine/model.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/media/sounds.h"
#include "services/resource_cache.h"

namespace {

class DemoCombatTest : public DemoLocationTest {
 protected:
  void SetUp() override {
    DemoLocationTest::SetUp();
    LoadEngineConfig();
    CreateCamera(1, 0, 0, 100, 100);  // the main camera
    world_values.scene_name = "dungeon.scn";
    StartFirstGame();
    // Let the bodies settle and the hero be placed at its start.
    for (int i = 0; i < 60; ++i) RunFramePass();
  }
  static Actor& ActorOf(const std::string& name) { return *actors.Actors.Find(name); }
  // What the actor update will do each frame: the gun points ride on the actor.
  static void CarryGuns(Actor& a) { MoveEntity2(a.camera_anchor, a.x, a.y, a.z, kSpaceWorld); }
  static float Speed(int64_t e) { return GetEntityAttribute(e, kAttributeBodySpeed); }
  // The actor fires slot 0 as fast as its gun reloads, never too hot to fire: the actor update's
  // part (guns cool and reload, the gun points ride on the actor), then the shot.
  static void FireAtWill(const std::string& name) {
    Actor& a = ActorOf(name);
    for (ActorWeaponSlot& slot : a.weapons) {
      slot.heat = 0;
      if (slot.reload > 0) --slot.reload;
    }
    CarryGuns(a);
    FireActorWeapons(name, 0);
  }
  static bool Playing(const std::string& name) {
    const LoadedSound* s = resource_cache.LoadedSounds.Find(name);
    for (const SoundVoice& voice : sounds_playing())
      if (s && voice.sound == s->sound) return true;
    return false;
  }
  // Live objects that only shots and casings make: projectiles and casings in their pools, and
  // ribbons on their nodes, effects and materials of the automatic numbers.
  static size_t ShotObjects() {
    size_t n = 0;
    for (const auto& [e, r] : Model().entities) n += e >= 2500 && e <= 4000 ? 1 : 0;
    for (const auto& [k, r] : Model().nodes) n += k >= 1000000 ? 1 : 0;
    for (const auto& [k, r] : Model().effects) n += k >= 1000000 ? 1 : 0;
    return n;
  }
  static size_t TrailEmitters() {
    size_t n = 0;
    for (const auto& [k, r] : Model().emitters)
      for (const char* trail : {"laser_glow", "laser_glow_blue", "laser_haze", "rocket_smoke",
                                "rocket_fire", "grenade_trail", "emi_glow"})
        n += r.script == trail ? 1 : 0;
    return n;
  }
};

TEST_F(DemoCombatTest, TheHerosLaserHitsAGuardOnTheFrameItsSpeedAndTheDistanceGive) {
  EXPECT_TRUE(LoggedLine("Error count : 0"));
  StartMedia();
  FetchSound("laser_exp_1", 0);                                   // as the interface assets load it
  weapon_types.GunTypes.FindOrAdd("Techo laser").accuracy = 100;  // a sure shot
  Actor& hero = ActorOf(kHeroActorName);
  Actor& guard = ActorOf("hall_guard");
  // The guard holds still and the vault door, which stands between them, lets the shot through.
  guard.patrol_points.Clear();
  FreeEntityBody(active_objects.ActiveObjects.Find("vault_door")->entity);
  hero.weapons[1].gun = "";  // only the laser fires here
  // Aimed at the middle of the guard's body: its model stands on the floor, and a line to the
  // model's feet meets the floor first at this distance.
  hero.target_entity = guard.phys_entity;
  CarryGuns(hero);
  const float life = guard.life;
  FireActorWeapons(kHeroActorName, 1);
  ASSERT_EQ(shots.Shots.Size(), 1);
  shots.Shots.Reset();
  const Shot shot = *shots.Shots.Next();
  EXPECT_FLOAT_EQ(shot.speed, 30.0f);
  // Where the laser's line meets the guard's body, and the frame that reaches it.
  ASSERT_EQ(RayCollide(shot.start[0], shot.start[1], shot.start[2], shot.aim[0], shot.aim[1],
                       shot.aim[2]),
            guard.phys_entity);
  const float distance =
      std::hypot(PickX() - shot.start[0], PickY() - shot.start[1], PickZ() - shot.start[2]);
  const int frame = static_cast<int>(std::ceil(distance / shot.speed));
  ASSERT_GT(frame, 2);
  for (int i = 1; i < frame; ++i) {
    RunFramePass();
    ASSERT_EQ(guard.life, life) << "still in flight after frame " << i;
  }
  RunFramePass();
  EXPECT_TRUE(shots.Shots.Empty());
  // The laser's damage less the guard's armour of 4 (its shield is down).
  EXPECT_FLOAT_EQ(guard.life, life - (shot.damage - 4));
  const AggressionEntry* by = guard.aggression.Find(kHeroActorName);
  ASSERT_NE(by, nullptr);
  EXPECT_EQ(by->kind, "actor");
  EXPECT_TRUE(Playing("laser_exp_1"));
  int sparks = 0;
  for (const auto& [n, e] : Model().emitters) sparks += e.script == "sparks" ? 1 : 0;
  EXPECT_GE(sparks, 1) << "the hit effects";
  EXPECT_TRUE(ErrorLines().empty()) << ErrorLines()[0];
}

// Holding fire, the hero's laser shows a bolt in flight and a flash at the muzzle that stands
// aside and ahead of the view: small enough from there not to cover it.
TEST_F(DemoCombatTest, TheHerosLaserShowsABoltAndAFlashBesideTheView) {
  Actor& hero = ActorOf(kHeroActorName);
  hero.weapons[1].gun = "";  // only the laser fires here
  input_mouse_button_event(1, true);
  RunFramePass();
  input_mouse_button_event(1, false);
  ASSERT_EQ(shots.Shots.Size(), 1);
  shots.Shots.Reset();
  const Shot& shot = *shots.Shots.Next();
  ASSERT_EQ(IsEntity(shot.entity), 1);
  EXPECT_FALSE(Model().entities.at(shot.entity).hidden);
  const float across =
      EntityBoundingBox(shot.entity, kBoxMaxX) - EntityBoundingBox(shot.entity, kBoxMinX);
  EXPECT_GE(across, 0.5f) << "a bolt to be seen, in world units";

  const ActorWeaponSlot& laser = hero.weapons[0];
  ASSERT_NE(laser.flash_entity, 0);
  EXPECT_FALSE(Model().entities.at(laser.flash_entity).hidden) << "the flash shows";
  const int64_t camera = hero.camera;
  const float distance = std::hypot(EntityX(laser.flash_entity) - CameraX(camera),
                                    EntityY(laser.flash_entity) - CameraY(camera),
                                    EntityZ(laser.flash_entity) - CameraZ(camera));
  const float half_width = weapon_types.AmmoTypes.Read(laser.ammo).shot_flash_size * 10 / 2;
  EXPECT_LT(std::atan2(half_width, distance) * 57.3f, 10.0f) << "degrees of the view it covers";
}

// A flash's texture is turned by a random angle each frame it shows; the turned plane's corners
// reach 0.71 of the texture's width from its middle, into the texture's next copies, whose own
// middles lie 1 away. Each demo flash is black from 0.29 of its width out: turned any way, the
// plane shows its own glow and nothing of its neighbours' (which would be hard-edged bits of
// light along the plane's edges).
TEST_F(DemoCombatTest, EveryMuzzleFlashShowsOnlyItsGlowAtAnyTurn) {
  image_decoders_register();  // the pictures' pixels, as the program reads them
  Map<AmmoType>& ammo = weapon_types.AmmoTypes;
  int flashes = 0;
  for (ammo.Reset(); const AmmoType* a = ammo.Next();) {
    if (a->shot_flash_texture.empty()) continue;
    SCOPED_TRACE(a->shot_flash_texture);
    ++flashes;
    const kengine::TextureRecord* t =
        kengine::texture_pixels(FetchTexture(a->shot_flash_texture, 0));
    ASSERT_NE(t, nullptr);
    ASSERT_GT(t->width, 0);
    ASSERT_EQ(t->width, t->height);
    const float middle = (static_cast<float>(t->width) - 1) / 2;
    int lit_outside = 0, brightest = 0;
    for (int y = 0; y < t->height; ++y)
      for (int x = 0; x < t->width; ++x) {
        const uint8_t* p = &t->rgba[static_cast<size_t>((y * t->width + x) * 4)];
        const int light = std::max({p[0], p[1], p[2]});
        brightest = std::max(brightest, light);
        const float from_middle =
            std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle);
        if (from_middle > 0.29f * static_cast<float>(t->width) && light > 2) ++lit_outside;
      }
    EXPECT_GT(brightest, 200) << "a glow in the middle";
    EXPECT_EQ(lit_outside, 0);
  }
  EXPECT_EQ(flashes, 3);
}

TEST_F(DemoCombatTest, AShotIntoTheHallWallEndsAtTheWallAndChipsIt) {
  StartMedia();
  for (const char* name : {"hit_earth", "hit_default"}) FetchSound(name, 0);  // as at start
  weapon_types.GunTypes.FindOrAdd("Techo laser").accuracy = 100;              // a sure shot
  Actor& hero = ActorOf(kHeroActorName);
  hero.weapons[1].gun = "";  // only the laser fires here
  // The hero stands in the hall facing its west wall (yaw 90 looks along -x).
  HeroStartState& start = hero_start;
  start.hero_start_x = 5;
  start.hero_start_y = 0.8f;
  start.hero_start_z = -8;
  start.hero_place_frames = 1000000;
  hero_motion.hero_yaw = 90;
  hero_motion.hero_pitch = 0;
  for (int i = 0; i < 5; ++i) RunFramePass();
  FireActorWeapons(kHeroActorName, 0);
  ASSERT_EQ(shots.Shots.Size(), 1);
  shots.Shots.Reset();
  const Shot shot = *shots.Shots.Next();
  // The wall the laser's line meets, and the frame that reaches it.
  const int64_t wall = RayCollide(shot.start[0], shot.start[1], shot.start[2], shot.aim[0],
                                  shot.aim[1], shot.aim[2]);
  const float hit[3] = {PickX(), PickY(), PickZ()};
  const PlacedObjectRecord* placed = placed_objects.PlacedObjects.Find(std::to_string(wall));
  ASSERT_TRUE(placed && *placed);
  ASSERT_EQ((*placed)->object_type, "wall");
  EXPECT_NEAR(hit[0], -80, 3) << "the hall's west wall";
  const float distance =
      std::hypot(hit[0] - shot.start[0], hit[1] - shot.start[1], hit[2] - shot.start[2]);
  const int frame = static_cast<int>(std::ceil(distance / shot.speed));
  ASSERT_GT(frame, 2);
  Shot last = shot;
  for (int i = 1; i < frame; ++i) {
    RunFramePass();
    ASSERT_EQ(shots.Shots.Size(), 1) << "still in flight after frame " << i;
    shots.Shots.Reset();
    last = *shots.Shots.Next();
    EXPECT_GT(last.pos[0], hit[0]) << "short of the wall";
  }
  RunFramePass();
  EXPECT_TRUE(shots.Shots.Empty()) << "ended at the wall";
  EXPECT_TRUE(IsEntity(wall));
  // A stone wall chips where the shot met it, and sounds like stone.
  for (const char* chips : {"exp_smal_piece_1", "exp_smal_piece_2"}) {
    int at_wall = 0;
    for (const auto& [n, e] : Model().emitters) {
      if (e.script != chips) continue;
      const auto p =
          kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kParticleEmitter, n))
              .position;
      at_wall += std::hypot(p.x - hit[0], p.y - hit[1], p.z - hit[2]) < 0.01f ? 1 : 0;
    }
    EXPECT_EQ(at_wall, 1) << chips;
  }
  EXPECT_TRUE(Playing("hit_earth") || Playing("hit_default"));
  EXPECT_TRUE(ErrorLines().empty()) << ErrorLines()[0];
}

TEST_F(DemoCombatTest, ABlastByTheStoresHurtsAndPushesTheCratesWithinItsRadiusOnly) {
  const char* near[] = {"vault_crate_1", "vault_crate_2", "vault_crate_3"};
  const char* far[] = {"vault_crate_4", "vault_crate_5"};
  const float cx = -200, cy = 5, cz = -190, radius = 60, damage = 20;
  // The crates may still settle a little: pushes are measured against their speed before.
  std::map<std::string, float> before;
  for (const char* name : near)
    before[name] = Speed(active_objects.ActiveObjects.Find(name)->entity);
  for (const char* name : far)
    before[name] = Speed(active_objects.ActiveObjects.Find(name)->entity);
  ExplodeAtPoint(cx, cy, cz, radius, damage);
  EXPECT_EQ(explosions.PendingExplosionDamages.Size(), 3);
  UpdateExplosions();
  for (const char* name : near) {
    SCOPED_TRACE(name);
    const ActiveObject& crate = *active_objects.ActiveObjects.Find(name);
    EXPECT_FLOAT_EQ(crate.life, 30 - damage) << "active objects lose the full damage";
    // The push by the falloff, on a body of mass 20.
    const int64_t e = crate.entity;
    const float d = std::hypot(EntityX(e) - cx, EntityY(e) - cy, EntityZ(e) - cz);
    const float f = 100 - d / (radius / 100);
    EXPECT_NEAR(Speed(e), d / radius * damage / 2 / 100 * f / 20, before[name] + 1e-3);
  }
  for (const char* name : far) {
    const ActiveObject& crate = *active_objects.ActiveObjects.Find(name);
    EXPECT_FLOAT_EQ(crate.life, 30);
    EXPECT_FLOAT_EQ(Speed(crate.entity), before[name]);
  }
  // A second blast breaks the near ones.
  ExplodeAtPoint(cx, cy, cz, radius, damage);
  RunFramePass();
  for (const char* name : near) EXPECT_EQ(active_objects.ActiveObjects.Find(name)->life, 0.0f);
  EXPECT_FLOAT_EQ(ActorOf(kHeroActorName).life, 150) << "far away and not in a town";
}

TEST_F(DemoCombatTest, ALongExchangeOfFireLeavesNothingOfItsShotsBehind) {
  const size_t before = ShotObjects();
  const size_t effects_before = particles.ParticleEffects.Size();
  const char* shooters[] = {kHeroActorName, "hall_guard", "west_scout", "east_walker"};
  size_t most_shots = 0, most_shells = 0;
  for (int frame = 0; frame < 600; ++frame) {
    for (const char* name : shooters) {
      ActorOf(name).rot_y = static_cast<float>((frame * 7) % 360);
      FireAtWill(name);
    }
    RunFramePass();
    most_shots = std::max(most_shots, static_cast<size_t>(shots.Shots.Size()));
    most_shells = std::max(most_shells, static_cast<size_t>(shots.Shells.Size()));
  }
  EXPECT_GT(most_shots, 5u);
  EXPECT_GT(most_shells, 5u);
  // The last shots land, the casings age out (300 frames for a bullet's). The guards would go on
  // firing at the hero by themselves: their guns stay loading meanwhile.
  for (const char* name : shooters)
    for (ActorWeaponSlot& slot : ActorOf(name).weapons) slot.reload = 100000;
  for (int frame = 0; frame < 700; ++frame) RunFramePass();
  EXPECT_TRUE(shots.Shots.Empty());
  EXPECT_TRUE(shots.Shells.Empty());
  EXPECT_EQ(ShotObjects(), before);
  EXPECT_EQ(TrailEmitters(), 0u);
  // The endless records of the trails went with them; what is left are timed effects.
  size_t endless = 0;
  Map<ParticleEffect>& all = particles.ParticleEffects;
  for (all.Reset(); const ParticleEffect* e = all.Next();) endless += e->frames_left < 0 ? 1 : 0;
  EXPECT_LE(endless, effects_before);

  // Fire once more and leave the scene with shots and casings in the air.
  for (const char* name : shooters) {
    for (ActorWeaponSlot& slot : ActorOf(name).weapons) slot.reload = 0;
    FireActorWeapons(name, 0);
  }
  RunFramePass();
  ExplodeAtPoint(0, 0, 0, 100, 10);
  ASSERT_FALSE(shots.Shots.Empty());
  TearDownScene();
  EXPECT_TRUE(shots.Shots.Empty());
  EXPECT_TRUE(shots.Shells.Empty());
  EXPECT_TRUE(explosions.PendingExplosionDamages.Empty());
  EXPECT_EQ(ShotObjects(), 0u);
  EXPECT_TRUE(Model().emitters.empty());
}

// The scout fires round about, its back to the west wall: every casing it throws out lands on the
// floor, stops there and sleeps, all of them on the hall's side of the wall.
TEST_F(DemoCombatTest, CasingsComeToRestOnTheFloorAndStayInsideTheWalls) {
  Actor& scout = ActorOf("west_scout");
  scout.life = 1e9f;
  // Where the wall's face is, and the floor under the scout.
  const float y = scout.y;
  ASSERT_GE(RayCollideExcept(scout.x, y, scout.z, scout.x - 200, y, scout.z, scout.phys_entity, -1),
            0);
  const float wall = PickX();
  ASSERT_GE(RayCollideExcept(scout.x, y, scout.z, scout.x, y - 100, scout.z, scout.phys_entity, -1),
            0);
  const float floor = PickY();
  // Its patrol holds it by the wall, as near as its body lets it stand.
  const float half = (EntityBoundingBox(scout.phys_entity, kBoxMaxX) -
                      EntityBoundingBox(scout.phys_entity, kBoxMinX)) /
                     2;
  const float x = wall + half + 0.5f;
  const List<PatrolPoint> patrol = scout.patrol_points;
  const float home_x = scout.x, home_z = scout.z;
  scout.patrol_points.Clear();
  scout.patrol_points.Append() = {x, y, scout.z};
  scout.patrol_points.Append() = {x, y, scout.z + 1};
  UpdateActor("west_scout", x, y, scout.z, 0, 0, 0, kActorMoveTo);
  std::set<int64_t> thrown;
  for (int frame = 0; frame < 120; ++frame) {
    scout.rot_y = static_cast<float>((frame * 13) % 360);
    FireAtWill("west_scout");
    RunFramePass();
    for (shots.Shells.Reset(); const Shell* shell = shots.Shells.Next();)
      thrown.insert(shell->entity);
  }
  for (ActorWeaponSlot& slot : scout.weapons) slot.reload = 100000;
  ASSERT_GT(thrown.size(), 10u);
  // The scout goes back to its round, and leaves the casings alone: two seconds on, before the
  // first of them ages out.
  scout.patrol_points = patrol;
  UpdateActor("west_scout", home_x, y, home_z, 0, 0, 0, kActorMoveTo);
  for (int frame = 0; frame < 120; ++frame) RunFramePass();
  ASSERT_EQ(shots.Shells.Size(), static_cast<int64_t>(thrown.size()));
  for (shots.Shells.Reset(); const Shell* shell = shots.Shells.Next();) {
    const int64_t c = shell->entity;
    EXPECT_GT(EntityX(c), wall) << c << " passed the wall";
    EXPECT_NEAR(EntityY(c), floor, 2.0f) << c << " lies on the floor";
    EXPECT_EQ(Speed(c), 0.0f) << c << " at rest";
  }
  // Asleep, a casing moves no more, frame after frame.
  std::map<int64_t, Vec3> at;
  for (shots.Shells.Reset(); const Shell* shell = shots.Shells.Next();)
    at[shell->entity] = {EntityX(shell->entity), EntityY(shell->entity), EntityZ(shell->entity)};
  for (int frame = 0; frame < 10; ++frame) RunFramePass();
  for (const auto& [c, p] : at) {
    EXPECT_EQ(EntityX(c), p[0]) << c;
    EXPECT_EQ(EntityY(c), p[1]) << c;
    EXPECT_EQ(EntityZ(c), p[2]) << c;
  }
}

// The scout fires on the spot for two seconds, its casings dropping round its feet: it stays on
// the floor rather than standing on them, and once the fire stops they fall asleep where they
// lie while it goes on pacing beside them.
TEST_F(DemoCombatTest, AGuardFiringOnTheSpotStaysOnTheFloorAndItsCasingsSleepBesideIt) {
  Actor& scout = ActorOf("west_scout");
  scout.life = 1e9f;
  const float x = scout.x, z = scout.z;
  scout.patrol_points.Clear();
  scout.patrol_points.Append() = {x, scout.y, z};
  scout.patrol_points.Append() = {x, scout.y, z + 1};
  for (int frame = 0; frame < 30; ++frame) RunFramePass();
  const float standing = EntityY(scout.phys_entity);
  float highest = standing;
  std::set<int64_t> thrown;
  for (int frame = 0; frame < 120; ++frame) {
    FireAtWill("west_scout");
    RunFramePass();
    highest = std::max(highest, EntityY(scout.phys_entity));
    for (shots.Shells.Reset(); const Shell* shell = shots.Shells.Next();)
      thrown.insert(shell->entity);
  }
  ASSERT_GT(thrown.size(), 10u);
  EXPECT_LT(highest - standing, 0.5f) << "lifted by its casings";
  for (ActorWeaponSlot& slot : scout.weapons) slot.reload = 100000;
  float nearest = EntityZ(scout.phys_entity), farthest = nearest;
  for (int frame = 0; frame < 60; ++frame) {
    RunFramePass();
    nearest = std::min(nearest, EntityZ(scout.phys_entity));
    farthest = std::max(farthest, EntityZ(scout.phys_entity));
  }
  EXPECT_GT(farthest - nearest, 0.1f) << "it paces on";
  int awake = 0;
  for (shots.Shells.Reset(); const Shell* shell = shots.Shells.Next();)
    awake += Speed(shell->entity) > 0 ? 1 : 0;
  EXPECT_EQ(awake, 0) << "of " << thrown.size() << " casings";
}

// The hero's laser, sure to hit, meets the standing hall guard with one life left: the guard dies,
// and the loot table's sure item lies by where it stood, a body of its own.
TEST_F(DemoCombatTest, AShotKillsAGuardAndItsLootLiesWhereItFell) {
  weapon_types.GunTypes.FindOrAdd("Techo laser").accuracy = 100;
  loot_table.LootTable.Clear();
  loot_table.LootTable.Append() = {"repair_kit_1", 100.0f};
  Actor& hero = ActorOf(kHeroActorName);
  Actor& guard = ActorOf("hall_guard");
  // The guard holds still and the vault door, which stands between them, lets the shot through.
  guard.patrol_points.Clear();
  guard.life = 1;
  FreeEntityBody(active_objects.ActiveObjects.Find("vault_door")->entity);
  hero.weapons[1].gun = "";  // only the laser fires here
  hero.target_entity = guard.phys_entity;
  CarryGuns(hero);
  FireActorWeapons(kHeroActorName, 1);
  const float x = guard.x, z = guard.z;
  for (int i = 0; i < 60 && guard.life > 0.0f; ++i) RunFramePass();
  ASSERT_EQ(guard.life, 0.0f) << "the shot killed the guard";
  EXPECT_FALSE(IsEntity(guard.model_entity)) << "its body went";
  for (int i = 0; i < 30; ++i) RunFramePass();  // the loot settles
  int lying = 0;
  Map<PlacedObjectRecord>& placed = placed_objects.PlacedObjects;
  for (placed.Reset(); const PlacedObjectRecord* record = placed.Next();) {
    if (!*record || (*record)->object_type != "repair_kit_1") continue;
    const int64_t e = (*record)->entity;
    ASSERT_TRUE(IsEntity(e));
    EXPECT_LT(std::hypot(EntityX(e) - x, EntityZ(e) - z), 20.0f) << "by where the guard stood";
    ++lying;
  }
  EXPECT_EQ(lying, 1);
}

}  // namespace
