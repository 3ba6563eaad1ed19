// Rooms of the scene: the settings a part of the location applies while the hero is in it. The
// room "main_room" stands for the outdoors and is made at every scene load.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

inline constexpr const char* kMainRoom = "main_room";

struct Room {
  float entity_show_radius;
  std::string music_ambient;  // "mute" stops the music
  std::string ambient_sound;  // "mute" stops it
  int64_t shadow_mode;        // 0 none, 1 modulative, 2 additive, 3 textureadditive
  int64_t shadow_range;
  int64_t shadow_colour;  // packed RGB
  int64_t shadow_tex_size;
  Vec3 light_position;
  float light_colour;  // packed RGB held as a number; 0 = the room has no light of its own
  Vec3 light_look_at;
  int8_t light_shadows_off;
  Vec3 position_in;    // arrival of a teleport into the room, not scaled
  Vec3 position_out;   // arrival of a teleport out of it
  int64_t env_shadow;  // shadow mode of an env_shadow line; 0 after room_set
};

struct RoomsState {
  Map<Room> Rooms;
  // The room the scene lines last named: env_shadow writes into it. room_set makes its room
  // current; entity_show_radius, world_shadows, music_ambient and ambient_sound make main_room
  // current.
  std::string current_room = kMainRoom;
  // 1 while the hero is outdoors, 0 inside a room: indoors the suns and moons stay as the room
  // change left them.
  int64_t hero_outdoors = 1;
};
// Owner: scene/
inline RoomsState rooms;
