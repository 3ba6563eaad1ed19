// The working list of an object_group line: one entry per member, with the hidden cube that
// carries the member's offset and turn under the group's pivot.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct GroupBuildEntry {
  std::string member_type;
  int64_t carrier_entity;
};

struct ObjectGroupBuildState {
  List<GroupBuildEntry> GroupBuildEntries;  // cleared at the start of every object_group line
};
// Owner: scene/object_groups
inline ObjectGroupBuildState object_group_build;
