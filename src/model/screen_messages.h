// The screen-message queue: one- or two-line notices, in the order added.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct ScreenMessage {
  std::string text;
  std::string second_text;  // empty for a one-line message
  int64_t colour;           // red + green * 256 + blue * 65536
  int64_t frames_left;
};

struct ScreenMessagesState {
  List<ScreenMessage> ScreenMessages;  // in the order added
};
// Owner: services/screen_messages
inline ScreenMessagesState screen_messages;
