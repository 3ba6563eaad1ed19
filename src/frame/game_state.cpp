/*
 * Puts the program's global state objects back to their default values, each by assigning a
 * value-initialized object of its type. A few states are reset through calls instead: the source
 * position, the random seed and the data model. After this, the startup, settings and game start
 * states are back at their initial values, so the next run begins as a fresh one.
 */
#include "frame/game_state.h"

#include "actors/actors.h"
#include "actors/turrets.h"
#include "battle/NewFindPath/path_grid.h"
#include "battle/battle_units.h"
#include "battle/turn_order.h"
#include "core/data_file.h"
#include "core/fatal_error.h"
#include "core/floating_texts.h"
#include "core/glyph_text.h"
#include "core/log.h"
#include "core/resource_cache.h"
#include "core/rising_icons.h"
#include "core/screen_messages.h"
#include "core/text_labels.h"
#include "core/world_labels.h"
#include "frame/act_types.h"
#include "frame/actor_types.h"
#include "frame/camera_clips.h"
#include "frame/combat_droid_types.h"
#include "frame/commander_skills.h"
#include "frame/data_model.h"
#include "frame/debris_types.h"
#include "frame/destruction_types.h"
#include "frame/editor.h"
#include "frame/engine_config.h"
#include "frame/enhancement_properties.h"
#include "frame/event_flags.h"
#include "frame/fog_group_types.h"
#include "frame/frame_loop.h"
#include "frame/game_start.h"
#include "frame/hero_actions.h"
#include "frame/interface_assets.h"
#include "frame/launch.h"
#include "frame/loot_table.h"
#include "frame/movement_defs.h"
#include "frame/npc_types.h"
#include "frame/object_groups.h"
#include "frame/object_type_index.h"
#include "frame/pause_menu.h"
#include "frame/player_control.h"
#include "frame/quest_data.h"
#include "frame/quest_texts.h"
#include "frame/random_phrases.h"
#include "frame/relations.h"
#include "frame/screen_effects.h"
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
#include "scene/loading_screen.h"
#include "scene/object_entities.h"
#include "scene/object_types.h"
#include "scene/placed_objects.h"
#include "scene/race_values.h"
#include "scene/scene_loader.h"
#include "scene/scene_settings.h"
#include "town/inventory.h"
#include "town/town_windows.h"
#include "world/camera_clip.h"

// Each assignment replaces the whole state object, so its members take their default member
// initializers and everything the old object held is dropped with it.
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
  // The source position has no state object here and is cleared through its own call.
  ClearSourcePosition();
  // The random sequence restarts from the same fixed seed, so the numbers drawn after a reset
  // repeat those of any other reset.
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
  // The data model is reset through its own function rather than by assigning a new object.
  ResetDataModel();
  startup = StartupState{};
  launch = LaunchState{};
  // The settings go back to their defaults, including the brightness level and fullscreen mode
  // that StartFirstGame and StartGame read.
  settings = SettingsState{};
  engine_config = EngineConfig{};
  frame_loop = FrameLoopState{};
  // game_start_mode goes back to 0, so the next StartGame again shows the main window unless
  // fullscreen mode is set.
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
  // path_grid holds PathSearchSettings, so the path search settings also return to their defaults.
  path_grid = PathSearchSettings{};
}
