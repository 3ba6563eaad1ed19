#include "frame/game_state.h"

#include "battle/NewFindPath/path_grid.h"
#include "battle/battle_units.h"
#include "core/data_file.h"
#include "core/fatal_error.h"
#include "core/log.h"
#include "frame/act_types.h"
#include "frame/actor_types.h"
#include "frame/camera_clips.h"
#include "frame/combat_droid_types.h"
#include "frame/commander_skills.h"
#include "frame/data_model.h"
#include "frame/debris_types.h"
#include "frame/destruction_types.h"
#include "frame/engine_config.h"
#include "frame/enhancement_properties.h"
#include "frame/event_flags.h"
#include "frame/fog_group_types.h"
#include "frame/frame_loop.h"
#include "frame/game_start.h"
#include "frame/launch.h"
#include "frame/loot_table.h"
#include "frame/movement_defs.h"
#include "frame/npc_types.h"
#include "frame/object_groups.h"
#include "frame/object_type_index.h"
#include "frame/quest_data.h"
#include "frame/quest_texts.h"
#include "frame/random_phrases.h"
#include "frame/relations.h"
#include "frame/settings.h"
#include "frame/sound_light_defs.h"
#include "frame/special_effect_types.h"
#include "frame/startup.h"
#include "frame/trade_items.h"
#include "frame/turret_animations.h"
#include "frame/turret_types.h"
#include "frame/weapon_types.h"
#include "frame/weather_types.h"
#include "platform/system.h"
#include "scene/object_types.h"

void ResetGameState() {
  log_state = LogState{};
  data_file = DataFileState{};
  ClearSourcePosition();
  rand_seed(kDefaultRandomSeed);
  object_type_index = ObjectTypeIndexState{};
  sound_light_defs = SoundLightDefsState{};
  object_groups = ObjectGroupsState{};
  act_types = ActTypesState{};
  fog_group_types = FogGroupTypesState{};
  movement_defs = MovementDefsState{};
  special_effect_types = SpecialEffectTypesState{};
  debris_types = DebrisTypesState{};
  destruction_types = DestructionTypesState{};
  camera_clips = CameraClipsState{};
  weather_types = WeatherTypesState{};
  object_types = ObjectTypesState{};
  ResetDataModel();
  startup = StartupState{};
  launch = LaunchState{};
  settings = SettingsState{};
  engine_config = EngineConfig{};
  frame_loop = FrameLoopState{};
  game_start = GameStartState{};
  battle_units = BattleUnitsState{};
  combat_droid_types = CombatDroidTypesState{};
  actor_types = ActorTypesState{};
  turret_types = TurretTypesState{};
  turret_animations = TurretAnimationsState{};
  weapon_types = WeaponTypesState{};
  enhancement_properties = EnhancementPropertiesState{};
  loot_table = LootTableState{};
  commander_skills = CommanderSkillsState{};
  npc_types = NpcTypesState{};
  quest_texts = QuestTextsState{};
  quest_data = QuestDataState{};
  trade_items = TradeItemsState{};
  random_phrases = RandomPhrasesState{};
  relations = RelationsState{};
  event_flags = EventFlagsState{};
  path_grid = PathSearchSettings{};
}
