// The keyword table of the scene file: every statement a scene may hold, with the procedure of the
// subsystem that builds it. A subsystem that lands puts its procedure at its keyword here.
#pragma once

#include <string>
#include <string_view>

struct SceneKeyword {
  std::string_view name;
  void (*handler)(const std::string& value);  // nullptr: recognised, read elsewhere
  bool honours_random;                        // skipped inside a failed random block
};

// The keyword of that name, in the order the statements are compared; nullptr for a key that is
// no keyword (such a statement is logged and left out).
const SceneKeyword* FindSceneKeyword(std::string_view name);
