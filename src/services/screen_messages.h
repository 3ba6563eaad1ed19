// Screen messages: a short queue of one- or two-line notices that the HUD shows as a column of
// text labels and removes after their frames run out.
#pragma once

#include <cstdint>
#include <string>

#include "model/screen_messages.h"

// A negative colour takes scr_msg_def_color and a negative number of frames scr_msg_show_time.
// While scr_msg_show_max is 0 no message is ever shown or counted down, so none is kept.
void AddScreenMessage(const std::string& text, const std::string& second_text, int64_t colour,
                      int64_t frames);
// The screen-message step of the HUD, once a frame while no teleport flash is on the screen: the
// first scr_msg_show_max messages as labels, their countdown and removal, the periodic rebuild of
// the label overlay and, while any message exists, the overlay itself.
void ShowScreenMessages();
