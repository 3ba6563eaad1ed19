// Where a device backend plugs in. The shared code keeps every record, pixel and sample; a
// screen sink shows the frames and a sound sink plays the voices. The headless backend attaches
// none: then the screen opens in records only, capture fails and sounds play in records only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/draw2d.h"
#include "platform/media/sounds.h"
#include "platform/media/sprites.h"

class ScreenSink {
 public:
  virtual ~ScreenSink() = default;
  // After screen_state() holds the requested mode; false fails the open.
  virtual bool Open(const ScreenState& screen) = 0;
  // Shows screen.frame over the 3D render, then waits by flip mode and frame cap.
  virtual void Present(const ScreenState& screen) = 0;
  // Reads width x height pixels from (x, y) of a window's client area (0: the whole screen).
  virtual bool Capture(int64_t window, int x, int y, int width, int height, PixelTarget& out) = 0;
};

class SoundSink {
 public:
  virtual ~SoundSink() = default;
  virtual bool Start() = 0;
  virtual void Play(const SoundVoice& voice, const std::shared_ptr<const PcmBuffer>& pcm) = 0;
  virtual void Stop(int64_t handle) = 0;
  virtual void SetVolume(int64_t handle, int volume) = 0;
  virtual void SetPan(int64_t handle, int pan) = 0;
};

// nullptr detaches. The sink must outlive its attachment.
void media_attach_screen_sink(ScreenSink* sink);
void media_attach_sound_sink(SoundSink* sink);
ScreenSink* media_screen_sink();
SoundSink* media_sound_sink();
