// The check a scene keyword makes of its line before it builds anything: the fields it cannot do
// without must be there, and every field it reads as a number must hold one. A line that fails is
// logged with the reason and skipped, so a typing error never builds something at the origin.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/data_file.h"

// True when value, split at separator, has at least `required` fields, none of those among
// `numbers` is empty, and each field listed in `numbers` that is given is a number (an optional
// one past `required` may be left out or empty: it reads as 0). Otherwise logs
// "! Scene line skipped : <key>=<value> (<reason>) !" and gives false.
bool CheckSceneLine(const std::string& value, std::string_view separator, int64_t required,
                    std::initializer_list<int64_t> numbers);
