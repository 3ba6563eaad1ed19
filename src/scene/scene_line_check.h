// The check a scene keyword makes of its line before it builds anything: the fields it cannot do
// without must be there, and every field it reads as a number must hold one; a place, turn or size
// must stay within the world once scaled. A line that fails is logged with the reason and skipped,
// so a typing error never builds something at the origin or beyond the reach of the physics.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/data_file.h"

// The most a place or size may reach in world units (file units times the world scale), and a
// turn in degrees: far beyond any scene, well within what the physics can take apart.
inline constexpr float kWorldLimit = 1.0e6f;

// True when value, split at separator, has at least `required` fields, none of those among
// `numbers` is empty, and each field listed in `numbers` that is given is a number (an optional
// one past `required` may be left out or empty: it reads as 0). Otherwise logs
// "! Scene line skipped : <key>=<value> (<reason>) !" and gives false.
bool CheckSceneLine(const std::string& value, std::string_view separator, int64_t required,
                    std::initializer_list<int64_t> numbers);

// What a field of a scene line gives: a place or a size in file units, which the world scale
// multiplies (an object's size also the scene's object size factor), a place already in world
// units, or a turn in degrees.
enum class SceneMeasure : uint8_t { kPlace, kWorldPlace, kTurn, kSize, kObjectSize };

// True when each listed field of value (split at separator), scaled as its measure says, is
// finite and within kWorldLimit either way (a size also above 0). Otherwise logs
// "! Scene line skipped : <key>=<line> (<what> field <n> <text> ...) !", quoting the whole line
// (line, or value when line is empty), and gives false.
bool CheckSceneMeasures(const std::string& value, std::string_view separator, SceneMeasure measure,
                        std::initializer_list<int64_t> fields, const std::string& line = "");

// The log line of a skipped scene line: "! Scene line skipped : <key>=<value> (<reason>) !".
void LogSceneLineSkipped(const std::string& value, const std::string& reason);
