#include "game/activation_teleports.h"

#include <string>

#include "core/data_file.h"
#include "core/log.h"
#include "core/vec3.h"
#include "game/arrival.h"
#include "model/data_model.h"
#include "model/day_orbit_lights.h"
#include "model/rooms.h"
#include "model/scene_settings.h"
#include "platform/engine.h"
#include "scene/hero_start.h"
#include "scene/placed_objects.h"
#include "scene/rooms.h"
#include "scene/scene_file.h"
#include "scene/scene_sound_keywords.h"
#include "services/sound_playback.h"
#include "world/environment.h"

namespace {

// The object's sound where it stands.
void PlayTeleportSound(const ActiveObject& target, const ActType& act) {
  if (const PlacedObject* placed = FindPlacedObject(target.entity))
    PlayNamedSound3D(act.sound_on, placed->position[0], placed->position[1], placed->position[2],
                     0);
  else
    PlayNamedSound3D(act.sound_on, 0.0f, 0.0f, 0.0f, 0);
}

// The hero arrives at the point of this scene once the flash is full.
void TeleportWithinScene(const ActiveObject& target, const ActType& act, const Vec3& point) {
  PlayTeleportSound(target, act);
  BeginArrival(kArrivalWithinScene);
  SetTeleportTarget(point);
}

void ShowDayOrbitLights(int64_t hide) {
  Map<DayOrbitLight>& lights = day_orbit_lights.DayOrbitLights;
  for (lights.Reset(); DayOrbitLight* light = lights.Next();)
    if (IsLight(light->light)) HideLight(light->light, hide);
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
  // A scene that is not there would end the program on arrival, losing the play since the save.
  if (!SceneFileThere(scene)) {
    WriteLog("! Teleport : no scene " + scene + " for " + target.name + " !");
    return;
  }
  SetSceneName(scene);
  PlayTeleportSound(target, act);
  BeginLitArrival(kArrivalIntoScene, target.entity);
}

void TeleportToPoint(const ActiveObject& target, const ActType& act) {
  TeleportWithinScene(target, act, target.point);
}

void TeleportInRoom(const ActiveObject& target, const ActType& act) {
  const Room* room = rooms.Rooms.Find(target.string_data);
  if (!room) {
    WriteLog("! Teleport : no room " + target.string_data + " for " + target.name + " !");
    return;
  }
  TeleportWithinScene(target, act, room->position_in);
  ShowDayOrbitLights(1);
  SetHeroIndoors(*room);
  EnterRoomSounds(room->music_ambient, room->ambient_sound);
  ApplyRoomShadows(*room);
  ApplyRoomLight(*room);
}

void TeleportOutRoom(const ActiveObject& target, const ActType& act) {
  const Room* room = rooms.Rooms.Find(target.string_data);
  if (!room) {
    WriteLog("! Teleport : no room " + target.string_data + " for " + target.name + " !");
    return;
  }
  TeleportWithinScene(target, act, room->position_out);
  ShowDayOrbitLights(0);
  SetHeroOutdoors();
  const Room& outdoors = rooms.Rooms.Read(kMainRoom);
  LeaveRoomSounds(outdoors.music_ambient, outdoors.ambient_sound);
  ApplyRoomShadows(outdoors);
  // The scene's directional light comes back as its line made it; a scene without one has none.
  if (outdoors.light_colour != 0.0f)
    ApplyRoomLight(outdoors);
  else if (IsLight(scene_settings.sun_light_number))
    FreeLight(scene_settings.sun_light_number);
}
