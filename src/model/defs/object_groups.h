// Object groups: sets of object types with offsets and rotations that a scene places with one line.
#pragma once

#include <array>
#include <string>

#include "core/containers.h"

struct ObjectGroupMember {
  std::string object_type;
  std::array<float, 3> offset;    // from the group's origin, file units
  std::array<float, 3> rotation;  // degrees
};

struct ObjectGroupType {
  List<ObjectGroupMember> members;  // file order
};

struct ObjectGroupsState {
  Map<ObjectGroupType> ObjectGroupTypes;
};
// Owner: defs/object_groups
inline ObjectGroupsState object_groups;
