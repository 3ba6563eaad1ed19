// The readers of the object types: the default object type, the object-type index (which names the
// object-type, object-group and act-type files) and the object-type files, read once at start.
#pragma once

#include <cstdint>
#include <string>

#include "model/defs/object_types.h"

inline constexpr const char* kDefaultObjectTypeFile = "data\\object types\\def_obj_types.dat";
inline constexpr const char* kObjectTypeIndexFile = "data\\object_types.cfg";

void LoadDefaultObjectType();
void LoadObjectTypeIndex();
// Every file of ObjectTypeFiles, in list order, through LoadObjectTypeFile.
void LoadObjectTypeFiles();

// At most this many frames are listed for one animated material effect.
inline constexpr int64_t kMaxAnimFrames = 1000;

// Reads one object-type file: "type=name" ... "end_type" blocks.
void LoadObjectTypeFile(const std::string& path);
