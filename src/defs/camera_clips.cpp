#include "defs/camera_clips.h"

#include <cmath>

#include "core/log.h"
#include "core/vec3.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"

namespace {

const LineRule kBlockLines{Whitespace::kBlanksAndTabs, true};

void ScaledFields(const std::string& value, Vec3& out) {
  FloatFields(value, out);
  for (float& v : out) v *= world_values.world_scale;
}

void ReadPathPoint(ClipPathPoint& point) {
  const BlockRule block{kBlockLines, EndTest::kEndKey, "end_path_point"};
  ReadDefinitionBlock(block, [&] {
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    if (key == "move_speed")
      point.move_speed = ValueFloat(value);
    else if (key == "move_boost")
      point.move_boost = ValueFloat(value);
    else if (key == "shadow_spd")
      point.shadow_spd = ValueFloat(value);
    else if (key == "cam_position")
      ScaledFields(value, point.cam_position);
    else if (key == "cam_angles")
      FloatFields(value, point.cam_angles);
    else if (key == "cam_look_at")
      ScaledFields(value, point.cam_look_at);
    else if (key == "stay_on_point")
      point.stay_on_point = ValueInteger(value);
  });
}

void ReadClip(CameraClip& clip) {
  const BlockRule block{kBlockLines, EndTest::kEndKey, "end_clip"};
  ReadDefinitionBlock(block, [&] {
    const std::string& key = data_file.line_key;
    if (key == "receive_damage") {
      clip.receive_damage = LowerCase(data_file.line_value) == "yes" ? 1 : 0;
    } else if (key == "sound") {
      clip.sound = data_file.line_value;
    } else if (key == "add_path_point") {
      ReadPathPoint(clip.path_points.Append());
    }
  });
}

}  // namespace

void LoadCameraClips() {
  if (OpenDefinitionFile(kCameraClipsFile)) {
    const LineRule outer{Whitespace::kBlanksAndTabs};
    while (NextDefinitionLine(outer)) {
      if (data_file.line_key == "frame_spr_height_rate") {
        camera_clips.frame_spr_height_rate = ValueFloat(data_file.line_value);
      } else if (data_file.line_key == "clip") {
        ReadClip(camera_clips.CameraClips.FindOrAdd(data_file.line_value));
      }
    }
    CloseDefinitionFile();
  }
  // The bar height divides by the rate: a missing, non-positive or non-finite one is replaced.
  float& rate = camera_clips.frame_spr_height_rate;
  if (!(rate > 0.0f) || !std::isfinite(rate)) {
    WriteLog("! ! frame_spr_height_rate missing or not above 0 in " +
             std::string(kCameraClipsFile) + ", " +
             std::to_string(static_cast<int>(kFallbackFrameSprHeightRate)) + " used !");
    rate = kFallbackFrameSprHeightRate;
  }
}
