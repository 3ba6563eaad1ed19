// Water planes as the frame moves them: each plane's wave phase advances and its grid mesh is
// rewritten at the new phase.
#pragma once

#include "model/water_planes.h"

void UpdateWaterPlanes();
