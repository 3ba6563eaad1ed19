// Placing the townspeople of a town scene: the model, the record the walking routines run on, the
// heading toward the first point to walk to, the name plate, and a trader's goods.
#pragma once

#include <string>

// add_npc=name[,x,y,z,rx,ry,rz]: places the townsperson whose NpcType has the name, at the given
// file position or else at the first point of its path. A name that is no type is ignored.
void AddSceneNpc(const std::string& value);
// The teardown's part: the townspeople of the old scene are forgotten; their engine objects go
// with the scene's.
void ClearTownspeople();
