#include "world/active_objects.h"

// Filled by the active objects' switching: until then linked objects stay as they are.
void SetLinkedObjectsState(const std::string&, int64_t) {}
