// Placed objects as the frame shows them: far static objects are hidden and near ones shown again
// around the hero (static geometry replaces this), measured from where movable bodies now are.
#pragma once

#include "model/placed_objects.h"

// Once a frame after the player's control, unless the show radius is off or static geometry
// stands.
void CullFarPlacedObjects();
