// The scene load: reads data\scene\ + scene_name statement by statement, tearing the previous
// scene down first, showing the loading screen meanwhile, and building everything the statements
// name; then logs the load's figures and starts the scene's music.
#pragma once

#include "model/scene_loader.h"

// Builds the scene of scene_name. A scene file that is missing, empty or named with a path ends
// the program after one log line.
void LoadSceneFile();
