// Everything the engine shows of one battle unit, made from its combat-droid type: the node, body
// and top with their physics bodies, the attached moving parts, hidden markers at the muzzles, the
// casing point and the spot light's aim, the spot light, the shield model and the title; the
// sounds, the icon and the wreck models it may need later are loaded beforehand.
#pragma once

#include <cstdint>
#include <string>

// Creates or finds the unit's record under the key and its models at (x, y, z), in data units
// (the spawners pass the grid centre and the base height). Positions with a top are in the top's
// own space, where the top's world scale applies; without a top they are scaled onto the node.
void CreateBattleUnitVisuals(int8_t team, const std::string& droid_type, const std::string& unit,
                             float x, float y, float z);

// A hidden entity of a new 1.0 cube mesh, without material: a point other things follow.
int64_t CreateHiddenCube();
