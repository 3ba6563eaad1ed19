// The scene lines that place things: preloaded types, object groups, a mirror, particle emitters
// and sources, effect areas, billboards, water planes, fog groups, music and positional sounds.
#include <cmath>

#include "core/colour.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/billboard_effects.h"
#include "model/defs/fog_group_types.h"
#include "model/defs/object_groups.h"
#include "model/defs/sound_light_defs.h"
#include "model/defs/special_effect_types.h"
#include "model/effect_areas.h"
#include "model/fog_groups.h"
#include "model/object_group_build.h"
#include "model/particles.h"
#include "model/placed_objects.h"
#include "model/resource_cache.h"
#include "model/rooms.h"
#include "model/scene_settings.h"
#include "model/sound_sources.h"
#include "model/water_planes.h"
#include "platform/media/sounds.h"
#include "platform/sound.h"
#include "scene_fixture.h"

namespace {

using kengine::EngineKind;
using kengine::MakeHandle;

class ScenePlacementKeywordsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Registers the two script names that the particle lines in these tests use.
    for (const char* script : {"Spark", "Smoke"}) Model().particle_scripts.insert(script);
  }
  // Reads the resolved world transform of an engine object from its kind and number. The checks
  // therefore see positions, scales and turns after the scene's own scaling.
  static kengine::WorldTransform World(EngineKind kind, int64_t n) {
    return kengine::world_transform(MakeHandle(kind, n));
  }
  // Compares each component within a thousandth, which absorbs rounding from turns and scaling.
  static void ExpectAt(kengine::Vec3 p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
    EXPECT_NEAR(p.z, z, 1e-3);
  }
};

TEST_F(ScenePlacementKeywordsTest, PreloadedTypesAreCopiedByLaterObjects) {
  Type("barrel");
  // The preload line builds a hidden template entity, number 2. The object line that follows then
  // creates entity 3 from it.
  LoadScene("preload_obj_type=barrel\nobject=barrel,1,0,0,0,0,0,1,1,1,0\n");
  const kengine::EntityRecord& first = Entity(2);
  EXPECT_TRUE(first.hidden);
  // While hidden, the template is parked at -10000 on every axis.
  ExpectAt(World(EngineKind::kEntity, 2).position, -10000, -10000, -10000);
  EXPECT_EQ(Entity(3).mesh, first.mesh);  // the object is a copy
  // Only one mesh exists, so the object reuses the preloaded mesh and does not load the type a
  // second time.
  EXPECT_EQ(Model().meshes.size(), 1u);
}

TEST_F(ScenePlacementKeywordsTest, AnObjectGroupPlacesItsMembersUnderThePivot) {
  Type("crate").phys_type = 2;
  Type("rock");
  ObjectGroupType& group = object_groups.ObjectGroupTypes.FindOrAdd("pile");
  group.members.Append() = {"crate", {1, 0, 0}, {0, 0, 0}};
  group.members.Append() = {"rock", {0, 2, 0}, {0, 45, 0}};
  // The first line gives position 10,0,5, yaw 90, scale 2,2,2 and a final 1. The second gives the
  // origin, no turn, scale 1 and a final 0.
  LoadScene("object_group=pile,10,0,5,0,90,0,2,2,2,1\nobject_group=pile,0,0,0,0,0,0,1,1,1,0\n");
  // Pivot and carriers are gone; the members stay, placed, turned and sized by the line.
  std::vector<int64_t> members;
  // Collects entity numbers in map order. The first two are the first line's crate and rock, and
  // the next two are the second line's.
  for (const auto& [n, e] : Model().entities) members.push_back(n);
  ASSERT_EQ(members.size(), 4u);
  // The pivot turned by 90: the member's offset x of 1 goes to -z, sized by 2 x world scale.
  const kengine::WorldTransform crate = World(EngineKind::kEntity, members[0]);
  // The pivot 10,0,5 times 10 is 100,0,50. The crate's offset 1,0,0 times 20, turned by 90,
  // becomes 0,0,-20, which gives 100,0,30.
  ExpectAt(crate.position, 100, 0, 30);
  EXPECT_NEAR(crate.scale.x, 20, 1e-4);
  EXPECT_NEAR(EntityYaw(members[0]), 90, 1e-3);
  // With bodies asked for, the crate's phys_type 2 gives it a box body.
  EXPECT_EQ(Entity(members[0]).body.type, kBodyBox);
  // The rock's offset 0,2,0 times 20 adds 40 upward. Its own yaw of 45 stacks on the pivot's 90 to
  // give 135.
  ExpectAt(World(EngineKind::kEntity, members[1]).position, 100, 40, 50);
  EXPECT_NEAR(EntityYaw(members[1]), 135, 1e-3);
  // The second line asks for no bodies; a member is a plain entity, not a placed object.
  EXPECT_EQ(Entity(members[2]).body.type, kBodyNone);
  EXPECT_TRUE(placed_objects.PlacedObjects.Empty());
  // Each object_group line leaves one build entry, two in all.
  EXPECT_EQ(Items(object_group_build.GroupBuildEntries).size(), 2u);
}

TEST_F(ScenePlacementKeywordsTest, AMirrorShowsWhatItsCameraSees) {
  LoadScene(
      "create_mirror=256,128,1,2,3,0,90,0,40,20,1,2,-10\n"
      "create_mirror=64,64,0,0,0,0,0,0,10,10,0,0,1\n");
  // Each mirror gets its own camera: 3 for the first line and 4 for the second.
  ASSERT_EQ(Model().cameras.count(3), 1u);
  ASSERT_EQ(Model().cameras.count(4), 1u);
  const kengine::CameraRecord& camera = Model().cameras.at(3);
  EXPECT_EQ(camera.fov, 45.0f);
  // The line's position 1,2,3 is scaled by 10.
  ExpectAt(World(EngineKind::kCamera, 3).position, 10, 20, 30);
  // The render texture is number 2 and draws from camera 3. Its size is the 256 by 128 given first
  // on the line.
  const kengine::TextureRecord& texture = Model().textures.at(2);
  EXPECT_EQ(texture.source, kengine::TextureSource::kRender);
  EXPECT_EQ(texture.camera, MakeHandle(EngineKind::kCamera, 3));
  EXPECT_EQ((std::array<int, 2>{texture.width, texture.height}), (std::array<int, 2>{256, 128}));
  // The visible plane is entity 2. It is placed and turned like the camera, with culling 1 and
  // lighting off.
  const kengine::EntityRecord& plane = Entity(2);
  EXPECT_EQ(plane.mesh->shape, kengine::MeshShape::kPlane);
  EXPECT_EQ(plane.material->culling, 1);
  EXPECT_FALSE(plane.material->lighting);
  ExpectAt(World(EngineKind::kEntity, 2).position, 10, 20, 30);
  EXPECT_NEAR(EntityYaw(2), 90, 1e-3);
}

TEST_F(ScenePlacementKeywordsTest, ParticleEmittersSourcesAndEffectAreas) {
  SoundDef& hiss = sound_light_defs.SoundDefs.FindOrAdd("hiss");
  // The sound file, volume 80 and hearing distance 30.
  hiss = {"hiss.wav", 80, 30.0f};
  resource_cache.sounds = "snd";
  // A silent WAV under the sounds folder gives the source's sound a file to load.
  dir_.Write("snd/hiss.wav", SilentWav());
  LoadScene(
      "particle_emitter=Spark,1,2,3\n"
      "particle_emitter=Smoke,0,1,0,chimney\n"
      "particle_effect=Spark,4,0,-4,30,HISS,fountain\n"
      "particle_effect=Smoke,0,0,0,10,none\n"
      "effect_area=1,2,3,4.6,5,6,70,40,Spark;Smoke\n");
  // An emitter line without a name is stored as "any" plus a running counter, so the first one
  // becomes any1. Its position 1,2,3 is scaled to 10,20,30.
  const ParticleEffect& any = particles.ParticleEffects.Read("any1");
  EXPECT_EQ(any.script, "Spark");
  EXPECT_EQ(any.frames_left, -1);
  EXPECT_EQ(any.position, (Vec3{10, 20, 30}));
  ExpectAt(World(EngineKind::kParticleEmitter, any.emitter).position, 10, 20, 30);
  EXPECT_EQ(particles.ParticleEffects.Read("chimney").script, "Smoke");

  // Sources reserve their numbers and fire later; the sound is lower-cased and loaded now.
  const ParticleSource* fountain = particles.ParticleSources.Find("fountain");
  ASSERT_NE(fountain, nullptr);
  // The period is the 30 after the position, and the countdown starts at 0.
  EXPECT_EQ(fountain->period, 30);
  EXPECT_EQ(fountain->countdown, 0);
  EXPECT_EQ(fountain->sound, "hiss");
  // The line's 4,0,-4 scaled by 10.
  EXPECT_EQ(fountain->position, (Vec3{40, 0, -40}));
  // The source holds no emitter until it fires.
  EXPECT_FALSE(IsParticleEmitter(fountain->emitter));
  EXPECT_TRUE(sound_exists(resource_cache.LoadedSounds.Read("hiss").sound));
  EXPECT_TRUE(particles.ParticleSources.Find("any2"));  // the name counter is shared
  // The four particle lines, two emitters and two sources, advance the emitter number to 4.
  EXPECT_EQ(number_pools.scene_emitter_number, 4);

  auto areas = Items(effect_areas.EffectAreas);
  ASSERT_EQ(areas.size(), 1u);
  // Unlike the other lines, the effect area keeps its position unscaled.
  EXPECT_EQ(areas[0].position, (Vec3{1, 2, 3}));
  // The 4.6 is stored as the integer 5.
  EXPECT_EQ(areas[0].spread_x, 5);
  EXPECT_EQ((std::array<float, 2>{areas[0].spread_y, areas[0].spread_z}),
            (std::array<float, 2>{5, 6}));
  // The countdown starts at 0. The interval 70 and the particle frames 40 are the two numbers
  // after the spreads.
  EXPECT_EQ(
      (std::array<int64_t, 3>{areas[0].countdown, areas[0].interval, areas[0].particle_frames}),
      (std::array<int64_t, 3>{0, 70, 40}));
  // The last field is split at semicolons into the list of scripts.
  EXPECT_EQ(Items(areas[0].particles), (Texts{"Spark", "Smoke"}));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ScenePlacementKeywordsTest, BillboardPlanesAndBillboardEffects) {
  BillboardType& glow = special_effect_types.BillboardTypes.FindOrAdd("glow");
  // The type gives size 3 by 2, alpha mode 1, a textured material, an emissive colour and a
  // work_time of -1.
  glow.size = {3, 2};
  glow.alpha_mode = 1;
  glow.material = "texture,box.png";
  glow.mat_emissive = PackColour(250, 200, 100);
  glow.work_time = -1;
  LoadScene(
      "billboard_plane=box.png,30,20,1,2,3,alpha\n"
      "billboard_plane=box.png,5,5,0,0,0,sparkle\n"
      "sfx_bilboard=porch,glow,2,0,5\n");
  // The two plane lines become billboard groups 11 and 12, each holding one billboard.
  const kengine::BillboardGroupRecord& plane = Model().billboard_groups.at(11);
  // Position 1,2,3 is scaled to 10,20,30, while width and height stay 30 and 20.
  ExpectAt(World(EngineKind::kBillboardGroup, 11).position, 10, 20, 30);
  EXPECT_EQ((std::array<float, 2>{plane.width, plane.height}), (std::array<float, 2>{30, 20}));
  ASSERT_EQ(plane.billboards.size(), 1u);
  // The word alpha selects blending 3 and a white diffuse with alpha 180.
  EXPECT_EQ(plane.material->blending, 3);
  EXPECT_EQ(plane.material->diffuse, PackColour(255, 255, 255, 180));
  EXPECT_EQ(Model().billboard_groups.at(12).material->blending, 1);  // any other word adds

  const BillboardGroup& porch = billboard_effects.BillboardGroups.Read("porch");
  // The line gives name porch, type glow and position 2,0,5, which becomes 20,0,50. The group has
  // owner 0, is shown and has no light.
  EXPECT_EQ(porch.owner, 0);
  EXPECT_EQ(porch.position, (Vec3{20, 0, 50}));
  EXPECT_EQ(porch.shown, 1);
  EXPECT_EQ(porch.light, 0);
  const kengine::BillboardGroupRecord& group = Model().billboard_groups.at(porch.group);
  // The group draws with the material stored at material_index, which carries the type's emissive
  // colour.
  EXPECT_EQ(group.material, Model().materials.at(porch.material_index));
  EXPECT_EQ(group.material->emissive, PackColour(250, 200, 100));
  EXPECT_EQ(group.material->blending, 1);
}

TEST_F(ScenePlacementKeywordsTest, WaterPlanesAndFogGroups) {
  WaterPlaneType& pond = special_effect_types.WaterPlaneTypes.FindOrAdd("pond");
  // The type gives columns 4, rows 2, steps 90 and 45, phase speed 2, amplitude 0.5, texture
  // repeat 3, a turn of 30 about y, and rolling 1.
  pond = {{4, 2}, {90, 45}, 2.0f, 0.5f, 3, {0, 30, 0}, 1};
  FogGroupType& mist = fog_group_types.FogGroupTypes.FindOrAdd("mist");
  mist.texture = "grass.png";
  mist.width = 40;
  mist.height = 12;
  mist.add_element_delay = 40;
  mist.transparent_speed = 0.4f;
  LoadScene(
      "water_plane=pond,1,0.2,-3,box.png,3,2.5,150,0.01,0.02\n"
      "fog_group=mist,100,20,-300\n"
      "fog_group_area=mist,3,0,50,0,0,0,0\n"
      "fog_group_area=mist,0,0,50,0,10,10,10\n");
  // The line gives type pond, position 1,0.2,-3 scaled to 10,2,-30, texture box.png, blending 3,
  // scale 2.5, alpha 150, and scroll 0.01 and 0.02.
  auto planes = Items(water_planes.WaterPlanes);
  ASSERT_EQ(planes.size(), 1u);
  const WaterPlane& water = planes[0];
  EXPECT_EQ((std::array<int64_t, 5>{water.columns, water.rows, water.column_step, water.row_step,
                                    water.texture_repeat}),
            (std::array<int64_t, 5>{4, 2, 90, 45, 3}));
  EXPECT_EQ((std::array<float, 4>{water.phase_speed, water.amplitude, water.scale, water.phase}),
            (std::array<float, 4>{2, 0.5f, 2.5f, 0}));
  EXPECT_EQ(water.rolling, 1);
  const kengine::MeshData& mesh = *Model().meshes.at(water.mesh);
  // A grid of 4 by 2 cells has 5 by 3 = 15 vertices and 4*2*2 = 16 triangles.
  EXPECT_EQ(mesh.positions.size(), 15u);
  EXPECT_EQ(mesh.indices.size(), 16u * 3);  // two triangles a cell
  EXPECT_EQ(mesh.material->blending, 3);
  EXPECT_EQ(mesh.material->diffuse, PackColour(255, 255, 255, 150));
  EXPECT_EQ(mesh.material->culling, 1);
  EXPECT_EQ((std::array<float, 2>{mesh.material->layers.at(0).scroll_u,
                                  mesh.material->layers.at(0).scroll_v}),
            (std::array<float, 2>{0.01f, 0.02f}));
  // The mesh hangs on a node at the line's place, scaled and turned by the type.
  ASSERT_EQ(Model().nodes.size(), 1u);
  // The water plane's node is the only node in the scene.
  const auto& [node, record] = *Model().nodes.begin();
  EXPECT_EQ(record.meshes.at(0), Model().meshes.at(water.mesh));
  const kengine::WorldTransform t = World(EngineKind::kNode, node);
  ExpectAt(t.position, 10, 2, -30);
  EXPECT_NEAR(t.scale.x, 2.5f, 1e-5);

  // Fog groups stand where the lines say, unscaled; an area of spread 0 puts all at one point, and
  // one of count 0 makes none, without a word in the log.
  EXPECT_EQ(fog_groups.FogGroups.Size(), 4);
  int at_area = 0;
  for (fog_groups.FogGroups.Reset(); const FogGroup* fog = fog_groups.FogGroups.Next();) {
    // Each group is keyed by the type name followed by its material number.
    EXPECT_EQ(fog_groups.FogGroups.CurrentKey(), "mist" + std::to_string(fog->material));
    EXPECT_EQ(fog->position, fog->origin);
    // A spread of 0 still rolls a few thousandths.
    at_area += std::abs(fog->position[0]) < 0.01f && std::abs(fog->position[1] - 50) < 0.01f &&
               std::abs(fog->position[2]) < 0.01f;
    // A fog group starts with no billboards.
    const kengine::BillboardGroupRecord& group = Model().billboard_groups.at(fog->group);
    EXPECT_TRUE(group.billboards.empty());
    EXPECT_EQ(group.material->emissive, PackColour(80, 80, 55));
  }
  EXPECT_EQ(at_area, 3);
  // The group from the fog_group line is stored under mist3 and stands at 100,20,-300, unscaled.
  ExpectAt(World(EngineKind::kBillboardGroup,
                 fog_groups.FogGroups.Read("mist" + std::to_string(3)).group)
               .position,
           100, 20, -300);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ScenePlacementKeywordsTest, MusicAmbientSoundAndSoundSources) {
  resource_cache.sounds = "snd";
  for (const char* name : {"tune", "wind", "hum"}) {
    // Each def gives its file, volume 60 and hearing distance 25.
    sound_light_defs.SoundDefs.FindOrAdd(name) = {std::string(name) + ".wav", 60, 25.0f};
    dir_.Write(std::string("snd/") + name + ".wav", SilentWav());
  }
  LoadScene(
      "music_ambient=tune\n"
      "ambient_sound=wind\n"
      "sound_amb=hum,1,2,3,-1,1,act_object_state\n"
      "sound_amb=hum,0,0,0,12,0,\n"
      "sound_amb=buzz,0,0,0,12,0,\n");
  EXPECT_EQ(scene_settings.music_name, "tune");
  EXPECT_EQ(scene_settings.ambient_sound_name, "wind");
  // Both names are also copied onto the main room.
  const Room& main = rooms.Rooms.Read(kMainRoom);
  EXPECT_EQ(main.music_ambient, "tune");
  EXPECT_EQ(main.ambient_sound, "wind");
  // Both start playing, looped, at the end of the load.
  std::vector<int64_t> looping;
  // Only looped voices are collected, music first and then the ambient sound.
  for (const SoundVoice& voice : sounds_playing())
    if (voice.loop) looping.push_back(voice.sound);
  EXPECT_EQ(looping, (std::vector<int64_t>{resource_cache.LoadedSounds.Read("tune").sound,
                                           resource_cache.LoadedSounds.Read("wind").sound}));

  // A sound_amb line gives sound, position, hearing distance, loop and condition.
  auto sources = Items(sound_sources.SoundSources);
  ASSERT_EQ(sources.size(), 3u);
  // Each source gets its own copy of the sound, named with " #" and a running number. That is why
  // hum #1 and hum #2 are different sounds.
  EXPECT_EQ(sources[0].sound, "hum #1");
  EXPECT_EQ(sources[0].position, (Vec3{10, 20, 30}));
  // A distance of -1 takes the configured 25, scaled by 10 to 250.
  EXPECT_EQ(sources[0].hear_dist, 250.0f);  // the configured distance
  EXPECT_EQ(sources[0].volume, 60.0f);
  EXPECT_EQ(sources[0].loop, 1);
  EXPECT_EQ(sources[0].condition, "act_object_state");
  EXPECT_EQ(sources[1].sound, "hum #2");
  // The explicit 12 is scaled to 120.
  EXPECT_EQ(sources[1].hear_dist, 120.0f);
  EXPECT_NE(resource_cache.LoadedSounds.Read("hum #1").sound,
            resource_cache.LoadedSounds.Read("hum #2").sound);
  // An unconfigured sound stays silent: volume and distance 0.
  EXPECT_EQ(sources[2].volume, 0.0f);
  EXPECT_EQ(ErrorLines(), (Texts{"! ! Sound not configured : snd\\buzz ! (string num 5) "}));

  // The next scene stops and frees the copies.
  const int64_t hum1 = resource_cache.LoadedSounds.Read("hum #1").sound;
  // Any load clears the previous scene's sources.
  LoadScene("ambient_color=1,1,1\n");
  EXPECT_FALSE(sound_exists(hum1));
  EXPECT_TRUE(sound_sources.SoundSources.Empty());
}

}  // namespace
