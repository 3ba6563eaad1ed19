// The reader of the turret animations, data\turret_anim.dat.
#pragma once

#include "model/defs/turret_animations.h"

inline constexpr const char* kTurretAnimationsFile = "data\\turret_anim.dat";

void LoadTurretAnimations();
