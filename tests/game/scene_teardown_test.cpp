// The teardown frees everything a scene's lines built, kind by kind, and clears the records that
// named it; the new scene starts with its outdoors room.
#include "core/number_pools.h"
#include "model/billboard_effects.h"
#include "model/day_orbit_lights.h"
#include "model/defs/fog_group_types.h"
#include "model/defs/object_groups.h"
#include "model/defs/sound_light_defs.h"
#include "model/defs/special_effect_types.h"
#include "model/effect_areas.h"
#include "model/engine_config.h"
#include "model/fog_groups.h"
#include "model/live_grenades.h"
#include "model/particles.h"
#include "model/physics_object_effects.h"
#include "model/ring_objects.h"
#include "model/rooms.h"
#include "model/scene_lights.h"
#include "model/water_planes.h"
#include "scene/ring_objects.h"
#include "scene/scene_fixture.h"
#include "scene/type_lights.h"

namespace {

class SceneTeardownTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Registers Spark as a particle script, so the brazier's particles and the full scene's
    // emitter, effect and effect area lines can all name it.
    Model().particle_scripts.insert("Spark");
    // The dynamic light type that both the brazier and the full scene's din_light line use.
    sound_light_defs.DinLightTypes.FindOrAdd("glow") = {255, 128, 0, 5, 4, 100.0f, 1.0f, 1};
    // The temporary light type that SpawnTempLight uses in the first test.
    sound_light_defs.TempLightTypes.FindOrAdd("flash").life_time = 10;
    // The brazier builds several kinds at once: a body with phys_type 2, a dynamic light, a
    // particle source, a billboard and an attached ember object.
    ObjectType& brazier = Type("brazier");
    brazier.phys_type = 2;
    brazier.din_light = "glow";
    brazier.particles.Append() = "Spark,0,1,0";
    brazier.sfx_billboard.Append() = {"halo", {0, 1, 0}};
    brazier.attach.Append() = "ember,0,1,0,0,0,0,1,1,1";
    Type("ember");
    Type("wall").phys_type = 1;
    special_effect_types.BillboardTypes.FindOrAdd("halo").material = "texture,box.png";
    special_effect_types.WaterPlaneTypes.FindOrAdd("pond") = {{4, 4}, {10, 10},  1, 0.2f,
                                                              3,      {0, 0, 0}, 0};
    // The sun's object and lens flare types are set up so that the env_sun line builds entities
    // and materials of its own.
    SunType& sun = special_effect_types.SunTypes.FindOrAdd("sun");
    sun.object = "ember";
    sun.lens_flare = "flare";
    sun.light_kind = "direct";
    special_effect_types.LensFlareTypes.FindOrAdd("flare") = {"box.png,add,1", "box.png,add,1",
                                                              "box.png,add,1", 10, 10};
    fog_group_types.FogGroupTypes.FindOrAdd("mist").texture = "grass.png";
    object_groups.ObjectGroupTypes.FindOrAdd("pile").members.Append() = {"wall", {1, 0, 0}, {}};
    // Turns on static geometry, so loading a scene produces the static pieces that Live counts.
    engine_config.stat_geometry_use = 1;
  }

  // Live engine objects per kind, and the pieces of the static geometry.
  using Counts = std::array<size_t, 11>;
  // Labels for the entries of Counts, in the order Live fills them, so a failed expectation names
  // its kind.
  static constexpr const char* kKinds[] = {
      "entities", "meshes",           "materials", "textures", "lights",       "cameras",
      "nodes",    "billboard groups", "emitters",  "effects",  "static pieces"};
  // Takes a snapshot of the engine model's sizes. Static pieces are summed over all batches: two
  // batches of 3 and 4 pieces count as 7.
  static Counts Live() {
    const kengine::EngineModel& m = Model();
    size_t pieces = 0;
    for (const auto& [n, batch] : m.static_geometry) pieces += batch.pieces.size();
    return {m.entities.size(),
            m.meshes.size(),
            m.materials.size(),
            m.textures.size(),
            m.lights.size(),
            m.cameras.size(),
            m.nodes.size(),
            m.billboard_groups.size(),
            m.emitters.size(),
            m.effects.size(),
            pieces};
  }
};

TEST_F(SceneTeardownTest, ASecondLoadFreesEveryKindTheFirstBuilt) {
  LoadScene("ambient_color=1,1,1\n", "empty.scn");
  // The counts are compared to this near-empty scene rather than to zero, because even that load
  // leaves objects in the model.
  const Counts empty = Live();
  const std::string full =
      "light_directional=0,100,0,255,255,255,0,0,0,0\n"
      "light_point=1,2,3,255,255,255,100,1,0\n"
      "light_spot=1,2,3,255,255,255,100,1,10,20,0,-1,0,0\n"
      "din_light=glow,0,1,0\n"
      "env_sun=sun,sun\n"
      "object=brazier,1,0,0,0,0,0,1,1,1,1\n"
      "object=wall,5,0,0,0,0,0,1,1,1,1\n"
      "object_group=pile,0,0,0,0,0,0,1,1,1,1\n"
      "create_mirror=64,64,0,0,0,0,0,0,10,10,0,0,1\n"
      "particle_emitter=Spark,0,0,0\n"
      "particle_effect=Spark,0,0,0,10,none\n"
      "effect_area=0,0,0,1,1,1,10,10,Spark\n"
      "billboard_plane=box.png,2,2,0,0,0,add\n"
      "sfx_bilboard=sign,halo,0,0,0\n"
      "water_plane=pond,0,0,0,box.png,1,1,0,0,0\n"
      "fog_group=mist,0,0,0\n"
      "fog_group_area=mist,2,0,0,0,5,5,5\n";
  // One line per kind that the teardown must free.
  LoadScene(full, "full.scn");
  // What the frame adds while the scene runs: short-lived pieces, debris, temporary lights.
  const int64_t piece = CreateRingObjectEntity("ember");
  AddDebrisEntity(CreateRingObjectEntity("ember"));
  SpawnTempLight("flash", 0, 0, 0, 0);
  live_grenades.LiveGrenades.Append() = {"f_grenade-2", CreateRingObjectEntity("ember"), 1};
  const Counts built = Live();
  // Every one of the eleven kinds must grow here; otherwise the equality after the teardown proves
  // nothing for that kind.
  for (size_t kind = 0; kind < built.size(); ++kind)
    EXPECT_GT(built[kind], empty[kind]) << kKinds[kind] << " were not built";
  EXPECT_TRUE(IsEntity(piece));

  // Loading the empty scene again tears down the full one.
  LoadScene("ambient_color=1,1,1\n", "empty.scn");
  const Counts after = Live();
  for (size_t kind = 0; kind < after.size(); ++kind)
    EXPECT_EQ(after[kind], empty[kind]) << kKinds[kind] << " were left";
  // The records that named the full scene's objects must be emptied along with the engine objects.
  EXPECT_TRUE(billboard_effects.BillboardGroups.Empty());
  EXPECT_TRUE(day_orbit_lights.DayOrbitLights.Empty());
  EXPECT_TRUE(fog_groups.FogGroups.Empty());
  EXPECT_TRUE(water_planes.WaterPlanes.Empty());
  EXPECT_TRUE(effect_areas.EffectAreas.Empty());
  EXPECT_TRUE(particles.ParticleEffects.Empty() && particles.ParticleSources.Empty());
  EXPECT_TRUE(scene_lights.FlickerLights.Empty() && scene_lights.TempLights.Empty());
  EXPECT_TRUE(ring_objects.DebrisEntities.Empty());
  EXPECT_TRUE(live_grenades.LiveGrenades.Empty());
  EXPECT_TRUE(physics_object_effects.PhysicsObjectEffects.Empty());
  // The number pools restart, so the next scene's cameras and emitters are numbered as in a fresh
  // start.
  EXPECT_EQ(number_pools.camera_number, 2);
  EXPECT_EQ(number_pools.scene_emitter_number, 0);

  // Built again, the scene has the same objects as the first time.
  LoadScene(full, "full.scn");
  const Counts again = Live();
  // The second build has exactly three fewer entities, the hand-made ring pieces, and the same
  // numbers of billboard groups and emitters, so stale records built nothing twice.
  EXPECT_EQ(again[0] + 3, built[0]);  // without the three ring pieces
  EXPECT_EQ(again[8], built[8]);
  EXPECT_EQ(again[7], built[7]);
}

TEST_F(SceneTeardownTest, EveryLoadStartsWithTheOutdoorsRoomCurrent) {
  rooms.Rooms.FindOrAdd("cellar").entity_show_radius = 50;
  // The room that is current before the load is not the outdoors one.
  rooms.current_room = "cellar";
  // The env_shadow line applies to the current room, which the load has already reset to the main
  // room.
  LoadScene("env_shadow=additive,1,1,1,100,256,sun\n");
  EXPECT_EQ(rooms.current_room, kMainRoom);
  // additive is stored as 2 on the main room, while the cellar keeps 0.
  EXPECT_EQ(rooms.Rooms.Read(kMainRoom).env_shadow, 2);
  EXPECT_EQ(rooms.Rooms.Read("cellar").env_shadow, 0);
  // Rooms live on across loads.
  EXPECT_EQ(rooms.Rooms.Read("cellar").entity_show_radius, 50.0f);
}

}  // namespace
