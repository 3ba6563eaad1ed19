#include "model/game_state.h"

#include "actors/actors.h"
#include "battle/turn_order.h"
#include "core/data_file.h"
#include "core/fatal_error.h"
#include "core/log.h"
#include "defs/engine_config.h"
#include "defs/launch.h"
#include "defs/settings.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "game/scene_loader.h"
#include "game/startup.h"
#include "model/battle_units.h"
#include "model/clip_playback.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/actor_types.h"
#include "model/defs/camera_clips.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/commander_skills.h"
#include "model/defs/debris_types.h"
#include "model/defs/destruction_types.h"
#include "model/defs/enhancement_properties.h"
#include "model/defs/fog_group_types.h"
#include "model/defs/loot_table.h"
#include "model/defs/movement_defs.h"
#include "model/defs/npc_types.h"
#include "model/defs/object_groups.h"
#include "model/defs/object_type_index.h"
#include "model/defs/object_types.h"
#include "model/defs/quest_data.h"
#include "model/defs/quest_texts.h"
#include "model/defs/random_phrases.h"
#include "model/defs/relations.h"
#include "model/defs/sound_light_defs.h"
#include "model/defs/special_effect_types.h"
#include "model/defs/trade_items.h"
#include "model/defs/turret_animations.h"
#include "model/defs/turret_types.h"
#include "model/defs/weapon_types.h"
#include "model/defs/weather_types.h"
#include "model/editor.h"
#include "model/event_flags.h"
#include "model/hero_actions.h"
#include "model/inventory.h"
#include "model/path_grid.h"
#include "model/pause_menu.h"
#include "model/player_control.h"
#include "model/scene_settings.h"
#include "model/screen_effects.h"
#include "model/town_windows.h"
#include "model/turrets.h"
#include "platform/system.h"
#include "scene/object_entities.h"
#include "scene/placed_objects.h"
#include "services/floating_texts.h"
#include "services/glyph_text.h"
#include "services/interface_assets.h"
#include "services/resource_cache.h"
#include "services/rising_icons.h"
#include "services/screen_messages.h"
#include "services/text_labels.h"
#include "services/world_labels.h"
#include "ui/loading_screen.h"
#include "world/race_values.h"

void ResetGameState() {
  log_state = LogState{};
  data_file = DataFileState{};
  resource_cache = ResourceCacheState{};
  screen_messages = ScreenMessagesState{};
  text_labels = TextLabelsState{};
  glyph_text = GlyphTextState{};
  rising_icons = RisingIconsState{};
  world_labels = WorldLabelsState{};
  floating_texts = FloatingTextsState{};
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
  object_entities = ObjectEntitiesState{};
  placed_objects = PlacedObjectsState{};
  race_values = RaceValues{};
  scene_settings = SceneSettings{};
  scene_loader = SceneLoaderState{};
  loading_screen = LoadingScreenState{};
  ResetDataModel();
  startup = StartupState{};
  launch = LaunchState{};
  settings = SettingsState{};
  engine_config = EngineConfig{};
  frame_loop = FrameLoopState{};
  game_start = GameStartState{};
  hero_start = HeroStartState{};
  hero_motion = HeroMotionState{};
  hero_actions = HeroActionsState{};
  pause_menu = PauseMenuState{};
  screen_effects = ScreenEffectsState{};
  editor = EditorState{};
  camera_clip = CameraClipState{};
  town_windows = TownWindowsState{};
  inventory = InventoryState{};
  actors = ActorsState{};
  turrets = TurretsState{};
  turn_order = TurnOrderState{};
  interface_assets = InterfaceAssetsState{};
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
