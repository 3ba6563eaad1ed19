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
extern ObjectGroupsState object_groups;

// One object-group file: "create_node=name" opens a group, every other line is a member
// "object_type,x,y,z,rx,ry,rz" of the group opened last.
void LoadObjectGroupFile(const std::string& path);
// Every file of GroupTypeFiles, in list order.
void LoadObjectGroupFiles();
