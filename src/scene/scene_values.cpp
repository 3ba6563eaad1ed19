/*
 * Applies the scene lines that set single values for the whole scene. Most keywords run the line
 * through CheckSceneLine and leave the current value untouched when it fails. Some also copy the
 * value onto main_room, so leaving a room brings it back. ResetSceneSettings runs for a new scene
 * before these lines, and entity_resize_rate only affects the object sizes that are checked after
 * it.
 */
#include "scene/scene_values.h"

#include "actors/hero_motion.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "defs/engine_config.h"
#include "model/data_model.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "model/scene_settings.h"
#include "scene/rooms.h"
#include "scene/scene_file.h"
#include "scene/scene_line_check.h"
#include "services/screen_messages.h"
#include "world/camera_clips.h"

namespace {

// "min, max" of a limit line into the two values.
void SetLimit(const std::string& value, float& min, float& max) {
  // A failed line leaves both limits as they were.
  if (!CheckSceneLine(value, ",", 2, {1, 2})) return;
  min = FloatField(value, 1);
  max = FloatField(value, 2);
}

// The single number of a line, or false when it is missing or no number (logged).
bool OneNumber(const std::string& value) { return CheckSceneLine(value, ",", 1, {1}); }

}  // namespace

void ResetSceneSettings() {
  SceneSettings& s = scene_settings;
  s.sun_light_number = TakeLightNumber();
  s.fog_on = 0;
  s.sky_color_on = 0;
  s.entity_resize_rate = 1.0f;
}

void SetEntityResizeRate(const std::string& value) {
  if (!OneNumber(value)) return;
  // A factor of 0 or below would build every later object unseen and untouchable.
  const float rate = FloatField(value, 1);
  // Written so that a NaN also fails. "0" logs "factor 0 is not above 0", and "2e6" logs that it
  // lies beyond the world limit.
  if (!(rate > 0.0f) || rate > kWorldLimit) {
    LogSceneLineSkipped(value,
                        "factor " + Field(value, 1) +
                            (rate > 0.0f ? " lies beyond the world limit" : " is not above 0"));
    return;
  }
  scene_settings.entity_resize_rate = rate;
}

void SetElapsedPhysicTime(const std::string& value) {
  if (!OneNumber(value)) return;
  // The step is clamped to 6 ... 120 and rounded, so "200" gives 120.
  ReplaceElapsedPhysicTime(RoundHalfEven(ParseFloatClamped(value, 6.0f, 120.0f)));
}

void SetSceneType(const std::string& value) {
  WorldValues& w = world_values;
  // The word is kept as written, even when it is unknown.
  w.scene_type_name = value;
  // An unknown word keeps the type the scene had; without one the scene has no hero.
  const int64_t type = SceneTypeNumber(value);
  if (type != 0)
    w.scene_type = type;
  else
    WriteLog("! ! Unknown scene type : " + value + " !");
}

void SetCameraMaxRange(const std::string& value) {
  if (OneNumber(value)) ReplaceCameraRangeMax(FloatField(value, 1));
}

void SetActorCameraRangeMin(const std::string& value) {
  if (OneNumber(value)) ReplaceCameraRangeMin(FloatField(value, 1));
}

void SetEntityShowRadius(const std::string& value) {
  if (!OneNumber(value)) return;
  const int64_t radius = IntegerField(value, 1);
  ReplaceEntityShowRadius(radius);
  // main_room keeps the radius, so leaving a room restores it.
  MakeRoomCurrent(kMainRoom).entity_show_radius = static_cast<float>(radius);
}

void SetCameraSceneLimitX(const std::string& value) {
  SetLimit(value, scene_settings.camera_scene_limit_x_min, scene_settings.camera_scene_limit_x_max);
}

void SetCameraSceneLimitY(const std::string& value) {
  SetLimit(value, scene_settings.camera_scene_limit_y_min, scene_settings.camera_scene_limit_y_max);
}

void SetCameraSceneLimitZ(const std::string& value) {
  SetLimit(value, scene_settings.camera_scene_limit_z_min, scene_settings.camera_scene_limit_z_max);
}

void SetSoundHearDistKoef(const std::string& value) {
  if (OneNumber(value)) world_values.sound_hear_dist_koef = FloatField(value, 1);
}

void SetHeroPosition(const std::string& value) {
  HeroStartState& start = hero_start;
  // Every hero_position line clears the automatic flag first, so the last line of either form
  // wins.
  start.cdrd_auto = 0;
  if (value == "cdrd_auto") {
    start.cdrd_auto = 1;
    return;
  }
  // Three place fields are required; the turns may be left out and then read as 0. The places stay
  // in file units here but are checked as scaled ones.
  if (!CheckSceneLine(value, ",", 3, {1, 2, 3, 4, 5, 6}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {1, 2, 3}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kTurn, {4, 5, 6}))
    return;
  start.hero_start_x = FloatField(value, 1);
  start.hero_start_y = FloatField(value, 2);
  start.hero_start_z = FloatField(value, 3);
  SetHeroView(FloatField(value, 4), FloatField(value, 5), FloatField(value, 6));
  // The teleport target starts at the hero's start.
  start.teleport_target_x = start.hero_start_x;
  start.teleport_target_y = start.hero_start_y;
  start.teleport_target_z = start.hero_start_z;
  // Taken from hero_motion after SetHeroView has run with this line's turns, then rounded.
  start.hero_start_yaw = RoundHalfEven(hero_motion.hero_yaw);
}

void SetStartClip(const std::string& value) {
  // The delay is optional and reads as 0 when left out.
  if (CheckSceneLine(value, ",", 1, {2}))
    ScheduleStartClip(Field(value, 1), IntegerField(value, 2));
}

void ShowStartMessage(const std::string& value) {
  // Fields are split at "|", so the text may hold commas; only the frame count in field 4 must be
  // a number.
  if (!CheckSceneLine(value, "|", 1, {4})) return;
  const std::string colour_text = TextField(value, 3, "|");
  int64_t colour = -1;
  // "-1" is passed through unpacked. Any other colour part needs three numeric comma-separated
  // fields, such as "255,0,0".
  if (colour_text != "-1") {
    // The log quotes the line as written, not its colour part.
    for (int64_t n = 1; n <= 3; ++n)
      if (!IsNumberText(Field(colour_text, n))) {
        LogSceneLineSkipped(value, "colour field " + std::to_string(n) + " is no number");
        return;
      }
    colour = PackColour(IntegerField(colour_text, 1), IntegerField(colour_text, 2),
                        IntegerField(colour_text, 3));
  }
  AddScreenMessage(TextField(value, 1, "|"), TextField(value, 2, "|"), colour,
                   ParseInteger(TextField(value, 4, "|")));
}

void SetRaceLapMax(const std::string& value) {
  if (!OneNumber(value)) return;
  // Clamped to 1 ... 10 and rounded, so "0" gives 1 lap.
  ReplaceRaceLapMax(RoundHalfEven(ParseFloatClamped(value, 1.0f, 10.0f)));
}
