// SDL's events reach the game's input state: keys by the game's scan codes, mouse movement,
// buttons and wheel, and the main window's close request; and the system services and windows
// that need a display answer from it.
#include <SDL2/SDL.h>

#include <cstring>

#include "platform/draw2d.h"
#include "window_test.h"

namespace {

// Both the event type and the key state are set, so the pushed event reads the same whichever
// field the backend checks; it stays queued until the next window_event_poll drains it.
void PushKey(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  SDL_PushEvent(&event);
}

// The frame's input read: the window events first, then the sample.
void ReadInput() {
  window_event_poll();
  input_read();
}

}  // namespace

using InputTest = WindowTest;

TEST_F(InputTest, KeysArriveUnderTheGameScanCodes) {
  OpenWindow(64, 48);
  // The expected game code for each SDL key, for example Escape as 1, Q as 16 and the arrow keys
  // from 200 to 208.
  const struct {
    SDL_Scancode key;
    int code;
  } keys[] = {
      {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_1, 2},       {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_MINUS, 12},     {SDL_SCANCODE_EQUALS, 13}, {SDL_SCANCODE_BACKSPACE, 14},
      {SDL_SCANCODE_TAB, 15},       {SDL_SCANCODE_Q, 16},      {SDL_SCANCODE_W, 17},
      {SDL_SCANCODE_E, 18},         {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
      {SDL_SCANCODE_A, 30},         {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_RSHIFT, 54},
      {SDL_SCANCODE_LALT, 56},      {SDL_SCANCODE_SPACE, 57},  {SDL_SCANCODE_CAPSLOCK, 58},
      {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_F12, 88},    {SDL_SCANCODE_RCTRL, 157},
      {SDL_SCANCODE_RALT, 184},     {SDL_SCANCODE_UP, 200},    {SDL_SCANCODE_PAGEUP, 201},
      {SDL_SCANCODE_LEFT, 203},     {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208},
      {SDL_SCANCODE_PAGEDOWN, 209},
  };
  // Each key is pushed down and then up, one frame read each: after the press it is held and not
  // yet released; after the release it is no longer held and key_released reports it for that
  // frame.
  for (const auto& k : keys) {
    SCOPED_TRACE(::testing::Message() << SDL_GetScancodeName(k.key) << " as " << k.code);
    PushKey(k.key, true);
    ReadInput();
    EXPECT_EQ(key_held(k.code), 1);
    EXPECT_EQ(key_released(k.code), 0);
    PushKey(k.key, false);
    ReadInput();
    EXPECT_EQ(key_held(k.code), 0);
    EXPECT_EQ(key_released(k.code), 1);
  }
}

TEST_F(InputTest, MouseMovementButtonsWheelAndTheCloseRequest) {
  OpenWindow(64, 48);
  // The pointer starts at (30, 20), so the relative motion of (5, -3) below leaves it at (35, 17),
  // as the assertions check.
  mouse_set_position(30, 20);
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = 5;
  event.motion.yrel = -3;
  SDL_PushEvent(&event);
  event = {};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_RIGHT;
  event.button.state = SDL_PRESSED;
  SDL_PushEvent(&event);
  event = {};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = -2;
  SDL_PushEvent(&event);
  ReadInput();
  int dx = 0, dy = 0, x = 0, y = 0;
  mouse_delta(dx, dy);
  EXPECT_EQ(dx, 5);
  EXPECT_EQ(dy, -3);
  mouse_position(x, y);
  EXPECT_EQ(x, 35);
  EXPECT_EQ(y, 17);
  // The right button is pushed, so button 2 reads down and button 1 stays up.
  EXPECT_EQ(mouse_button(2), 1);
  EXPECT_EQ(mouse_button(1), 0);
  EXPECT_EQ(mouse_wheel(), -2);

  // The pointer the game draws stays on its screen however far the mouse goes.
  event = {};
  event.type = SDL_MOUSEMOTION;
  // From (35, 17), adding 500 on each axis is clamped to (63, 47), the last pixel of the 64 by 48
  // window.
  event.motion.xrel = 500;
  event.motion.yrel = 500;
  SDL_PushEvent(&event);
  ReadInput();
  mouse_position(x, y);
  EXPECT_EQ(x, 63);
  EXPECT_EQ(y, 47);

  // With the queue drained, polling reports nothing; the close event is addressed to the game
  // window's ID, is reported once, and the poll after it reports nothing again.
  EXPECT_EQ(window_event_poll(), kWindowEventNone);
  event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = static_cast<Uint32>(window_find(kTitle));
  SDL_PushEvent(&event);
  EXPECT_EQ(window_event_poll(), kWindowEventClose);
  EXPECT_EQ(window_event_poll(), kWindowEventNone);
}

TEST_F(InputTest, SystemServicesAnswerFromTheDisplay) {
  OpenWindow(64, 48);
  clipboard_set_text("object line 12.5;3");
  EXPECT_EQ(clipboard_get_text(), "object line 12.5;3");
  ASSERT_GE(display_count(), 1);
  // The last display index is display_count() - 1.
  DisplayMode mode = display_mode(display_count() - 1);
  EXPECT_GT(mode.width, 0);
  EXPECT_GT(mode.height, 0);
  EXPECT_GT(mode.refresh, 0);
  EXPECT_NE(window_find(kTitle), 0);
  EXPECT_EQ(window_find("no such window"), 0);
}

TEST_F(InputTest, TheLoadingWindowShowsItsPictureAndItsBar) {
  OpenWindow(64, 48);
  auto fill = [](int64_t image, int w, int h, int64_t colour) {
    ASSERT_EQ(image_create(image, w, h, 24), 1);
    draw_begin_image(image);
    draw_box(0, 0, w, h, colour);
    draw_end();
  };
  // The picture is filled with 0x0000FF and read back as red, so the low byte of a colour is its
  // red part.
  fill(50, 32, 24, 0x0000FF);
  fill(51, 4, 4, 0x00FF00);
  // The control shows image 51 at (2, 2), 8 by 4, so pixel (5, 3) falls on the bar and (20, 20) on
  // the background picture.
  image_control_create(10, 2, 2, 8, 4, 51);
  ASSERT_EQ(window_open(1, 0, 0, 32, 24, "kestrov test (load)", 1), 1);
  window_set_background_image(1, 50);
  SDL_Surface* shown = SDL_GetWindowSurface(
      SDL_GetWindowFromID(static_cast<Uint32>(window_find("kestrov test (load)"))));
  ASSERT_NE(shown, nullptr);
  auto pixel = [shown](int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    Uint32 p = 0;
    SDL_LockSurface(shown);
    // A pixel is read as 4 bytes at row y times pitch plus x times 4, then decoded through the
    // surface's own format.
    std::memcpy(&p, static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
    SDL_UnlockSurface(shown);
    SDL_GetRGB(p, shown->format, &r, &g, &b);
    return Rgb{r, g, b};
  };
  Rgb picture = pixel(20, 20), bar = pixel(5, 3);
  EXPECT_EQ(picture.r, 255) << picture;
  EXPECT_EQ(picture.g, 0) << picture;
  EXPECT_EQ(bar.g, 255) << bar;
  EXPECT_EQ(bar.r, 0) << bar;
  // Once closed, the window can no longer be found by its title.
  window_close(1);
  EXPECT_EQ(window_find("kestrov test (load)"), 0);
}
