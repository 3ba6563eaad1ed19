#include "defs/definitions.h"

#include "defs/act_types.h"
#include "defs/actor_types.h"
#include "defs/camera_clips.h"
#include "defs/combat_droid_types.h"
#include "defs/commander_skills.h"
#include "defs/debris_types.h"
#include "defs/destruction_types.h"
#include "defs/enhancement_properties.h"
#include "defs/fog_group_types.h"
#include "defs/launch.h"
#include "defs/loot_table.h"
#include "defs/movement_defs.h"
#include "defs/object_groups.h"
#include "defs/object_types.h"
#include "defs/sound_light_defs.h"
#include "defs/special_effect_types.h"
#include "defs/town_data.h"
#include "defs/turret_animations.h"
#include "defs/turret_types.h"
#include "defs/weapon_types.h"
#include "defs/weather_types.h"

void LoadDefinitionFiles() {
  // In this order; each loader joins at its place:
  // - the default object type and the object-type index: data\object types\def_obj_types.dat,
  //   data\object_types.cfg
  LoadDefaultObjectType();
  LoadObjectTypeIndex();
  // - sounds and lights: data\snd_cfg.dat, data\light_types.dat
  LoadSoundDefs();
  DecodeWeatherSoundsAhead();
  LoadLightTypes();
  // - the object-group files of the index
  LoadObjectGroupFiles();
  // - the object-type files of the index, one LoadObjectTypeFile per file in index order
  LoadObjectTypeFiles();
  // - the act-type files of the index
  LoadActTypeFiles();
  // - fog groups and movements: data\fog_group_types.dat, data\move_types.dat
  LoadFogGroupTypes();
  LoadMovementDefs();
  // - actor types: data\actor_types.dat
  LoadActorTypes();
  // - turrets: data\turret_types.dat, data\turret_anim.dat
  LoadTurretTypes();
  LoadTurretAnimations();
  // - guns, ammunition, shells, shields and grenades: data\gun_ammo.dat
  LoadWeaponTypes();
  // - special effects: data\spec_types.dat
  LoadSpecialEffectTypes();
  // - debris and destruction: data\object types\pieces_group_types.dat, data\obj_destr_types.dat
  LoadPiecesGroups();
  LoadDestructionTypes();
  // - enhancement properties and loot: data\drd_enc_props.dat, data\loot.dat
  LoadEnhancementProperties();
  LoadLootTable();
  // - camera clips: data\clip_types.dat
  LoadCameraClips();
  // - combat droids and commander skills: data\combat_droid_types.dat, data\kmndsklls.dat
  LoadCombatDroidTypes();
  LoadCommanderSkills();
  CheckLaunchSkillCodes();
  // - weather: data\weather.dat
  LoadWeatherTypes();
  // - the town: data\town\qst_txt_1.dat, trade_item.dat, qst_dat.dat, npc_types.dat,
  //   rnd_phrases.dat, relations.dat, the goods and resource name lists and the event flags
  LoadTownData();
}
