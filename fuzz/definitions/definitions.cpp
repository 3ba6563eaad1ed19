// The definition reader with each loader: the first byte of the input chooses the loader (modulo
// their number), the rest is that loader's file.
#include <cstdint>

#include "defs/act_types.h"
#include "defs/actor_types.h"
#include "defs/camera_clips.h"
#include "defs/combat_droid_types.h"
#include "defs/commander_skills.h"
#include "defs/debris_types.h"
#include "defs/destruction_types.h"
#include "defs/enhancement_properties.h"
#include "defs/fog_group_types.h"
#include "defs/loot_table.h"
#include "defs/movement_defs.h"
#include "defs/npc_types.h"
#include "defs/object_groups.h"
#include "defs/object_types.h"
#include "defs/quest_data.h"
#include "defs/quest_texts.h"
#include "defs/random_phrases.h"
#include "defs/relations.h"
#include "defs/sound_light_defs.h"
#include "defs/special_effect_types.h"
#include "defs/trade_items.h"
#include "defs/turret_animations.h"
#include "defs/turret_types.h"
#include "defs/weapon_types.h"
#include "defs/weather_types.h"
#include "model/defs/object_types.h"
#include "support/fuzz_folder.h"

namespace {

// The files an object-type index names: the fuzzed file itself.
const char kListedFile[] = "data\\object types\\fuzzed.dat";

// Reads the fuzzed file directly as one object-type file, with no index entry.
void LoadListedObjectTypes() { LoadObjectTypeFile(kListedFile); }
// Reads the fuzzed file as a group-type file by naming it in the object-type index, the path the
// group loader reads from.
void LoadListedGroups() {
  // The name goes in before the load, since LoadObjectGroupFiles reads the files the index lists
  // at that moment.
  object_type_index.GroupTypeFiles.Append() = kListedFile;
  LoadObjectGroupFiles();
}
void LoadListedActTypes() {
  // Same order as for groups: the act-type loader finds the fuzzed file only through ActTypeFiles.
  object_type_index.ActTypeFiles.Append() = kListedFile;
  LoadActTypeFiles();
}

// Pairs the game path the input is written to with the function that then reads it.
struct Loader {
  const char* file;
  void (*load)();
};

// The order of the start-up; tools/make_fuzz_corpus.py numbers the seeds by it.
const Loader kLoaders[] = {
    {kDefaultObjectTypeFile, LoadDefaultObjectType},
    {kObjectTypeIndexFile, LoadObjectTypeIndex},
    {kSoundDefsFile, LoadSoundDefs},
    {kLightTypesFile, LoadLightTypes},
    {kListedFile, LoadListedGroups},
    {kListedFile, LoadListedObjectTypes},
    {kListedFile, LoadListedActTypes},
    {kFogGroupTypesFile, LoadFogGroupTypes},
    {kMovementDefsFile, LoadMovementDefs},
    {kActorTypesFile, LoadActorTypes},
    {kTurretTypesFile, LoadTurretTypes},
    {kTurretAnimationsFile, LoadTurretAnimations},
    {kWeaponTypesFile, LoadWeaponTypes},
    {kSpecialEffectTypesFile, LoadSpecialEffectTypes},
    {kPiecesGroupsFile, LoadPiecesGroups},
    {kDestructionTypesFile, LoadDestructionTypes},
    {kEnhancementPropertiesFile, LoadEnhancementProperties},
    {kLootTableFile, LoadLootTable},
    {kCameraClipsFile, LoadCameraClips},
    {kCombatDroidTypesFile, LoadCombatDroidTypes},
    {kCommanderSkillsFile, LoadCommanderSkills},
    {kWeatherTypesFile, LoadWeatherTypes},
    {kNpcTypesFile, LoadNpcTypes},
    {kQuestTextsFile, LoadQuestTexts},
    {kQuestDataFile, LoadQuestData},
    {kTradeItemsFile, LoadTradeItems},
    {kRandomPhrasesFile, LoadRandomPhrases},
    {kRelationsFile, LoadRelations},
};

}  // namespace

// Runs once per process: the working folder and the headless platform stay for every input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no selector byte, so data[0] is not read.
  if (size < 1) return 0;
  // The table holds 28 loaders, so a first byte of 30 picks index 30 % 28 = 2, the sound
  // definitions, and a byte of 4 picks the listed groups.
  const Loader& loader = kLoaders[data[0] % (sizeof(kLoaders) / sizeof(kLoaders[0]))];
  // The remaining size - 1 bytes, possibly none, become the loader's file before it runs from the
  // reset game state.
  fuzz::ReadFromStart(loader.file, data + 1, size - 1, loader.load);
  return 0;
}
