// The scene-file statements that place actors and dress them: the actor itself, its lights, its
// ammunition, its patrol path and its first behaviour state. Broken lines are logged and skipped.
#pragma once

#include <string>

void AddSceneActor(const std::string& value);  // actor=name,type,faction,x,y,z
void AddSceneActorLight(
    const std::string& value);                     // actor_light=actor,kind,r,g,b,range,att,shadows
void SetSceneActorAmmo(const std::string& value);  // actor_ammo=actor,slot,ammo type
void SetSceneActorPath(const std::string& value);  // actor_path=actor:x,y,z;x,y,z;...
void SetSceneActorScript(const std::string& value);  // actor_script=actor,state
