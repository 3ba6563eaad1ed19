// What the scene's wiring lines named that only the whole scene can tell: a linked name may come
// before the line of the object it names, so each one that named no object at its line waits,
// with that line, to be looked up once the scene has loaded.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct PendingLink {
  std::string object;   // the object whose links hold it
  std::string name;     // the linked name
  std::string keyword;  // the line's keyword
  int64_t line;         // the scene line that wrote it
};

struct SceneWiringState {
  List<PendingLink> PendingLinks;
};
// Owner: scene/object_wiring
inline SceneWiringState scene_wiring;
