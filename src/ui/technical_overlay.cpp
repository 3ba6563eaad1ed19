/*
 * Draws the developer overlay from several shared states. DrawTechnicalOverlay draws either the
 * editor's lines or the performance and world figures, both anchored at the HUD's tech info
 * position. Triple and Whole format the values as text. Nothing is drawn unless
 * edit_show_tech_info is 1 and editor_active is 0.
 */
#include "ui/technical_overlay.h"

#include <algorithm>
#include <string>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_text.h"
#include "core/vec3.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/editor.h"
#include "model/engine_config.h"
#include "model/environment.h"
#include "model/frame_loop.h"
#include "model/pick_rays.h"
#include "model/player_control.h"
#include "model/race_values.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "services/glyph_text.h"

namespace {

constexpr int64_t kGrey = PackColour(128, 128, 128);
// Passed as the colour of lines that take the text function's default colour.
constexpr int64_t kDefault = -1;
constexpr int64_t kLineStep = 20;
// The keys help is drawn this far to the right of the overlay's x, near the bottom of the block.
constexpr int64_t kKeysColumn = 660;

void Line(int64_t x, int64_t y, const std::string& text, int64_t colour) {
  DrawGlyphText1(x, y, text, 255, colour);
}

// Three values with the given decimals, divided by the world scale when asked, joined by " / ".
std::string Triple(const Vec3& v, int decimals, bool unscale) {
  // Example: with world_scale 2 and unscale set, (10, 4, 1) is formatted as 5, 2 and 0.5 with the
  // requested decimals.
  const float divisor = unscale ? world_values.world_scale : 1.0f;
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i > 0) out += " / ";
    out += FixedDecimals(v[i] / divisor, decimals);
  }
  return out;
}

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
std::string Whole(float value) { return std::to_string(RoundHalfEven(value)); }

void DrawEditorLines(int64_t x, int64_t y) {
  const EditorState& e = editor;
  Line(x, y, "Edit mode / " + editor.editor_transform_mode + " / " + e.editor_object_type, kGrey);
  Line(x, y + 20, "Obj. pos.: " + Triple(e.editor_position, 3, true), kGrey);
  Line(x, y + 40, "Obj. angles: " + Triple(e.editor_rotation, 1, false), kGrey);
  Line(x, y + 60, "Obj. scale: " + Triple(e.editor_scale, 3, true), kGrey);
  Line(x, y + 80, "pick_entity=" + pick_rays.picked_object_type, kGrey);
  const int64_t keys = x + kKeysColumn;
  Line(keys, y + 460, "tab- objects menu, backspace- exit edit mode,", kGrey);
  Line(keys, y + 480, "i- scale, r- rotate, b- copy edited obj, c- copy obj data", kGrey);
  Line(keys, y + 500, "v- copy picked object and on edit mode", kGrey);
}

void DrawFigures(int64_t x, int64_t y) {
  const FrameLoopState& f = frame_loop;
  Line(x, y,
       "FPS: " + std::to_string(f.fps_min) + " / " + std::to_string(f.fps_average) + " / " +
           Whole(Engine3DStatus(kStatusMaxFps)) +
           " // render rate: " + std::to_string(f.render_rate) + " /  triangles: " +
           Whole(Engine3DStatus(kStatusTriangles)) + " / " + Whole(Engine3DStatus(kStatusBatches)),
       kGrey);
  const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
  // The camera position is shown divided by the world scale, while the hero's rotations are
  // rounded to whole degrees.
  const Vec3 camera = {CameraX(hero.camera), CameraY(hero.camera), CameraZ(hero.camera)};
  // The entity the catch ray hit last.
  Line(x, y + 20,
       "Camera : " + Triple(camera, 2, true) + " / " + Whole(hero.rot_x) + " / " +
           Whole(hero.rot_y) + " / " + std::to_string(pick_rays.pick_hit_entity),
       kGrey);
  Line(x, y + 40,
       "time : " + date_format(RoundHalfEven(environment.world_time), "%hh:%ii") +
           "  /  pick : " + pick_rays.picked_object_type,
       kGrey);
  // The hero's average speed, multiplied by 10 and rounded.
  Line(x, y + 60, Whole(hero_motion.hero_speed_avg * 10.0f), kDefault);
  const RaceValues& race = race_values;
  Line(x, y + 80,
       std::to_string(race.race_point_last) + "/" + std::to_string(race.race_point_total),
       kDefault);
  // Bounded both by the point total and by the last index of the checkpoint list. With a total of
  // 5 and a list of size 4, indices 1 to 3 are shown, one line each below the race line.
  const int64_t last = std::min(race.race_point_total, race.RaceCheckpoints.Size() - 1);
  for (int64_t i = 1; i <= last; ++i)
    Line(x, y + 80 + kLineStep * i, std::to_string(race.RaceCheckpoints[i].passed), kDefault);
}

}  // namespace

void DrawTechnicalOverlay() {
  if (engine_config.edit_show_tech_info != 1 || editor.editor_active != 0) return;
  // The edit mode decides between the two layouts; both start at the same corner.
  if (editor.editor_edit_mode != 0)
    DrawEditorLines(hud.tech_info_x, hud.tech_info_y);
  else
    DrawFigures(hud.tech_info_x, hud.tech_info_y);
}
