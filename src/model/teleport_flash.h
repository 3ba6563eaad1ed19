// The white flash of a teleport arrival: it grows over the screen until it is full, when the hero
// arrives and it is gone again.
#pragma once

struct TeleportFlashState {
  float teleport_flash_alpha = 0.0f;
  float teleport_flash_step = 3.0f;  // growth per frame
};
// Owner: game/arrival
inline TeleportFlashState teleport_flash;
