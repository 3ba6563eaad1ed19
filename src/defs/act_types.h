// The reader of the act-type files that the object-type index names.
#pragma once

#include <string>

#include "model/defs/act_types.h"

void LoadActTypeFile(const std::string& path);
// Every file of ActTypeFiles, in list order.
void LoadActTypeFiles();
