/*
 * Reads the camera clips file into camera_clips. Each clip=name line opens a block up to end_clip,
 * and inside it each add_path_point opens a nested block up to end_path_point that fills a new
 * point appended to the clip. Any other line outside a clip is tried against the file-level keys,
 * so frame_spr_height_rate may stand anywhere between clips. The rate is checked afterwards, even
 * when the file could not be opened.
 */
#include "defs/camera_clips.h"

#include <cmath>

#include "core/log.h"
#include "defs/definition_reader.h"

namespace {

const LineRule kBlockLines{Whitespace::kBlanksAndTabs, true};

using enum KeyKind;

constexpr KeyRow<ClipPathPoint> kPathPointKeys[] = {
    {"move_speed", &ClipPathPoint::move_speed, kFloat},
    {"move_boost", &ClipPathPoint::move_boost, kFloat},
    {"shadow_spd", &ClipPathPoint::shadow_spd, kFloat},
    {"cam_position", &ClipPathPoint::cam_position, kScaledFloats},
    {"cam_angles", &ClipPathPoint::cam_angles, kFloats},
    {"cam_look_at", &ClipPathPoint::cam_look_at, kScaledFloats},
    {"stay_on_point", &ClipPathPoint::stay_on_point, kInteger},
};

constexpr KeyRow<CameraClip> kClipKeys[] = {
    {"receive_damage", &CameraClip::receive_damage, kYesFlag},
    {"sound", &CameraClip::sound, kText},
};

constexpr KeyRow<CameraClipsState> kFileKeys[] = {
    {"frame_spr_height_rate", &CameraClipsState::frame_spr_height_rate, kFloat},
};

void ReadClip(CameraClip& clip) {
  const BlockRule block{kBlockLines, EndTest::kEndKey, "end_clip"};
  // Keys no clip row holds come here; only add_path_point is acted on, and any other unknown key
  // is dropped with no log line.
  ReadKeyedBlock(block, kClipKeys, clip, [](CameraClip& c, const std::string& key, auto&) {
    if (key != "add_path_point") return;
    ReadKeyedBlock(BlockRule{kBlockLines, EndTest::kEndKey, "end_path_point"}, kPathPointKeys,
                   c.path_points.Append());
  });
}

}  // namespace

void LoadCameraClips() {
  if (OpenDefinitionFile(kCameraClipsFile)) {
    const LineRule outer{Whitespace::kBlanksAndTabs};
    while (NextDefinitionLine(outer)) {
      if (data_file.line_key == "clip")
        ReadClip(camera_clips.CameraClips.FindOrAdd(data_file.line_value));
      else
        ApplyKeyTable(kFileKeys, camera_clips, data_file.line_key, data_file.line_value);
    }
    CloseDefinitionFile();
  }
  // The bar height divides by the rate: a missing, non-positive or non-finite one is replaced.
  float& rate = camera_clips.frame_spr_height_rate;
  // The negated comparison also catches NaN, for which rate > 0 is false; infinity passes it and
  // is caught by isfinite.
  if (!(rate > 0.0f) || !std::isfinite(rate)) {
    WriteLog("! ! frame_spr_height_rate missing or not above 0 in " +
             std::string(kCameraClipsFile) + ", " +
             std::to_string(static_cast<int>(kFallbackFrameSprHeightRate)) + " used !");
    rate = kFallbackFrameSprHeightRate;
  }
}
