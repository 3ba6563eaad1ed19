// The editor's object list: every placed object written as a scene "object=" line, so a layout
// made in the editor can be pasted into a scene file.
#pragma once

#include <string>

struct PlacedObject;

// Writes the list to the engine configuration's edit_obj_list_filename. The file is written beside
// the old one and renamed over it, so a failed write keeps the old list. An empty name writes
// nothing; a name outside the data folder is refused.
void SaveEditorObjectList();

// One line of the list for a record: object=type,x,y,z,rx,ry,rz,sx,sy,sz,body flag.
std::string EditorObjectLine(const PlacedObject& record);
