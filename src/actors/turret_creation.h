// Building a turret: its base and head models, the hidden box and pivot that aim, the gun, grenade
// and casing points, the muzzle flash, lights, health bars and the wreck and scorch mark that wait
// hidden for its destruction.
#pragma once

#include <string>

#include "core/containers.h"

// Builds the turret into Turrets[name]; x, y, z are file units.
void CreateTurret(const std::string& name, const std::string& type, const std::string& faction,
                  float x, float y, float z);
// turret=name,type,faction,x,y,z. An incomplete line or a type that is not configured is logged and
// skipped; a name already in use frees the earlier turret's objects first (logged), so that no
// unreferenced turret stays behind.
void AddSceneTurret(const std::string& value);
// One of the object types, chosen uniformly at random; "" for an empty list.
std::string PickTurretPart(const List<std::string>& names);
// The teardown's part: the turrets of the old scene are forgotten; their engine objects go with
// the scene's.
void ClearTurrets();
