/*
 * Maps each scene-file statement key to the procedure that builds it, through one constant table
 * that FindSceneKeyword scans from the top. An entry carries the key, the handler that receives
 * the text after the "=", and whether the statement is dropped inside a failed random block. Only
 * the four light statements, object, particle_emitter and sound_amb are dropped that way. The
 * entry for load_fon has no handler: it is still found, so the caller neither calls it nor reports
 * it as unknown. Some keys share a handler: set_same_state_link with set_state_link_act, and
 * check_stat_obj_list with check_stat_obj_list_auto.
 */
#include "game/scene_keywords.h"

#include <array>

#include "actors/actor_keywords.h"
#include "actors/townspeople_placement.h"
#include "actors/turret_creation.h"
#include "battle/battle_field.h"
#include "scene/day_orbit_lights.h"
#include "scene/effect_keywords.h"
#include "scene/environment_keywords.h"
#include "scene/mirror.h"
#include "scene/object_entities.h"
#include "scene/object_groups.h"
#include "scene/object_wiring.h"
#include "scene/placed_objects.h"
#include "scene/room_keywords.h"
#include "scene/scene_light_keywords.h"
#include "scene/scene_sound_keywords.h"
#include "scene/scene_values.h"

namespace {

// Every keyword of the scene file, in the order the statements are compared.
constexpr std::array kKeywords = {
    // Scene settings, camera, lights and environment.
    SceneKeyword{"entity_resize_rate", SetEntityResizeRate, false},
    SceneKeyword{"elapsed_physic_time", SetElapsedPhysicTime, false},
    SceneKeyword{"scene_type", SetSceneType, false},
    SceneKeyword{"load_fon", nullptr, false},  // taken by the pre-read of the scene file
    SceneKeyword{"camera_max_range", SetCameraMaxRange, false},
    SceneKeyword{"actor_camera_range_min", SetActorCameraRangeMin, false},
    SceneKeyword{"entity_show_radius", SetEntityShowRadius, false},
    SceneKeyword{"camera_scene_limit_x", SetCameraSceneLimitX, false},
    SceneKeyword{"camera_scene_limit_y", SetCameraSceneLimitY, false},
    SceneKeyword{"camera_scene_limit_z", SetCameraSceneLimitZ, false},
    SceneKeyword{"sound_hear_dist_koef", SetSoundHearDistKoef, false},
    SceneKeyword{"hero_position", SetHeroPosition, false},
    SceneKeyword{"start_clip", SetStartClip, false},
    SceneKeyword{"start_message", ShowStartMessage, false},
    SceneKeyword{"race_lap_max", SetRaceLapMax, false},
    SceneKeyword{"din_light", AddSceneDinLight, true},
    SceneKeyword{"light_point", AddScenePointLight, true},
    SceneKeyword{"light_directional", SetSceneDirectionalLight, true},
    SceneKeyword{"light_spot", AddSceneSpotLight, true},
    SceneKeyword{"ambient_color", SetSceneAmbientColour, false},
    SceneKeyword{"fog", SetSceneFog, false},
    SceneKeyword{"set_time", SetSceneTime, false},
    SceneKeyword{"env_sun", CreateDayOrbitLight, false},
    SceneKeyword{"env_fog", SetEnvFog, false},
    SceneKeyword{"env_back_color", SetEnvBackColor, false},
    SceneKeyword{"env_shadow", SetEnvShadow, false},
    SceneKeyword{"env_weather", SetEnvWeather, false},
    SceneKeyword{"world_shadows", SetWorldShadows, false},
    // Objects, groups, effects and sounds.
    SceneKeyword{"object", AddSceneObject, true},
    SceneKeyword{"preload_obj_type", PreloadObjectTypes, false},
    SceneKeyword{"object_group", PlaceObjectGroup, false},
    SceneKeyword{"create_mirror", CreateMirror, false},
    SceneKeyword{"particle_emitter", AddSceneParticleEmitter, true},
    SceneKeyword{"particle_effect", AddSceneParticleSource, false},
    SceneKeyword{"effect_area", AddSceneEffectArea, false},
    SceneKeyword{"billboard_plane", AddSceneBillboardPlane, false},
    SceneKeyword{"sfx_bilboard", AddSceneSfxBillboard, false},
    SceneKeyword{"water_plane", AddSceneWaterPlane, false},
    SceneKeyword{"fog_group", AddSceneFogGroup, false},
    SceneKeyword{"fog_group_area", AddSceneFogGroupArea, false},
    SceneKeyword{"music_ambient", SetSceneMusic, false},
    SceneKeyword{"ambient_sound", SetSceneAmbientSound, false},
    SceneKeyword{"sound_amb", AddSceneSoundSource, true},
    // Actors, townspeople, rooms and object wiring.
    SceneKeyword{"turret", AddSceneTurret, false},
    SceneKeyword{"actor", AddSceneActor, false},
    SceneKeyword{"actor_light", AddSceneActorLight, false},
    SceneKeyword{"actor_ammo", SetSceneActorAmmo, false},
    SceneKeyword{"actor_path", SetSceneActorPath, false},
    SceneKeyword{"actor_script", SetSceneActorScript, false},
    SceneKeyword{"add_npc", AddSceneNpc, false},
    SceneKeyword{"room_set", SetSceneRoom, false},
    SceneKeyword{"attach_object", AttachSceneObject, false},
    SceneKeyword{"set_state_link", AddStateLinks, false},
    SceneKeyword{"set_state", SetSceneObjectState, false},
    SceneKeyword{"set_rnd_state", SetRandomObjectState, false},
    SceneKeyword{"set_states_on", SetObjectStatesOn, false},
    SceneKeyword{"set_states_off", SetObjectStatesOff, false},
    SceneKeyword{"set_same_state_link", SetSameStateLinks, false},
    SceneKeyword{"set_state_link_act", SetSameStateLinks, false},
    SceneKeyword{"add_string_data", AddObjectStringData, false},
    SceneKeyword{"add_obj_point", AddObjectPoint, false},
    SceneKeyword{"check_stat_obj_list", AddObjectCheckList, false},
    SceneKeyword{"check_stat_obj_list_auto", AddObjectCheckList, false},
    SceneKeyword{"link_particle_to_act_object", LinkParticleToObject, false},
    SceneKeyword{"add_to_container", AddToObjectContainer, false},
    SceneKeyword{"add_to_container_rnd", AddToObjectContainerRandom, false},
    SceneKeyword{"link_spot_to_act_object", LinkSpotToObject, false},
    // The droid-battle field.
    SceneKeyword{"add_bat_field_block", AddBattleFieldBlocks, false},
    SceneKeyword{"add_bat_field_block_array", AddBattleFieldBlockArray, false},
    SceneKeyword{"set_cdrd_pos", SetCombatDroidStart, false},
};

}  // namespace

// Compares the whole name exactly and with case, so the caller must lower-case the key first.
// "Object" and "obj" find nothing, while "object" finds the entry whose handler is AddSceneObject.
// An empty name matches no entry. When two entries share a name, the first in the table wins. The
// pointer refers into a constexpr array with static storage, so it stays valid for the whole run
// and may be kept.
const SceneKeyword* FindSceneKeyword(std::string_view name) {
  // A linear scan: a keyword near the end, such as set_cdrd_pos, is compared against every entry
  // before it, so lookups cost more as the table grows.
  for (const SceneKeyword& keyword : kKeywords)
    if (keyword.name == name) return &keyword;
  // Neither logs nor throws; reporting an unknown key is left to the caller.
  return nullptr;
}
