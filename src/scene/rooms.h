// The rooms of the scene and the room the scene lines currently write into.
#pragma once

#include <string>

#include "model/rooms.h"

// Finds or makes the room and makes it the current one.
Room& MakeRoomCurrent(const std::string& name);
// The current room (made when missing).
Room& CurrentRoom();
// The new scene's outdoors: "main_room", current. A room of that name from an earlier scene keeps
// the fields the new scene's lines do not set.
void CreateMainRoom();
// The hero arrives in the room: indoors, with the room's entity show radius when it sets one.
void SetHeroIndoors(const Room& room);
// The hero arrives outdoors, with main_room's entity show radius.
void SetHeroOutdoors();
