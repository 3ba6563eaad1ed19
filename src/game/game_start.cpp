#include "game/game_start.h"

#include <algorithm>

#include "actors/actors.h"
#include "actors/actors_per_frame.h"
#include "actors/hero.h"
#include "actors/hero_motion.h"
#include "battle/turn_order.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "defs/actor_types.h"
#include "defs/saved_game.h"
#include "game/frame_loop.h"
#include "game/hero_actions.h"
#include "game/scene_loader.h"
#include "game/startup.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/engine_config.h"
#include "model/player_control.h"
#include "model/saved_game.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/hero_start.h"
#include "town/inventory.h"
#include "town/jeep_service.h"
#include "town/quests.h"
#include "ui/editor_menu.h"
#include "ui/loading_screen.h"
#include "ui/pause_menu.h"
#include "ui/screen_effects.h"

namespace {

void SetDifficulty() {
  const std::string& level = engine_config.gm_lvl_hard;
  if (level == "easy") game_start.life_rate = engine_config.gm_lvl_life_rate_easy;
  if (level == "normal") game_start.life_rate = engine_config.gm_lvl_life_rate_mid;
  if (level == "hard") game_start.life_rate = engine_config.gm_lvl_life_rate_hard;
}

void AttachHeroLights() {
  const std::string& hero = actors.hero_actor_name;
  AttachActorLight(hero, "point", PackColour(250, 250, 250), 100.0f, 50.0f,
                   PackColour(250, 250, 250), 1);
  AttachActorLight(hero, "spot", PackColour(255, 255, 255), 300.0f, 0.0f, PackColour(250, 250, 250),
                   0);
  AttachActorLight(hero, "spot_add", PackColour(255, 255, 255), 70.0f, 0.0f, 0, 1);
}

void CreateScreenEffects() {
  const int64_t camera = CameraID(number_pools.main_camera_number);
  if (settings.use_effect_bloom == 1) {
    ++number_pools.effect_number;
    CreateCompositorEffect(number_pools.effect_number, camera, "Bloom");
  }
  ++number_pools.effect_number;
  game_start.brightness_effect = number_pools.effect_number;
  CreateCompositorEffect(game_start.brightness_effect, camera, "Brightness");
  ApplyBrightness();
}

// A battle scene placed with cdrd_auto puts the camera beside the unit whose turn it is, on the
// player's side of it (team 1 stands at the low x) and looking along +x, across the field at the
// enemy.
void PlaceBattleCamera() {
  const int64_t type = world_values.scene_type;
  if (type != kSceneSmallBattle && type != kSceneBigBattle) return;
  if (hero_start.cdrd_auto != 1) return;
  AdvanceTurnQueue();
  const TurnOrderEntry* first = turn_order.TurnOrder.First();
  if (!first) {
    WriteLog("! Battle camera : no unit in the turn order !");
    return;
  }
  const BattleUnit& unit = battle_units.BattleUnits.Read(std::to_string(first->unit_number));
  const int64_t e = unit.base_entity;
  const float scale = world_values.world_scale;
  SetHeroStart(EntityX(e) / scale - 16.0f, EntityY(e) / scale + 10.0f, EntityZ(e) / scale);
  SetHeroView(-30.0f, 270.0f, 0.0f);
}

}  // namespace

std::string HeroActorType(int64_t scene_type) {
  switch (scene_type) {
    case kSceneSmallBattle:
    case kSceneBigBattle:
      return "hero_camera";
    case kSceneTown:
      return "human";
    case kSceneRace:
      return "race_flyer_1";
    case kSceneDungeon:
      return "hero_droid";
    default:
      return "";
  }
}

void StartGame() {
  SetDifficulty();
  NameHero();
  if (game_start.game_start_mode == 0) {
    LoadSceneFile();
    StartFadeIn();
    if (settings.fullscreen_mode == 0) {
      window_show(kMainWindow);
      window_close(kLoadingWindow);
      ReleaseLoadingPictures();
      memory_pages_for_loading(false);  // their pages go back with the rest the load freed
    }
    PlaceHeroAtStart();
    frame_loop.auto_save_countdown = kAutoSaveDelay;
    frame_loop.auto_save_pending = 1;
  }
  game_start.game_start_mode = 2;
}

void RestartGame() {
  game_start.game_start_mode = 0;
  StartGame();
}

bool CreateHero(int64_t artefacts, const std::string& grenade_type, int64_t grenade_count) {
  GameStartState& g = game_start;
  g.player_name = "player";
  g.hero_pitch_limit = engine_config.actor_cam_max_angle_x;
  const std::string type_name = HeroActorType(world_values.scene_type);
  if (type_name.empty()) {
    WriteLog("! ! Scene " + world_values.scene_name + " has no known scene_type : no hero !");
    return false;
  }
  // A garbled or cut actor-type file may lack the hero's type: the hero then has no body, model
  // or life of its own, which the log must explain.
  if (!actor_types.ActorTypes.Find(type_name))
    WriteLog("! ! Hero actor type not configured : " + type_name + " (" + kActorTypesFile + ") !");
  // At the spawn point (the origin at the first start): the actor update puts the hero at the
  // hero start during hero_place_frames.
  CreateActor(actors.hero_actor_name, type_name, g.player_name, actors.actor_spawn_x,
              actors.actor_spawn_y, actors.actor_spawn_z, hero_motion.hero_pitch,
              hero_motion.hero_yaw, hero_motion.hero_roll);
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero) return false;
  const ActorType& type = actor_types.ActorTypes.Read(type_name);
  if (type.actor_cam_max_angle_x >= 1) g.hero_pitch_limit = type.actor_cam_max_angle_x;
  AttachHeroLights();
  if (type.guns[0].gun_name != "none")
    CreateWeaponSlotVisuals(actors.hero_actor_name, 0, "Laser charge");
  ShowHeroLamp(*hero);
  StockNewHero(artefacts, grenade_type, grenade_count);
  return true;
}

void RecreateHero() {
  // The first load of a run has no hero yet: the start-up makes it once the scene stands.
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero || !IsEntity(hero->phys_entity)) return;
  const int64_t artefacts = hero->artefacts;
  const int64_t grenades = hero->grenades.Read(std::to_string(hero->grenade_slot)).count;
  FreeActor(actors.hero_actor_name);
  // Scene type 0 makes none; a new hero holds grenade slot 1 of "blast" with the carried count.
  CreateHero(artefacts, "blast", grenades);
}

void StartFirstGame() {
  game_start.player_group = "vosker";
  StartGame();

  const EngineConfig& config = engine_config;
  WorldShadows4(config.shadow_mode, static_cast<float>(config.shadow_range), config.shadow_color,
                config.shadow_tex_size);
  WriteLog("Set World shadows : " + std::to_string(config.shadow_mode));

  ReadSavedGameBack();
  RestoreFinishedQuests(saved_game.done_quest_ids, saved_game.failed_quest_ids);
  SetHeroSpawnPoint(0.0f, 0.0f, 0.0f);
  if (CreateHero(saved_game.artefact, saved_game.grenades_type, saved_game.grenades_count)) {
    const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
    game_start.overlay_camera_number = hero.camera;
    CameraBackColor(hero.camera, PackColour(120, 120, 120));
  }
  FillEditorTypeList();
  CreateScreenEffects();
  PlaceBattleCamera();
  CreateGroundRays();
  StartNewGameJeep();
  AddStartingGoods(game_start.starting_goods);
}
