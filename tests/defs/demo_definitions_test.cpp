// The definition files of the demo location load cleanly, and the names they use of each other
// are defined.
#include <filesystem>

#include "defs/act_types.h"
#include "defs/camera_clips.h"
#include "defs/debris_types.h"
#include "defs/definition_reader.h"
#include "defs/destruction_types.h"
#include "defs/fog_group_types.h"
#include "defs/movement_defs.h"
#include "defs/object_groups.h"
#include "defs/object_types.h"
#include "defs/sound_light_defs.h"
#include "defs/special_effect_types.h"
#include "defs/weather_types.h"
#include "model/resource_cache.h"
#include "support/game_test.h"

namespace {

// Loads the demo location's data with the definition loaders only, without the actor, weapon and
// town loaders of the other demo fixture.
class DemoDefinitionsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/data", dir_ / "data",
                          std::filesystem::copy_options::recursive);
    // Definitions preload their sounds through the sound cache.
    std::filesystem::create_directory_symlink(std::string(KESTROV_SOURCE_DIR) + "/game/resources",
                                              dir_ / "resources");
    // Set before the first loader, because sounds are fetched while the definitions load.
    resource_cache.sounds = "resources\\sounds";
    // The start-up order of these loaders.
    LoadDefaultObjectType();
    LoadObjectTypeIndex();
    LoadSoundDefs();
    LoadLightTypes();
    LoadObjectGroupFiles();
    LoadObjectTypeFiles();
    LoadActTypeFiles();
    LoadFogGroupTypes();
    LoadMovementDefs();
    LoadSpecialEffectTypes();
    LoadPiecesGroups();
    LoadDestructionTypes();
    LoadCameraClips();
    LoadWeatherTypes();
  }

  // A name that refers to a record: empty and "none" stand for no record.
  template <class T>
  static void ExpectDefined(Map<T>& map, const std::string& name, const std::string& user) {
    if (name.empty() || name == "none") return;
    // The message names both the referring record and the missing name, since a single walk can
    // report many.
    EXPECT_NE(map.Find(name), nullptr) << user << " names " << name;
  }
};

TEST_F(DemoDefinitionsTest, EveryFileLoadsWithoutAnErrorLine) {
  EXPECT_EQ(ErrorLines(), Texts{});
  // Every map must hold at least one record. Otherwise a loader that read nothing would let the
  // reference checks pass on empty maps.
  const std::pair<const char*, int64_t> filled[] = {
      {"object types", object_types.ObjectTypes.Size()},
      {"object groups", object_groups.ObjectGroupTypes.Size()},
      {"act types", act_types.ActTypes.Size()},
      {"sounds", sound_light_defs.SoundDefs.Size()},
      {"temporary lights", sound_light_defs.TempLightTypes.Size()},
      {"dynamic lights", sound_light_defs.DinLightTypes.Size()},
      {"spot lights", sound_light_defs.SpotLightTypes.Size()},
      {"fog groups", fog_group_types.FogGroupTypes.Size()},
      {"movements", movement_defs.MovementDefs.Size()},
      {"water planes", special_effect_types.WaterPlaneTypes.Size()},
      {"billboards", special_effect_types.BillboardTypes.Size()},
      {"ribbons", special_effect_types.RibbonTypes.Size()},
      {"lens flares", special_effect_types.LensFlareTypes.Size()},
      {"suns", special_effect_types.SunTypes.Size()},
      {"piece groups", debris_types.PiecesGroups.Size()},
      {"destruction types", destruction_types.DestructionTypes.Size()},
      {"camera clips", camera_clips.CameraClips.Size()},
      {"weathers", weather_types.WeatherTypes.Size()},
  };
  for (const auto& [what, size] : filled) EXPECT_GT(size, 0) << what;
  // Weather needs at least two records, beyond the one the loop above demands.
  EXPECT_GE(weather_types.WeatherTypes.Size(), 2);
  // frame_spr_height_rate is a value of camera_clips itself, not a record, so it is checked on its
  // own.
  EXPECT_GT(camera_clips.frame_spr_height_rate, 0.0f);
}

// Walks each map in turn and checks every name one record uses of another against the map that
// must hold it.
TEST_F(DemoDefinitionsTest, NamesUsedAcrossFilesAreDefined) {
  SoundLightDefsState& s = sound_light_defs;
  SpecialEffectTypesState& e = special_effect_types;
  Map<ObjectType>& types = object_types.ObjectTypes;

  std::vector<std::string> attached;  // looked up after the walk, which a lookup would move
  for (types.Reset(); ObjectType* t = types.Next();) {
    std::string user = "object type " + types.CurrentKey();
    ExpectDefined(act_types.ActTypes, t->action_type, user);
    ExpectDefined(destruction_types.DestructionTypes, t->destroy_type, user);
    ExpectDefined(s.DinLightTypes, t->din_light, user);
    ExpectDefined(s.SpotLightTypes, t->spot_light, user);
    ExpectDefined(s.SubstanceHitSounds, t->substance, user);
    ExpectDefined(s.CollideSoundTypes, t->collide_sound_type, user);
    for (t->sfx_billboard.Reset(); SfxBillboard* b = t->sfx_billboard.Next();)
      ExpectDefined(e.BillboardTypes, b->type, user);
    // The first field of each attach entry names an object type.
    for (t->attach.Reset(); std::string* a = t->attach.Next();) attached.push_back(Field(*a, 1));
  }
  for (const std::string& name : attached) ExpectDefined(types, name, "attach");
  Map<ObjectGroupType>& groups = object_groups.ObjectGroupTypes;
  // Members name object types; looking up types while groups is walked leaves the groups walk
  // undisturbed.
  for (groups.Reset(); ObjectGroupType* g = groups.Next();)
    for (g->members.Reset(); ObjectGroupMember* m = g->members.Next();)
      ExpectDefined(types, m->object_type, "group " + groups.CurrentKey());

  Map<ActType>& acts = act_types.ActTypes;
  for (acts.Reset(); ActType* a = acts.Next();) {
    std::string user = "act type " + acts.CurrentKey();
    // Eight sound fields of an act type are each checked against the sound definitions.
    for (const std::string* sound :
         {&a->activate_sound, &a->sound_on, &a->sound_off, &a->work_sound, &a->move_sound,
          &a->move_end_sound, &a->death_sound, &a->turn_on_fail_snd})
      ExpectDefined(s.SoundDefs, *sound, user);
    // An act text whose first field is "move" names a movement definition in its second field;
    // other acts are not checked.
    for (const std::string* act : {&a->turn_on_act, &a->turn_off_act})
      if (Field(*act, 1) == "move") ExpectDefined(movement_defs.MovementDefs, Field(*act, 2), user);
  }

  Map<SoundList>* sound_lists[] = {&sound_light_defs.SubstanceHitSounds,
                                   &sound_light_defs.CollideSoundTypes};
  // Substance hit sounds and collide sound types are both sound lists, and every entry must be a
  // sound definition.
  for (Map<SoundList>* lists : sound_lists)
    for (lists->Reset(); SoundList* l = lists->Next();)
      for (l->sounds.Reset(); std::string* sound = l->sounds.Next();)
        ExpectDefined(s.SoundDefs, *sound, "sound list " + lists->CurrentKey());

  Map<PiecesGroup>& pieces = debris_types.PiecesGroups;
  // Each entry of a pieces group's objects_list must be an object type.
  for (pieces.Reset(); PiecesGroup* p = pieces.Next();)
    for (p->objects_list.Reset(); std::string* o = p->objects_list.Next();)
      ExpectDefined(types, *o, "piece group " + pieces.CurrentKey());

  Map<DestructionType>& destructions = destruction_types.DestructionTypes;
  for (destructions.Reset(); DestructionType* d = destructions.Next();) {
    std::string user = "destruction type " + destructions.CurrentKey();
    ExpectDefined(s.SoundDefs, d->sound, user);
    ExpectDefined(s.TempLightTypes, d->temp_light, user);
    ExpectDefined(debris_types.PiecesGroups, d->pieces_group, user);
  }

  Map<BillboardType>& billboards = special_effect_types.BillboardTypes;
  for (billboards.Reset(); BillboardType* b = billboards.Next();)
    ExpectDefined(s.DinLightTypes, Field(b->din_light, 1), "billboard " + billboards.CurrentKey());
  Map<SunType>& suns = special_effect_types.SunTypes;
  for (suns.Reset(); SunType* sun = suns.Next();) {
    // A sun names both an object type and a lens flare.
    ExpectDefined(types, sun->object, "sun " + suns.CurrentKey());
    ExpectDefined(e.LensFlareTypes, sun->lens_flare, "sun " + suns.CurrentKey());
  }

  Map<WeatherType>& weathers = weather_types.WeatherTypes;
  for (weathers.Reset(); WeatherType* w = weathers.Next();) {
    // A weather's ambient sound and each of its random sounds must be sound definitions.
    ExpectDefined(s.SoundDefs, w->ambient_sound, "weather " + weathers.CurrentKey());
    for (w->rnd_sounds.Reset(); std::string* sound = w->rnd_sounds.Next();)
      ExpectDefined(s.SoundDefs, *sound, "weather " + weathers.CurrentKey());
  }
  Map<CameraClip>& clips = camera_clips.CameraClips;
  // Every camera clip sound must be a sound definition.
  for (clips.Reset(); CameraClip* c = clips.Next();)
    ExpectDefined(s.SoundDefs, c->sound, "clip " + clips.CurrentKey());
}

}  // namespace
