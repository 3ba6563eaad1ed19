/*
 * Checks scene lines before a keyword builds from them. CheckSceneLine tests the field count and
 * that the numeric fields hold numbers; CheckSceneMeasures then tests the scaled size of place,
 * turn and size fields. Keywords call the two in that order, because CheckSceneMeasures parses its
 * fields without testing that they are numbers. Each refusal writes one log line through
 * LogSceneLineSkipped, which quotes the key of the data-file line being read.
 */
#include "scene/scene_line_check.h"

#include <cmath>

#include "core/data_file.h"
#include "core/log.h"
#include "model/data_model.h"
#include "model/scene_settings.h"

namespace {

// Place and world place share the word "place" in the log.
const char* MeasureWord(SceneMeasure measure) {
  switch (measure) {
    case SceneMeasure::kTurn:
      return "turn";
    case SceneMeasure::kSize:
    case SceneMeasure::kObjectSize:
      return "size";
    default:
      return "place";
  }
}

// The factor that takes a field of the measure into the world.
double MeasureScale(SceneMeasure measure) {
  const double ws = world_values.world_scale;
  switch (measure) {
    case SceneMeasure::kPlace:
    case SceneMeasure::kSize:
      return ws;
    case SceneMeasure::kObjectSize:
      return ws * scene_settings.entity_resize_rate;
    default:
      return 1.0;
  }
}

}  // namespace

void LogSceneLineSkipped(const std::string& value, const std::string& reason) {
  WriteLog("! Scene line skipped : " + data_file.line_key + "=" + value + " (" + reason + ") !");
}

bool CheckSceneLine(const std::string& value, std::string_view separator, int64_t required,
                    std::initializer_list<int64_t> numbers) {
  // An empty value counts as no fields. With "a,b" and 3 required, the log says "field 3 missing".
  const int64_t count = value.empty() ? 0 : CountFields(value, separator);
  if (count < required) {
    LogSceneLineSkipped(value, "field " + std::to_string(count + 1) + " missing");
    return false;
  }
  for (int64_t n : numbers) {
    const std::string field = TextField(value, n, separator);
    // An optional number left empty reads as 0.
    if (n > count || (field.empty() && n > required)) continue;
    // Reaching here, the empty field is one of the required ones, for example field 2 of 3.
    if (field.empty()) {
      LogSceneLineSkipped(value, "field " + std::to_string(n) + " missing");
      return false;
    }
    if (!IsNumberText(field)) {
      LogSceneLineSkipped(value, "field " + std::to_string(n) + " is no number");
      return false;
    }
  }
  return true;
}

bool CheckSceneMeasures(const std::string& value, std::string_view separator, SceneMeasure measure,
                        std::initializer_list<int64_t> fields, const std::string& line) {
  // The product in double precision: a float product of a huge place would already be infinite.
  const double scale = MeasureScale(measure);
  for (int64_t n : fields) {
    const std::string text = TextField(value, n, separator);
    const double scaled = static_cast<double>(ParseFloat(text)) * scale;
    std::string fault;
    // A place of 2000000 at world scale 1 fails the limit. A size of 0 or below fails however
    // small it is. The first failing field ends the check, so only one reason is logged.
    if (!std::isfinite(scaled) || std::fabs(scaled) > kWorldLimit)
      fault = "lies beyond the world limit";
    else if ((measure == SceneMeasure::kSize || measure == SceneMeasure::kObjectSize) &&
             !(scaled > 0.0))
      fault = "is not above 0";
    if (fault.empty()) continue;
    LogSceneLineSkipped(line.empty() ? value : line, std::string(MeasureWord(measure)) + " field " +
                                                         std::to_string(n) + " " + text + " " +
                                                         fault);
    return false;
  }
  return true;
}
