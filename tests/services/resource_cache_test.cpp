// The caches: a sprite is shared by its file name, a texture or mesh is copied into a new number
// for every request, a sound gets a new number for every request and its file is read once;
// failures give -1 and their log line.
#include "services/resource_cache.h"

#include <filesystem>
#include <map>
#include <vector>

#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/defs/sound_light_defs.h"
#include "platform/engine.h"
#include "platform/media/sounds.h"
#include "services_fixture.h"
#include "support/damaged_pictures.h"

namespace {

using ResourceCacheTest = ServicesTest;

TEST_F(ResourceCacheTest, ASpriteIsSharedByItsFileNameAndAMissingOneFailsOnce) {
  CopyFixture("media/fixtures/alpha.png", "resources/sprites/town/panel.png");
  int64_t first = FetchSprite("town\\panel.png", kSpriteKeepAlpha);
  EXPECT_EQ(first, 101);
  EXPECT_EQ(sprite_width(first), 4);
  EXPECT_EQ(FetchSprite("panel.png", -1), first);
  EXPECT_EQ(FetchSprite("town\\panel.png", kSpriteKeepAlpha), first);

  EXPECT_EQ(FetchSprite("missing.png", -1), -1);
  EXPECT_EQ(FetchSprite("other\\missing.png", kSpriteKeepAlpha), -1);
  EXPECT_EQ(resource_cache.CachedSprites.Read("missing.png"), -1);
  EXPECT_EQ(ErrorLines(),
            Texts{Warning("! ! Sprite not found : resources\\sprites\\missing.png !")});

  // Running sprite numbers jump over the fixed town-window sprites.
  number_pools.sprite_number = 399;
  CopyFixture("media/fixtures/alpha.png", "resources/sprites/late.png");
  EXPECT_EQ(FetchSprite("late.png", -1), 451);
}

// A picture whose pixel data does not decode is refused at load like a missing one: -1 and its
// line, and a load picture before it stays shown (the cache never holds it).
TEST_F(ResourceCacheTest, ASpriteWhosePixelDataDoesNotDecodeIsNotFound) {
  const std::string jpg = "resources/sprites/no_tables.jpg";
  CopyFixture("media/fixtures/blocks.jpg", jpg);
  dir_.Write(jpg, damaged_pictures::JpegWithUndefinedTables(dir_.Read(jpg)));
  dir_.Write("resources/sprites/cut_stream.png", damaged_pictures::CutStreamPng());
  EXPECT_EQ(FetchSprite("cut_stream.png", -1), -1);
  EXPECT_EQ(FetchSprite("no_tables.jpg", kSpriteKeepAlpha), -1);
  EXPECT_EQ(resource_cache.CachedSprites.Read("cut_stream.png"), -1);
  EXPECT_EQ(ErrorLines(),
            (Texts{Warning("! ! Sprite not found : resources\\sprites\\cut_stream.png !"),
                   Warning("! ! Sprite not found : resources\\sprites\\no_tables.jpg !")}));
}

TEST_F(ResourceCacheTest, TexturesAndMeshesAreCopiedIntoANewNumberForEveryRequest) {
  CopyFixture("media/fixtures/alpha.png", "assets/frame.png");
  CopyFixture("engine/fixtures/fixture_box.mesh", "assets/box.mesh");
  ASSERT_EQ(Add3DArchive(dir_ / "assets", 0), 1);
  const kengine::EngineModel& model = kengine::engine_model();

  int64_t t1 = FetchTexture("frame.png", 0);
  int64_t t2 = FetchTexture("frame.png", 0);
  int64_t t3 = FetchTexture("frame.png", 1);
  EXPECT_EQ((std::vector<int64_t>{t1, t2, t3}), (std::vector<int64_t>{1, 2, 3}));
  for (int64_t t : {t1, t2, t3}) EXPECT_EQ(model.textures.count(t), 1u) << t;
  EXPECT_EQ(resource_cache.CachedTextures.Read("frame.png"), t3);  // the newest load is copied
  EXPECT_EQ(FetchTextureInto(40, "frame.png", 0), 1);
  EXPECT_EQ(model.textures.count(40), 1u);
  EXPECT_EQ(resource_cache.CachedTextures.Read("frame.png"), t3);

  int64_t m1 = FetchMesh("box.mesh", 0);
  int64_t m2 = FetchMesh("box.mesh", 0);
  EXPECT_EQ(m1, 1);
  EXPECT_EQ(m2, 2);
  ASSERT_EQ(model.meshes.count(m2), 1u);
  EXPECT_NE(model.meshes.at(m1), model.meshes.at(m2));  // a copy, not the same geometry
  EXPECT_EQ(model.meshes.at(m2)->indices, model.meshes.at(m1)->indices);

  EXPECT_EQ(FetchTexture("gone.png", 0), -1);
  EXPECT_EQ(FetchTexture("gone.png", 0), -1);
  EXPECT_EQ(FetchMeshInto(9, "gone.mesh", 0), -1);
  // Logged on every request: the log writes an immediate repeat once and counts it again.
  EXPECT_EQ(ErrorLines(), (Texts{Warning("! ! Can't load texture : gone.png !"),
                                 Warning("! ! Can't load mesh : gone.mesh !")}));
  EXPECT_EQ(log_state.log_error_count, 3);
  EXPECT_EQ(resource_cache.CachedTextures.Find("gone.png"), nullptr);
}

// A mesh asked for by object type: a type without a mesh is named instead of an empty file name.
TEST_F(ResourceCacheTest, AnObjectTypesMeshIsFetchedOrItsTypeNamed) {
  CopyFixture("engine/fixtures/fixture_box.mesh", "assets/box.mesh");
  ASSERT_EQ(Add3DArchive(dir_ / "assets", 0), 1);
  object_types.ObjectTypes.FindOrAdd("casing").mesh = "box.mesh";
  object_types.ObjectTypes.FindOrAdd("bare");
  EXPECT_EQ(FetchTypeMeshInto(7, "casing", 0), 1);
  EXPECT_EQ(kengine::engine_model().meshes.count(7), 1u);
  EXPECT_EQ(FetchTypeMeshInto(8, "bare", 0), -1);
  EXPECT_EQ(FetchTypeMeshInto(9, "no_such_type", 0), -1);
  EXPECT_EQ(ErrorLines(), (Texts{Warning("! ! Can't load mesh : object type bare names none !"),
                                 Warning("! ! Can't load mesh : object type no_such_type is not "
                                         "configured !")}));
}

// Every request gets a sound of its own, playing alone, with the volume of its name; only the first
// reads the file, the others (another name for the same file too) share its samples while a copy
// of them is loaded.
TEST_F(ResourceCacheTest, EverySoundRequestGetsAnOwnCopyOfTheFileReadOnce) {
  CopyFixture("media/fixtures/tone.wav", "resources/sounds/fx/tone.wav");
  sound_light_defs.SoundDefs.FindOrAdd("beep") = {"fx\\tone.wav", 80, 12.5f};
  sound_light_defs.SoundDefs.FindOrAdd("boop") = {"fx\\tone.wav", 30, 2.0f};
  sound_light_defs.SoundDefs.FindOrAdd("lost") = {"nowhere.wav", 50, 1.0f};

  int64_t first = FetchSound("beep", 0);
  std::filesystem::remove(dir_ / "resources/sounds/fx/tone.wav");
  int64_t second = FetchSound("beep", 7);
  int64_t own = FetchSoundAs("beep", "beep #1");
  int64_t other = FetchSound("boop", 0);
  EXPECT_EQ((std::vector<int64_t>{first, second, own, other}), (std::vector<int64_t>{1, 2, 3, 4}));
  const LoadedSound& loaded = resource_cache.LoadedSounds.Read("beep");
  EXPECT_EQ(loaded.sound, second);
  EXPECT_EQ(loaded.volume, 80);
  EXPECT_EQ(loaded.hear_dist, 12.5f);
  EXPECT_EQ(resource_cache.LoadedSounds.Read("beep #1").sound, own);
  const std::map<int64_t, SoundRecord>& sounds = sound_state().sounds;
  for (int64_t n : {first, second, own, other}) {
    ASSERT_EQ(sound_exists(n), 1) << n;
    EXPECT_EQ(sounds.at(n).volume, n == other ? 30 : 80) << n;
    EXPECT_EQ(sounds.at(n).pcm, sounds.at(first).pcm) << n;
  }
  sound_play(second, kSoundLoop);
  sound_stop(first);
  ASSERT_EQ(sounds_playing().size(), 1u);
  EXPECT_EQ(sounds_playing()[0].sound, second) << "stopping one copy leaves the others playing";

  // Once its copies are gone the file is read again, and it is gone now.
  for (int64_t n : {first, second, own, other}) sound_free(n);
  EXPECT_EQ(FetchSound("beep", 0), -1);
  EXPECT_EQ(FetchSound("unknown", 0), -1);
  EXPECT_EQ(FetchSound("lost", 0), -1);
  EXPECT_EQ(ErrorLines(), (Texts{Warning("! ! Sound resources\\sounds\\beep not founded !"),
                                 Warning("! ! Sound not configured : resources\\sounds\\unknown !"),
                                 Warning("! ! Sound resources\\sounds\\lost not founded !")}));
  EXPECT_EQ(resource_cache.LoadedSounds.Find("lost"), nullptr);
}

}  // namespace
