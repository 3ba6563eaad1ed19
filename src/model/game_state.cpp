/*
 * Returns the whole program to its starting values in one call. ResetGameState first settles the
 * base's pending background writes, clears the fault position and reseeds the random numbers. It
 * then replaces each global state struct with a freshly value-initialized object, in groups: base,
 * services, definitions, run values, then scene and game. Each member thereby takes its in-class
 * default, so a value with a non-zero start, such as frame_loop.fps_min at 99999, comes back to
 * that start rather than to zero.
 */
#include "model/game_state.h"

#include "core/background_writes.h"
#include "core/data_file.h"
#include "core/fatal_error.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/refused_writes.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/actors_per_frame.h"
#include "model/arrival.h"
#include "model/battle_action.h"
#include "model/battle_choice.h"
#include "model/battle_field.h"
#include "model/battle_panel.h"
#include "model/battle_pointer.h"
#include "model/battle_shots.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/billboard_effects.h"
#include "model/clip_letterbox.h"
#include "model/clip_playback.h"
#include "model/collisions.h"
#include "model/data_model.h"
#include "model/day_orbit_lights.h"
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
#include "model/dialogue.h"
#include "model/diary.h"
#include "model/droid_inventory_panel.h"
#include "model/editor.h"
#include "model/effect_areas.h"
#include "model/engine_config.h"
#include "model/enhancement_list.h"
#include "model/enhancement_screen.h"
#include "model/enhancements.h"
#include "model/environment.h"
#include "model/event_flags.h"
#include "model/exit_request.h"
#include "model/explosions.h"
#include "model/floating_texts.h"
#include "model/fog_groups.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/glyph_text.h"
#include "model/hero_actions.h"
#include "model/hud.h"
#include "model/interface_assets.h"
#include "model/inventory.h"
#include "model/inventory_window.h"
#include "model/item_slots.h"
#include "model/launch.h"
#include "model/live_grenades.h"
#include "model/loading_screen.h"
#include "model/moving_objects.h"
#include "model/object_activation.h"
#include "model/object_entities.h"
#include "model/object_group_build.h"
#include "model/particles.h"
#include "model/path_grid.h"
#include "model/path_requests.h"
#include "model/pause_menu.h"
#include "model/physics_object_effects.h"
#include "model/pick_rays.h"
#include "model/placed_objects.h"
#include "model/player_control.h"
#include "model/quests.h"
#include "model/race_display.h"
#include "model/race_values.h"
#include "model/resource_cache.h"
#include "model/ring_objects.h"
#include "model/rising_icons.h"
#include "model/rooms.h"
#include "model/saved_game.h"
#include "model/scene_lights.h"
#include "model/scene_loader.h"
#include "model/scene_settings.h"
#include "model/scene_wiring.h"
#include "model/screen_effects.h"
#include "model/screen_messages.h"
#include "model/settings.h"
#include "model/shots.h"
#include "model/skill_buttons.h"
#include "model/sound_sources.h"
#include "model/startup.h"
#include "model/text_labels.h"
#include "model/timed_removals.h"
#include "model/town_windows.h"
#include "model/townspeople.h"
#include "model/trade.h"
#include "model/traders.h"
#include "model/turn_order.h"
#include "model/turrets.h"
#include "model/water_planes.h"
#include "model/world_labels.h"
#include "platform/system.h"

// The result is the state of a fresh start: whatever the last run or test left in these globals is
// overwritten, since each assignment below takes a default-built value and none reads the old one.
void ResetGameState() {
  // The base: log, data-file lines, fault position, random numbers and the number pools. Writes
  // still under way finish first, and their outcomes belong to the state that ends here.
  ForgetBackgroundWrites();
  log_state = LogState{};
  data_file = DataFileState{};
  ClearSourcePosition();
  // A fixed seed makes the random numbers after every reset follow one sequence, so a test that
  // draws them sees the same values each time.
  rand_seed(kDefaultRandomSeed);
  number_pools = NumberPools{};
  refused_writes = RefusedWritesState{};

  // The services' state.
  resource_cache = ResourceCacheState{};
  screen_messages = ScreenMessagesState{};
  text_labels = TextLabelsState{};
  glyph_text = GlyphTextState{};
  rising_icons = RisingIconsState{};
  world_labels = WorldLabelsState{};
  floating_texts = FloatingTextsState{};
  // Every interface handle returns to -1, the "none" value, and ui_scale to 1; glyph_charset and
  // its count of 49 are taken again from kGlyphCharset.
  interface_assets = InterfaceAssetsState{};

  // The definitions.
  object_type_index = ObjectTypeIndexState{};
  // After this block each definition table holds only its defaults, so anything read from the data
  // files is gone until they are read again.
  object_types = ObjectTypesState{};
  sound_light_defs = SoundLightDefsState{};
  object_groups = ObjectGroupsState{};
  act_types = ActTypesState{};
  fog_group_types = FogGroupTypesState{};
  movement_defs = MovementDefsState{};
  actor_types = ActorTypesState{};
  turret_types = TurretTypesState{};
  turret_animations = TurretAnimationsState{};
  weapon_types = WeaponTypesState{};
  special_effect_types = SpecialEffectTypesState{};
  debris_types = DebrisTypesState{};
  destruction_types = DestructionTypesState{};
  enhancement_properties = EnhancementPropertiesState{};
  loot_table = LootTableState{};
  camera_clips = CameraClipsState{};
  combat_droid_types = CombatDroidTypesState{};
  commander_skills = CommanderSkillsState{};
  weather_types = WeatherTypesState{};
  npc_types = NpcTypesState{};
  quest_texts = QuestTextsState{};
  quest_data = QuestDataState{};
  trade_items = TradeItemsState{};
  random_phrases = RandomPhrasesState{};
  relations = RelationsState{};

  // The run: start-up, launch, settings, configuration and the data model's own values.
  startup = StartupState{};
  launch = LaunchState{};
  settings = SettingsState{};
  engine_config = EngineConfig{};
  world_values = WorldValues{};
  hero_values = HeroValues{};
  battle_values = BattleValues{};
  battle_grid = BattleGridState{};
  town_values = TownValues{};
  // The event flags are emptied, so no quest condition finds a flag set before the new run sets
  // one.
  event_flags = EventFlagsState{};
  path_grid = PathSearchSettings{};

  // The scene and the game.
  object_entities = ObjectEntitiesState{};
  placed_objects = PlacedObjectsState{};
  race_values = RaceValues{};
  scene_settings = SceneSettings{};
  scene_loader = SceneLoaderState{};
  loading_screen = LoadingScreenState{};
  // fps_min returns to 99999 and fps_min_warmup to 555, so the minimum frame rate again waits 555
  // frames before it follows the rate.
  frame_loop = FrameLoopState{};
  // exit_flag returns to kExitNone, so the frame loop runs on rather than acting on a leave or
  // respawn request from the last run.
  exit_request = ExitRequestState{};
  pick_rays = PickRaysState{};
  arrival = ArrivalState{};
  // game_start_mode returns to 0, which marks a game start as due; life_rate returns to 1 and
  // starting_goods to its full list.
  game_start = GameStartState{};
  saved_game = SavedGameState{};
  // hero_place_frames and hero_turn_frames return to 0, so the actor update no longer puts the
  // hero at a start or teleport point.
  hero_start = HeroStartState{};
  hero_motion = HeroMotionState{};
  hero_actions = HeroActionsState{};
  object_activation = ObjectActivationState{};
  live_grenades = LiveGrenadesState{};
  pause_menu = PauseMenuState{};
  screen_effects = ScreenEffectsState{};
  enhancement_screen = EnhancementScreenState{};
  droid_inventory_panel = DroidInventoryPanelState{};
  race_display = RaceDisplayState{};
  clip_letterbox = ClipLetterboxState{};
  // The levels bought at enhancement stations are emptied, as the reset begins a new run.
  enhancements = EnhancementsState{};
  editor = EditorState{};
  // enhancement_first_row returns to 1, the list being 1-based, showing 8 extra rows of 12
  // properties.
  enhancement_list = EnhancementListState{};
  clip_playback = ClipPlaybackState{};
  town_windows = TownWindowsState{};
  inventory = InventoryState{};
  dialogue = DialogueState{};
  quest_lists = QuestListsState{};
  trade_partner = TradeState{};
  diary_window = DiaryWindowState{};
  inventory_window = InventoryWindowState{};
  item_slots = ItemSlotsState{};
  traders = TradersState{};
  actors = ActorsState{};
  actors_frame = ActorsFrameState{};
  turrets = TurretsState{};
  battle_units = BattleUnitsState{};
  turn_order = TurnOrderState{};
  active_objects = ActiveObjectsState{};
  scene_wiring = SceneWiringState{};
  moving_objects = MovingObjectsState{};
  collisions = CollisionsState{};
  timed_removals = TimedRemovalsState{};
  townspeople = TownspeopleState{};
  rooms = RoomsState{};
  // hud_visible returns to 1, crosshair_alpha to 60 and the technical overlay's corner to 20, 140.
  hud = HudState{};
  // The environment's clock, colours and levels go to zero; an empty weather_state.name means the
  // scene has no weather until a scene load sets one.
  environment = EnvironmentState{};
  battle_panel = BattlePanelState{};
  battle_field = BattleFieldState{};
  battle_shots = BattleShotsState{};
  battle_pointer = BattlePointerState{};
  skill_buttons = SkillButtonsState{};
  path_requests = PathRequestsState{};
  shots = ShotsState{};
  // Explosion hits still waiting are dropped without being applied.
  explosions = ExplosionsState{};
  day_orbit_lights = DayOrbitLightsState{};
  scene_lights = SceneLightsState{};
  particles = ParticlesState{};
  effect_areas = EffectAreasState{};
  object_group_build = ObjectGroupBuildState{};
  billboard_effects = BillboardEffectsState{};
  fog_groups = FogGroupsState{};
  water_planes = WaterPlanesState{};
  ring_objects = RingObjectsState{};
  physics_object_effects = PhysicsObjectEffectsState{};
  sound_sources = SoundSourcesState{};
  battle_turn = BattleTurnState{};
  battle_choice = BattleChoiceState{};
  // A state struct added to the model needs its own line in this list, or a reset leaves it as the
  // last run left it.
  battle_action = BattleActionState{};
}
