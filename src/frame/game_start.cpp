/*
 * Starts a game by showing the main window on the first pending start unless in fullscreen mode,
 * then marks the start done; the first start also sets brightness.
 */
#include "frame/game_start.h"

#include "frame/settings.h"
#include "frame/startup.h"
#include "platform/system.h"

GameStartState game_start;

void StartGame() {
  if (game_start.game_start_mode == 0) {
    // The scene load (LoadSceneFile) builds the scene here.
    if (settings.fullscreen_mode == 0) window_show(kMainWindow);
  }
  game_start.game_start_mode = 2;
}

void StartFirstGame() {
  StartGame();
  ColorValue& c = settings.brightness_color;
  // Each channel is the level over 50, so a level of 50 gives 1.0 and 25 gives 0.5.
  c.red = c.green = c.blue = static_cast<float>(settings.brightness_level) / 50.0f;
  c.alpha = 1.0f;
}
