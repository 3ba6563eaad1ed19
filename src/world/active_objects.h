// The active-object registry: every interactive object of the scene enters ActiveObjects under its
// name with its entity, act type, dynamic light and sound sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/active_objects.h"

// The prefix and the next running number of the names given to objects made while the game runs.
std::string NumberedObjectName(const std::string& prefix);
// Registers the object under the name (an empty name gets a generated "noname_" name, a name in
// use keeps its record and lists, both logged) with its entity, act type and object type; x, y, z
// are whole file units, where its sounds are placed. The record is left the current element.
ActiveObject& RegisterActiveObject(const std::string& name, int64_t entity,
                                   const std::string& act_type, const std::string& object_type,
                                   int64_t x, int64_t y, int64_t z);
// The sounds RegisterActiveObject loads for an object of the act type (none for an unknown one).
std::vector<std::string> ActTypeSoundNames(const std::string& act_type);
// The first active object, in map order, whose entity is the entity; nullptr when none. The map's
// current element stays where it was.
ActiveObject* FindActiveObjectByEntity(int64_t entity);
// The teardown's part: forgets the scene's active and moving objects and the hero's target.
void ClearActiveObjects();

// Sets the named object's state (0 off, 1 on) alone, without its switching actions or sounds. The
// map's current element stays where it was.
void MarkActiveObjectState(const std::string& name, int64_t state);
// The hero took what the named object held; taken marks the container as taken for good (its
// activation requirement then always passes). The map's current element stays where it was.
void EmptyActiveObjectContainer(const std::string& name, bool taken);
// The most of one item a container entry may hold: what the HUD's counters show.
inline constexpr int64_t kMostOfAnItem = 999;
// The count of a container entry "item,count"; an entry without a count holds one.
int64_t ContainerEntryCount(const std::string& entry);
// The named object stands on a physics body of its own (given back when it is shown again).
void MarkActiveObjectBody(const std::string& name);
// A thrown grenade's object is on from the throw, and its flight emitter is the named particle
// effect, which follows it.
void ArmThrownGrenade(const std::string& name, const std::string& emitter);
// The named object's fuse has run out: its timer trigger fires at its next update.
void EndActiveObjectFuse(const std::string& name);
