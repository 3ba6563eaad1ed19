#include "scene/rooms.h"

Room& MakeRoomCurrent(const std::string& name) {
  rooms.current_room = name;
  return rooms.Rooms.FindOrAdd(name);
}

Room& CurrentRoom() { return rooms.Rooms.FindOrAdd(rooms.current_room); }

void CreateMainRoom() {
  MakeRoomCurrent(kMainRoom);
  // A new scene begins outdoors, whichever room the hero left the last one from.
  rooms.hero_outdoors = 1;
}
