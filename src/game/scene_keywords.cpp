#include "game/scene_keywords.h"

#include <array>

#include "battle/battle_field.h"
#include "scene/placed_objects.h"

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
    SceneKeyword{"actor", nullptr, false},
    SceneKeyword{"actor_light", nullptr, false},
    SceneKeyword{"actor_ammo", nullptr, false},
    SceneKeyword{"actor_path", nullptr, false},
    SceneKeyword{"actor_script", nullptr, false},
    SceneKeyword{"add_npc", nullptr, false},
    SceneKeyword{"room_set", nullptr, false},
    SceneKeyword{"attach_object", nullptr, false},
    SceneKeyword{"set_state_link", nullptr, false},
    SceneKeyword{"set_state", nullptr, false},
    SceneKeyword{"set_rnd_state", nullptr, false},
    SceneKeyword{"set_states_on", nullptr, false},
    SceneKeyword{"set_states_off", nullptr, false},
    SceneKeyword{"set_same_state_link", nullptr, false},
    SceneKeyword{"set_state_link_act", nullptr, false},
    SceneKeyword{"add_string_data", nullptr, false},
    SceneKeyword{"add_obj_point", nullptr, false},
    SceneKeyword{"check_stat_obj_list", nullptr, false},
    SceneKeyword{"check_stat_obj_list_auto", nullptr, false},
    SceneKeyword{"link_particle_to_act_object", nullptr, false},
    SceneKeyword{"add_to_container", nullptr, false},
    SceneKeyword{"add_to_container_rnd", nullptr, false},
    SceneKeyword{"link_spot_to_act_object", nullptr, false},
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
