/*
 * Defines scene_settings, the per-scene values record the scene's keyword readers set.
 */
#include "model/scene_settings.h"

SceneSettings scene_settings;
