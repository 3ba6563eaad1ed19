/*
 * Draws the race display once a frame from race_values and the race_display state. DrawRaceDisplay
 * advances the countdown and draws the countdown digit once the pre-start countdown is 0. It then
 * advances the race clock from the millisecond clock and writes the lap, control point and time
 * lines. DigitSprite turns a countdown value into its digit picture. DrawCountdown resets the fade
 * and the lift when a new number starts, then fades and lifts the digit frame by frame.
 */
#include "ui/race_display.h"

#include <algorithm>
#include <string>

#include "core/data_file.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/hud.h"
#include "model/interface_assets.h"
#include "model/race_display.h"
#include "model/settings.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "services/glyph_text.h"
#include "services/sound_playback.h"
#include "world/race_values.h"

namespace {

int64_t DigitSprite(int64_t number) {
  const InterfaceAssetsState& a = interface_assets;
  switch (number) {
    case 3:
      return a.sprite_race_count_digit_3;
    case 2:
      return a.sprite_race_count_digit_2;
    case 1:
      return a.sprite_race_count_digit_1;
    case 0:
      return a.sprite_race_count_digit_0;
    default:
      // A value outside 0 to 3 returns the sprite already shown, so the digit does not change.
      return race_display.race_digit_sprite;  // other values keep the digit shown
  }
}

// Each number of the countdown stands race_countdown_step + 1 frames with its beep; 0 is the
// start signal.
void DrawCountdown(bool next_number) {
  const RaceValues& race = race_values;
  RaceDisplayState& d = race_display;
  if (next_number) {
    d.race_message_alpha = 250;
    d.race_digit_drift = 0.0f;
    // Values above 0 play the first beep; the start signal, and any value below it, plays the
    // second beep.
    PlayNamedSound(race.race_countdown > 0 ? "race_start_beep_1" : "race_start_beep_2", 0);
    d.race_digit_sprite = DigitSprite(race.race_countdown);
  }
  // Once the countdown has left 0 to 3, nothing is drawn, though the sound and sprite step above
  // may still have run.
  if (race.race_countdown < 0 || race.race_countdown > 3) return;
  // The alpha falls 3 a frame from 250 and the digit rises 1.2 a frame; after 20 frames it has
  // alpha 190 and sits 24 pixels above the centre.
  d.race_message_alpha = std::max<int64_t>(0, d.race_message_alpha - 3);
  d.race_digit_drift -= 1.2f;
  const InterfaceAssetsState& a = interface_assets;
  // Half the digit's size is subtracted so the picture is centred on the screen.
  const float x = static_cast<float>(settings.screen_width) / 2.0f -
                  static_cast<float>(a.race_digit_width) / 2.0f;
  const float y = static_cast<float>(settings.screen_height) / 2.0f -
                  static_cast<float>(a.race_digit_height) / 2.0f + d.race_digit_drift;
  sprite_draw(d.race_digit_sprite, RoundToInt(x), RoundToInt(y),
              static_cast<int>(std::clamp<int64_t>(d.race_message_alpha, 0, 255)));
}

void DrawLines() {
  const RaceValues& race = race_values;
  // The lines start 80% of the way across the screen and 20% of the way down the HUD height, 30
  // pixels apart.
  const float x = static_cast<float>(settings.screen_width) / 100.0f * 80.0f;
  const float y = hud.hud_height / 100.0f * 20.0f;
  const std::string lines[] = {"Lap " + std::to_string(race.race_laps_done) + " / " +
                                   std::to_string(engine_config.race_lap_max_def),
                               "Control point " + std::to_string(race.race_point_last) + "/" +
                                   std::to_string(race.race_point_total),
                               "Total time " + date_format(race.race_clock / 1000, "%hh:%ii:%ss")};
  float line_y = y;
  for (const std::string& line : lines) {
    DrawGlyphText4(RoundHalfEven(x), RoundHalfEven(line_y), line, 200, -1);
    line_y += 30.0f;
  }
}

}  // namespace

void DrawRaceDisplay() {
  if (world_values.scene_type != kSceneRace) return;
  const bool next_number = AdvanceRaceCountdown();
  if (race_values.race_prestart_countdown == 0) DrawCountdown(next_number);
  AdvanceRaceClock(clock_ms());
  DrawLines();
}
