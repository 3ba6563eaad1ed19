/*
 * Parses a room_set value: the room name before ":", then a comma-separated setting and its
 * values. Place and world-place measures for teleports and the direct light are checked before the
 * room is made, and then a single setting is written into the now current room.
 */
#include "scene/room_keywords.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/vec3.h"
#include "scene/rooms.h"
#include "scene/scene_line_check.h"

namespace {

// The x, y, z of fields first ... first + 2.
Vec3 Point(const std::string& values, int64_t first) {
  return {FloatField(values, first), FloatField(values, first + 1), FloatField(values, first + 2)};
}

void SetShadows(Room& room, const std::string& values) {
  const std::string mode = LowerCase(Field(values, 2));
  // The mode is compared in lowercase. An unknown mode leaves shadow_mode unchanged, while range,
  // colour and texture size are always overwritten.
  if (mode == "additive") room.shadow_mode = 2;
  if (mode == "modulative") room.shadow_mode = 1;
  if (mode == "none") room.shadow_mode = 0;
  if (mode == "textureadditive") room.shadow_mode = 3;
  room.shadow_range = IntegerField(values, 3);
  room.shadow_colour =
      PackColour(IntegerField(values, 4), IntegerField(values, 5), IntegerField(values, 6));
  room.shadow_tex_size = IntegerField(values, 7);
}

void SetDirectLight(Room& room, const std::string& values) {
  room.light_position = Point(values, 2);
  // The packed colour number is stored as a float.
  room.light_colour = static_cast<float>(
      PackColour(IntegerField(values, 5), IntegerField(values, 6), IntegerField(values, 7)));
  room.light_look_at = Point(values, 8);
  room.light_shadows_off = static_cast<int8_t>(IntegerField(values, 11));
}

}  // namespace

void SetSceneRoom(const std::string& value) {
  const std::string values = TextField(value, 2, ":");
  const std::string setting = Field(values, 1);
  // A teleport's arrival beyond the world would take the hero out of it.
  if ((setting == "position_in" || setting == "position_out") &&
      !CheckSceneMeasures(values, ",", SceneMeasure::kPlace, {2, 3, 4}, value))
    return;
  if (setting == "light_direct" &&
      !CheckSceneMeasures(values, ",", SceneMeasure::kWorldPlace, {2, 3, 4, 8, 9, 10}, value))
    return;
  Room& room = MakeRoomCurrent(TextField(value, 1, ":"));
  // env_shadow is reset for every setting, an unknown one included.
  room.env_shadow = 0;
  if (setting == "entity_show_radius") {
    room.entity_show_radius = static_cast<float>(IntegerField(values, 2));
  } else if (setting == "music_ambient") {
    room.music_ambient = Field(values, 2);
  } else if (setting == "ambient_sound") {
    room.ambient_sound = Field(values, 2);
  } else if (setting == "shadows") {
    SetShadows(room, values);
  } else if (setting == "position_in") {
    room.position_in = Point(values, 2);
  } else if (setting == "position_out") {
    room.position_out = Point(values, 2);
  } else if (setting == "light_direct") {
    SetDirectLight(room, values);
  }
  // "fog" and any other setting only make the room.
}
