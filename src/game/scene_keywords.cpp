#include "game/scene_keywords.h"

#include <array>

#include "actors/actor_keywords.h"
#include "actors/townspeople_placement.h"
#include "battle/battle_field.h"
#include "scene/object_wiring.h"
#include "scene/placed_objects.h"
#include "scene/room_keywords.h"

namespace {

// Every keyword of the scene file, in the order the statements are compared.
constexpr std::array kKeywords = {
    // Scene settings, camera, lights and environment.
    SceneKeyword{"entity_resize_rate", nullptr, false},
    SceneKeyword{"elapsed_physic_time", nullptr, false},
    SceneKeyword{"scene_type", nullptr, false},
    SceneKeyword{"camera_max_range", nullptr, false},
    SceneKeyword{"actor_camera_range_min", nullptr, false},
    SceneKeyword{"entity_show_radius", nullptr, false},
    SceneKeyword{"camera_scene_limit_x", nullptr, false},
    SceneKeyword{"camera_scene_limit_y", nullptr, false},
    SceneKeyword{"camera_scene_limit_z", nullptr, false},
    SceneKeyword{"sound_hear_dist_koef", nullptr, false},
    SceneKeyword{"hero_position", nullptr, false},
    SceneKeyword{"start_clip", nullptr, false},
    SceneKeyword{"start_message", nullptr, false},
    SceneKeyword{"race_lap_max", nullptr, false},
    SceneKeyword{"din_light", nullptr, true},
    SceneKeyword{"light_point", nullptr, true},
    SceneKeyword{"light_directional", nullptr, true},
    SceneKeyword{"light_spot", nullptr, true},
    SceneKeyword{"ambient_color", nullptr, false},
    SceneKeyword{"fog", nullptr, false},
    SceneKeyword{"set_time", nullptr, false},
    SceneKeyword{"env_sun", nullptr, false},
    SceneKeyword{"env_fog", nullptr, false},
    SceneKeyword{"env_back_color", nullptr, false},
    SceneKeyword{"env_shadow", nullptr, false},
    SceneKeyword{"env_weather", nullptr, false},
    SceneKeyword{"world_shadows", nullptr, false},
    // Objects, groups, effects and sounds.
    SceneKeyword{"object", CreateSceneObject, true},
    SceneKeyword{"preload_obj_type", nullptr, false},
    SceneKeyword{"object_group", nullptr, false},
    SceneKeyword{"create_mirror", nullptr, false},
    SceneKeyword{"particle_emitter", nullptr, true},
    SceneKeyword{"particle_effect", nullptr, false},
    SceneKeyword{"effect_area", nullptr, false},
    SceneKeyword{"billboard_plane", nullptr, false},
    SceneKeyword{"sfx_bilboard", nullptr, false},
    SceneKeyword{"water_plane", nullptr, false},
    SceneKeyword{"fog_group", nullptr, false},
    SceneKeyword{"fog_group_area", nullptr, false},
    SceneKeyword{"music_ambient", nullptr, false},
    SceneKeyword{"ambient_sound", nullptr, false},
    SceneKeyword{"sound_amb", nullptr, true},
    // Actors, townspeople, rooms and object wiring.
    SceneKeyword{"turret", nullptr, false},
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

const SceneKeyword* FindSceneKeyword(std::string_view name) {
  for (const SceneKeyword& keyword : kKeywords)
    if (keyword.name == name) return &keyword;
  return nullptr;
}
