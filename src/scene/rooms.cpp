#include "scene/rooms.h"

#include "core/data_file.h"
#include "defs/engine_config.h"

Room& MakeRoomCurrent(const std::string& name) {
  rooms.current_room = name;
  return rooms.Rooms.FindOrAdd(name);
}

Room& CurrentRoom() { return rooms.Rooms.FindOrAdd(rooms.current_room); }

void CreateMainRoom() {
  Room& outdoors = MakeRoomCurrent(kMainRoom);
  // The outdoor light is the new scene's own light_directional line, or none.
  outdoors.light_colour = 0.0f;
  // A new scene begins outdoors, whichever room the hero left the last one from.
  rooms.hero_outdoors = 1;
}

void SetHeroIndoors(const Room& room) {
  rooms.hero_outdoors = 0;
  if (room.entity_show_radius > 0.0f)
    ReplaceEntityShowRadius(RoundHalfEven(room.entity_show_radius));
}

void SetHeroOutdoors() {
  rooms.hero_outdoors = 1;
  ReplaceEntityShowRadius(RoundHalfEven(rooms.Rooms.Read(kMainRoom).entity_show_radius));
}
