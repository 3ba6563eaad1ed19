// The pick rays from the main camera, once every seven passes: the catch ray, circling a little
// around the view, finds the movable body the gravity catcher may take and the object the
// activation key would act on; the aim ray finds the living turret the crosshair marks for a
// while.
#pragma once

#include "model/pick_rays.h"

// Once a frame before the input: the rays when their pass is due, and the aimed turret's mark
// counting down.
void UpdatePickRays();
