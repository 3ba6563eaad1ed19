// The scene-file statements that wire the active objects an object line registered: attachments,
// links between objects, first states, free data, points, containers, check lists, and the
// emitters and spot lights that follow an object. A name the scene does not hold is logged with
// the line: a line whose first object does not exist does nothing, an effect that does not exist
// is left out, and a linked name, which may name an object of a later line, is looked up once the
// whole scene has loaded.
#pragma once

#include <string>

void AttachSceneObject(const std::string& value);           // attach_object=parent:child,dx,dy,dz
void AddStateLinks(const std::string& value);               // set_state_link=object:name,name...
void SetSceneObjectState(const std::string& value);         // set_state=object,state
void SetRandomObjectState(const std::string& value);        // set_rnd_state=object
void SetObjectStatesOn(const std::string& value);           // set_states_on=object,object...
void SetObjectStatesOff(const std::string& value);          // set_states_off=object,object...
void SetSameStateLinks(const std::string& value);           // set_same_state_link=object:name,...
void AddObjectStringData(const std::string& value);         // add_string_data=object:text
void AddObjectPoint(const std::string& value);              // add_obj_point=object:x,y,z
void AddObjectCheckList(const std::string& value);          // check_stat_obj_list=object:name;...
void LinkParticleToObject(const std::string& value);        // link_particle_to_act_object=...
void AddToObjectContainer(const std::string& value);        // add_to_container=object:item[,n];...
void AddToObjectContainerRandom(const std::string& value);  // add_to_container_rnd=o:%:item,max;..
void LinkSpotToObject(const std::string& value);  // link_spot_to_act_object=o:type,dx,dy,dz

// Once the scene has loaded: each linked name that names no object of the scene is logged with
// the line that wrote it and left out of the links.
void ReportUnknownLinks();
