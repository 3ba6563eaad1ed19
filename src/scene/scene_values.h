// The scene lines that set values for the scene as a whole: the object size factor, the physics
// step, the scene type, the camera ranges and the hero's bounds, the hearing distance factor, the
// hero's start, the start clip and message, and the number of race laps.
#pragma once

#include <string>

// A new scene's start: fog and sky colour off, object sizes unscaled, and a light number reserved
// for the scene's directional light.
void ResetSceneSettings();

void SetEntityResizeRate(const std::string& value);     // entity_resize_rate: factor
void SetElapsedPhysicTime(const std::string& value);    // elapsed_physic_time: 6 ... 120
void SetSceneType(const std::string& value);            // scene_type: type word
void SetCameraMaxRange(const std::string& value);       // camera_max_range: distance
void SetActorCameraRangeMin(const std::string& value);  // actor_camera_range_min: distance
void SetEntityShowRadius(const std::string& value);     // entity_show_radius: radius
void SetCameraSceneLimitX(const std::string& value);    // camera_scene_limit_x: min, max
void SetCameraSceneLimitY(const std::string& value);    // camera_scene_limit_y: min, max
void SetCameraSceneLimitZ(const std::string& value);    // camera_scene_limit_z: min, max
void SetSoundHearDistKoef(const std::string& value);    // sound_hear_dist_koef: factor
// hero_position: "cdrd_auto", or x, y, z (data units), pitch, yaw, roll.
void SetHeroPosition(const std::string& value);
void SetStartClip(const std::string& value);  // start_clip: clip name, delay in frames
// start_message: text | second text | colour ("-1" or r,g,b) | frames (-1 the default).
void ShowStartMessage(const std::string& value);
void SetRaceLapMax(const std::string& value);  // race_lap_max: laps, 1 ... 10
