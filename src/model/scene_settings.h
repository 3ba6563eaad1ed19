// Per-scene values: what a scene file sets for the scene as a whole and the frame reads while the
// scene plays. The scene's keyword readers set them; a scene change stops the music and the
// ambient sound and starts the others again from these values, except the hero's bounds.
#pragma once

#include <cstdint>
#include <string>

struct SceneSettings {
  float entity_resize_rate = 1.0f;  // object lines' sizes are multiplied by it
  std::string music_name;           // loaded by music_ambient, played once the scene is built
  std::string ambient_sound_name;
  int64_t fog_on = 0;
  int64_t sky_color_on = 0;
  int64_t sun_light_number = 0;  // the light reserved for the scene's directional light
  // The hero's bounds in data units; all 0: no bounds. A new scene keeps the old ones unless its
  // file sets them.
  float camera_scene_limit_x_min = 0.0f, camera_scene_limit_x_max = 0.0f;
  float camera_scene_limit_y_min = 0.0f, camera_scene_limit_y_max = 0.0f;
  float camera_scene_limit_z_min = 0.0f, camera_scene_limit_z_max = 0.0f;
};
// Owner: scene/
inline SceneSettings scene_settings;
