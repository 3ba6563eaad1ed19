// The scene file: data\scene\ + scene_name, and the first look into it that the start-up and every
// scene load take before anything is built.
#pragma once

#include <cstdint>
#include <string>

inline constexpr char kSceneFolder[] = "data\\scene\\";

// Whether the name is a bare file name: not empty, no folder part, not "." or "..".
bool IsPlainSceneName(const std::string& name);
// The number of a scene_type word: 1 to 5, or 0 for a word that names no scene type.
int64_t SceneTypeNumber(const std::string& word);
// Whether the scene folder holds a scene file of that name to load: a bare file name, not empty.
bool SceneFileThere(const std::string& name);
// The scene the next game start loads, a file name in the scene folder with its extension.
void SetSceneName(const std::string& name);
// The path of the scene file of scene_name.
std::string ScenePath();
// Reads scene_type and load_fon from the scene file; false when the scene cannot be opened. The
// name comes from a data file: it may only name a file inside the scene folder.
bool PreReadSceneFile();
