// The header of a sound file checked against the file's length before any decoder sees it: WAV and
// Ogg Vorbis, their sample format, channel count and rate. Every backend plays what passes (mono or
// stereo), so a sound refused here is refused alike in both.
#pragma once

#include <string>

constexpr int kMaxSoundChannels = 2;
constexpr long kMinSoundRate = 1000;
constexpr long kMaxSoundRate = 192000;

// True when the file is a WAV or Ogg Vorbis file whose header is whole, describes mono or stereo
// samples at a rate within the limits, and is followed by sound data; otherwise false with the
// reason in fault.
bool CheckSoundHeader(const std::string& bytes, std::string& fault);
