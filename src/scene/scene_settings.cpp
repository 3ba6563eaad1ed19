/*
 * The shared scene_settings that the scene keyword and sound code use.
 */
#include "scene/scene_settings.h"

SceneSettings scene_settings;
