// The reader of the object-group files that the object-type index names.
#pragma once

#include <string>

#include "model/defs/object_groups.h"

// One object-group file: "create_node=name" opens a group, every other line is a member
// "object_type,x,y,z,rx,ry,rz" of the group opened last.
void LoadObjectGroupFile(const std::string& path);
// Every file of GroupTypeFiles, in list order.
void LoadObjectGroupFiles();
