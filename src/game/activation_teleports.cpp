#include "game/activation_teleports.h"

#include <string>

#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/day_orbit_lights.h"
#include "model/game_start.h"
#include "model/scene_settings.h"
#include "model/screen_effects.h"
#include "platform/engine.h"
#include "scene/placed_objects.h"
#include "scene/rooms.h"
#include "scene/scene_file.h"
#include "services/resource_cache.h"
#include "services/sound_playback.h"
#include "world/environment.h"

namespace {

// The values of arrival_kind.
constexpr int64_t kWithinScene = 0;
constexpr int64_t kIntoScene = 1;

constexpr int64_t kFlashColour = 0xFFFFFF;
constexpr int64_t kFlashRange = 20;

// The object's sound where it stands, and the world-control gate closes until the arrival.
void StartTeleport(const ActiveObject& target, const ActType& act) {
  if (const PlacedObject* placed = FindPlacedObject(target.entity))
    PlayNamedSound3D(act.sound_on, placed->position[0], placed->position[1], placed->position[2],
                     0);
  else
    PlayNamedSound3D(act.sound_on, 0.0f, 0.0f, 0.0f, 0);
  screen_effects.teleport_state = 1;
}

void ArriveAt(const std::array<float, 3>& point) {
  scene_settings.arrival_kind = kWithinScene;
  hero_start.teleport_target_x = point[0];
  hero_start.teleport_target_y = point[1];
  hero_start.teleport_target_z = point[2];
}

void ShowDayOrbitLights(int64_t hide) {
  Map<DayOrbitLight>& lights = day_orbit_lights.DayOrbitLights;
  for (lights.Reset(); DayOrbitLight* light = lights.Next();)
    if (IsLight(light->light)) HideLight(light->light, hide);
}

// A room's music or ambient sound takes over from the one playing. "mute" silences it and
// forgets it, so that leaving the room finds the outdoor sound changed and starts it again.
void EnterRoomSound(const std::string& room_sound, std::string& playing) {
  if (room_sound.empty()) return;
  StopNamedSound(playing);
  if (room_sound == "mute") {
    playing.clear();
    return;
  }
  playing = room_sound;
  FetchSound(playing, 0);
  PlayNamedMusic(playing, 1);
}

void LeaveRoomSound(const std::string& outdoor_sound, std::string& playing) {
  if (outdoor_sound == playing) return;
  StopNamedSound(playing);
  if (outdoor_sound.empty()) return;
  playing = outdoor_sound;
  PlayNamedMusic(playing, 1);
}

void ApplyRoomLight(const Room& room) {
  if (room.light_colour == 0.0f) return;
  const int64_t light = scene_settings.sun_light_number;
  const int64_t colour = RoundHalfEven(room.light_colour);
  const auto& at = room.light_position;
  CreateLight3(light, colour, at[0], at[1], at[2], 2);
  SetLightColor(light, 1, colour);
  LightLookAt(light, room.light_look_at[0], room.light_look_at[1], room.light_look_at[2]);
  DisableLightShadows(light, room.light_shadows_off);
}

}  // namespace

void TeleportToScene(const ActiveObject& target, const ActType& act) {
  const std::string scene = target.string_data + ".scn";
  // The name comes from a data file: it may only name a file in the scene folder.
  if (!IsPlainSceneName(target.string_data)) {
    WriteLog("! Teleport : scene " + scene + " is no file name of the scene folder !");
    return;
  }
  world_values.scene_name = scene;
  StartTeleport(target, act);
  const int64_t light = number_pools.teleport_light_number;
  const int64_t e = target.entity;
  CreateLight3(light, kFlashColour, EntityX(e), EntityY(e) + 1.0f, EntityZ(e), 1);
  screen_effects.teleport_light_range = kFlashRange;
  LightAttenuation(light, static_cast<float>(kFlashRange), 0.0f);
  scene_settings.arrival_kind = kIntoScene;
}

void TeleportToPoint(const ActiveObject& target, const ActType& act) {
  StartTeleport(target, act);
  ArriveAt(target.point);
}

void TeleportInRoom(const ActiveObject& target, const ActType& act) {
  const Room* room = rooms.Rooms.Find(target.string_data);
  if (!room) {
    WriteLog("! Teleport : no room " + target.string_data + " for " + target.name + " !");
    return;
  }
  StartTeleport(target, act);
  ArriveAt(room->position_in);
  ShowDayOrbitLights(1);
  SetHeroIndoors(*room);
  EnterRoomSound(room->music_ambient, scene_settings.music_name);
  EnterRoomSound(room->ambient_sound, scene_settings.ambient_sound_name);
  ApplyRoomShadows(*room);
  ApplyRoomLight(*room);
}

void TeleportOutRoom(const ActiveObject& target, const ActType& act) {
  const Room* room = rooms.Rooms.Find(target.string_data);
  if (!room) {
    WriteLog("! Teleport : no room " + target.string_data + " for " + target.name + " !");
    return;
  }
  StartTeleport(target, act);
  ArriveAt(room->position_out);
  ShowDayOrbitLights(0);
  SetHeroOutdoors();
  const Room& outdoors = rooms.Rooms.Read(kMainRoom);
  LeaveRoomSound(outdoors.music_ambient, scene_settings.music_name);
  LeaveRoomSound(outdoors.ambient_sound, scene_settings.ambient_sound_name);
  ApplyRoomShadows(outdoors);
  if (IsLight(scene_settings.sun_light_number)) FreeLight(scene_settings.sun_light_number);
}
