// The editor's object list: every placed object written as a scene "object=" line, so a layout
// made in the editor can be pasted into a scene file.
#pragma once

#include <cstdint>
#include <string>

#include "core/vec3.h"

struct PlacedObject;

// Writes the list to the engine configuration's edit_obj_list_filename. The file is written beside
// the old one and renamed over it, so a failed write keeps the old list. An empty name writes
// nothing; a name outside the data folder is refused.
void SaveEditorObjectList();

// One line of the list for a record: object=type,x,y,z,rx,ry,rz,sx,sy,sz,body flag.
std::string EditorObjectLine(const PlacedObject& record);

// A scene object line: the position and the scale (world units) divided by the world scale, the
// angles in degrees, each group with its number of decimals and a point whatever the locale.
std::string SceneObjectLine(const std::string& type, const Vec3& position, const Vec3& rotation,
                            const Vec3& scale, int position_decimals, int angle_decimals,
                            int scale_decimals, int64_t body_flag);
