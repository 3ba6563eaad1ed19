// Object groups: sets of object types with offsets and rotations that a scene places with one line.
#pragma once

#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct ObjectGroupMember {
  std::string object_type;
  Vec3 offset;    // from the group's origin, file units
  Vec3 rotation;  // degrees
};

struct ObjectGroupType {
  List<ObjectGroupMember> members;  // file order
};

struct ObjectGroupsState {
  Map<ObjectGroupType> ObjectGroupTypes;
};
// Owner: defs/object_groups
inline ObjectGroupsState object_groups;
