// The window backend: SDL2 makes the windows and reads keyboard and mouse, OGRE draws into the
// main window (renderer.cpp), OpenAL plays the sound (sound_openal.cpp). The shared code keeps
// every record; this file answers the backend table: it turns SDL's events into the shared
// input state, answers the system calls that need a display, and hands the screen calls to the
// renderer and the voices to the sound.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "platform/backend.h"
#include "platform/engine/model.h"
#include "platform/input.h"
#include "platform/media/images.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "platform/window/window_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kMainWindow = 0;  // the game's number of its main window
constexpr int64_t kSidePaintIntervalMs = 30;
constexpr int kGlxRendererVideoMemory = 0x8187;  // GLX_MESA_query_renderer: megabytes

int GameButton(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

// SDL shows a message box from a child process it forks. The child must end with the program (the
// fault report's time limit ends the program, not the box), and must not hold the program's
// output, its log or its instance lock meanwhile: a starter reading the output to its end would
// wait for the box, and the next run would find the lock taken.
std::atomic<pid_t> g_box_parent{0};  // the program while a box is being shown; 0 otherwise

// In the forked child (signal-safe calls only): it dies with the program, reads and writes
// nothing of the program's standard streams, and lets go of every regular file it inherited. Its
// sockets and pipes stay: through them it speaks to the display and answers SDL.
void LetTheBoxChildGo() {
  const pid_t parent = g_box_parent.load();
  if (parent == 0) return;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(0);  // the program ended before the line above
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    if (null > 2) ::close(null);
  }
  const int last = static_cast<int>(std::min<long>(::sysconf(_SC_OPEN_MAX), 65536));
  for (int fd = 3; fd < last; ++fd) {
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::close(fd);
  }
}

// Paints an RGBA picture into a surface rectangle, stretched.
void Blit(const PixelTarget& picture, SDL_Surface* target, SDL_Rect where) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
    return;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!source) return;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_BlitScaled(source, nullptr, target, &where);
  SDL_FreeSurface(source);
}

class WindowBackend : public Backend {
 public:
  ~WindowBackend() override { Shutdown(); }

  bool Init(std::string& error) {
    // First, while the process has no threads of SDL's, OGRE's or the GL driver's to fork with.
    sound_.ChooseOutput();
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, LetTheBoxChildGo); });
    // OGRE draws through GLX, so SDL must speak X11 (also under a Wayland session). The loading
    // window is painted through plain X11 images: an accelerated window surface would make a GL
    // context of SDL's own current under OGRE's feet.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGTERM, SIGINT and SIGHUP are the program's own (termination_signal_install), in either
    // backend.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("SDL: ") + SDL_GetError();
      return false;
    }
    renderer_ = std::make_unique<kwindow::Renderer>();
    if (!renderer_->Start(error)) {
      renderer_.reset();
      SDL_Quit();
      return false;
    }
    start_ = Clock::now();
    last_present_ = start_;
    return true;
  }

  const char* Name() const override { return "window"; }
  bool IsHeadless() const override { return false; }

  void BeginPass(int64_t) override { Pump(); }

  int64_t ClockMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  }

  int PollWindowEvent() override {
    Pump();
    PaintSideWindows(false);
    if (!close_requested_) return kWindowEventNone;
    close_requested_ = false;
    return kWindowEventClose;
  }

  int DisplayCount() override { return std::max(SDL_GetNumVideoDisplays(), 1); }

  DisplayMode GetDisplayMode(int index) override {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(index, &mode) != 0 && SDL_GetDesktopDisplayMode(0, &mode) != 0)
      return {1024, 768, 32, 60};
    return {mode.w, mode.h, static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8,
            mode.refresh_rate > 0 ? mode.refresh_rate : 60};
  }

  // Mesa reports the memory of its renderer; other drivers leave the figure at 0.
  int64_t VideoMemoryAvailable() override {
    using Query = int (*)(int attribute, unsigned int* value);
    auto query =
        reinterpret_cast<Query>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    unsigned int megabytes = 0;
    if (!query || !query(kGlxRendererVideoMemory, &megabytes)) return 0;
    return static_cast<int64_t>(megabytes) * 1048576;
  }

  void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

  std::string GetClipboard() override {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }

  void MessageBox(const std::string& caption, const std::string& text) override {
    std::cerr << caption << ": " << text << "\n";
    if (main_) SDL_SetWindowFullscreen(main_, 0);
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
    g_box_parent.store(::getpid());
    SDL_ShowSimpleMessageBox(
        SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(),
        main_ && (SDL_GetWindowFlags(main_) & SDL_WINDOW_SHOWN) ? main_ : nullptr);
    g_box_parent.store(0);
  }

  int64_t FindWindow(const std::string& title) override {
    if (main_ && title == main_title_) return SDL_GetWindowID(main_);
    for (const auto& entry : side_)
      if (entry.second.title == title) return SDL_GetWindowID(entry.second.window);
    return 0;
  }

  int OpenMainWindow(int width, int height, const std::string& title) override {
    main_title_ = title;
    if (main_) {
      SDL_SetWindowTitle(main_, title.c_str());
      SDL_SetWindowSize(main_, width, height);
      return 1;
    }
    main_ = CreateGlWindow(title, width, height);
    if (!main_) {
      platform_log(std::string("window: ") + SDL_GetError());
      return 0;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
    return 1;
  }

  void ShowWindow(int64_t window) override {
    if (window == kMainWindow) {
      if (!main_) return;
      SDL_ShowWindow(main_);
      SDL_RaiseWindow(main_);
      HoldMouse();
      return;
    }
    auto it = side_.find(window);
    if (it != side_.end()) SDL_ShowWindow(it->second.window);
  }

  int OpenWindow(int64_t number, int x, int y, int width, int height, const std::string& title,
                 int flags) override {
    CloseWindow(number);
    // Flag 1 centres the window on the screen.
    const int at_x = (flags & 1) ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x;
    const int at_y = (flags & 1) ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), at_x, at_y, std::max(width, 1),
                                          std::max(height, 1), SDL_WINDOW_SHOWN);
    if (!window) {
      platform_log(std::string("window: ") + SDL_GetError());
      return 0;
    }
    side_[number] = {window, title, 0};
    PaintSideWindows(true);
    return 1;
  }

  void SetWindowBackground(int64_t window, int64_t image) override {
    auto it = side_.find(window);
    if (it == side_.end()) return;
    it->second.background = image;
    PaintSideWindows(true);
  }

  void CloseWindow(int64_t number) override {
    auto it = side_.find(number);
    if (it == side_.end()) return;
    SDL_DestroyWindow(it->second.window);
    side_.erase(it);
  }

  void Shutdown() override {
    if (!renderer_) return;
    sound_.Close();
    renderer_.reset();
    for (auto& entry : side_) SDL_DestroyWindow(entry.second.window);
    side_.clear();
    if (main_) SDL_DestroyWindow(main_);
    main_ = nullptr;
    SDL_Quit();
  }

  // --- the screen and the sound: after Shutdown they answer as the headless backend does ---

  bool OpenScreen(const ScreenState& screen) override {
    if (!renderer_) return true;
    screen_width_ = screen.width;
    screen_height_ = screen.height;
    if (screen.full_screen) {
      if (!main_) {
        main_title_ = screen.title;
        main_ = CreateGlWindow(screen.title, screen.width, screen.height);
      }
      if (main_) {
        SDL_SetWindowSize(main_, screen.width, screen.height);
        SDL_SetWindowFullscreen(main_, SDL_WINDOW_FULLSCREEN);
        SDL_ShowWindow(main_);
      }
    } else if (!main_) {
      // A windowed screen without a main window of the game's: make one and show it.
      if (OpenMainWindow(screen.width, screen.height, screen.title)) SDL_ShowWindow(main_);
    } else {
      SDL_SetWindowSize(main_, screen.width, screen.height);
    }
    if (!main_) return false;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(main_, &info) || info.subsystem != SDL_SYSWM_X11) {
      platform_log("window: the main window is not an X11 window");
      return false;
    }
    kwindow::WindowTarget target;
    target.native_window = static_cast<unsigned long>(info.info.x11.window);
    target.width = screen.width;
    target.height = screen.height;
    target.vsync = screen.flip_mode != kFlipNone;
    target.antialiasing = static_cast<int>(kengine::engine_model().antialiasing);
    if (!renderer_->Attach(target)) return false;
    HoldMouse();
    return true;
  }

  void RenderScene() override {
    if (renderer_) renderer_->RenderScene();
  }

  void PresentScreen(const ScreenState& screen) override {
    if (!renderer_) return;
    Pump();
    renderer_->Present(screen);
    // The frame cap: the next frame is shown no earlier than one cap period after this one.
    if (screen.frame_cap >= 1) {
      const auto period = std::chrono::microseconds(1000000 / screen.frame_cap);
      const auto due = last_present_ + period;
      if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    last_present_ = Clock::now();
  }

  bool CaptureScreen(int64_t window, int x, int y, int width, int height,
                     PixelTarget& out) override {
    if (!renderer_) return false;
    const bool main = window == 0 || (main_ && window == SDL_GetWindowID(main_));
    return main && renderer_->Capture(screen_state(), x, y, width, height, out);
  }

  // Start would open the device again after Shutdown closed it; the others find no source then.
  bool StartSound() override { return !renderer_ || sound_.Start(); }
  void PlayVoice(const SoundVoice& voice, const std::shared_ptr<const PcmBuffer>& pcm) override {
    sound_.Play(voice, pcm);
  }
  void StopVoice(int64_t handle) override { sound_.Stop(handle); }
  void SetVoiceVolume(int64_t handle, int volume) override { sound_.SetVolume(handle, volume); }
  void SetVoicePan(int64_t handle, int pan) override { sound_.SetPan(handle, pan); }

 private:
  struct SideWindow {
    SDL_Window* window = nullptr;
    std::string title;
    int64_t background = 0;
  };

  // The main window, hidden until shown, on a visual with a depth and a stencil buffer (stencil
  // shadows need one; OGRE takes the visual of the window it draws into). A display without such
  // a visual gets a window without stencil, and the renderer says what that costs.
  SDL_Window* CreateGlWindow(const std::string& title, int width, int height) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) return window;
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  }

  bool MainShown() const { return main_ && (SDL_GetWindowFlags(main_) & SDL_WINDOW_SHOWN); }

  // Mouse look needs movement beyond the window's edges: the pointer stays with the window
  // while it is shown, and the game's own pointer follows the relative movement.
  void HoldMouse() {
    if (MainShown()) SDL_SetRelativeMouseMode(SDL_TRUE);
  }

  void Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
  }

  void KeepPointerOnScreen() {
    int x = 0, y = 0;
    mouse_position(x, y);
    const int cx = std::clamp(x, 0, std::max(screen_width_ - 1, 0));
    const int cy = std::clamp(y, 0, std::max(screen_height_ - 1, 0));
    if (cx != x || cy != y) input_mouse_at_event(cx, cy);
  }

  void Handle(const SDL_Event& event) {
    const uint32_t main_id = main_ ? SDL_GetWindowID(main_) : 0;
    switch (event.type) {
      case SDL_QUIT:
        close_requested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.windowID != main_id) {
          if (event.window.event == SDL_WINDOWEVENT_EXPOSED) PaintSideWindows(true);
          break;
        }
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            close_requested_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (renderer_) renderer_->WindowResized();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            HoldMouse();
            break;
          case SDL_WINDOWEVENT_LEAVE:
            if (!SDL_GetRelativeMouseMode()) input_mouse_at_event(-1, -1);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (event.key.repeat) break;
        if (int code = kwindow::GameScanCode(event.key.keysym.scancode))
          input_key_event(code, event.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEMOTION:
        input_mouse_move_event(event.motion.xrel, event.motion.yrel);
        if (!SDL_GetRelativeMouseMode() && event.motion.windowID == main_id) {
          // Window pixels to screen pixels (they differ when full screen stretches).
          int w = 0, h = 0;
          SDL_GetWindowSize(main_, &w, &h);
          input_mouse_at_event(w > 0 ? event.motion.x * screen_width_ / w : event.motion.x,
                               h > 0 ? event.motion.y * screen_height_ / h : event.motion.y);
        }
        KeepPointerOnScreen();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (int button = GameButton(event.button.button))
          input_mouse_button_event(button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        int steps = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (steps) input_wheel_event(steps);
        break;
      }
      default:
        break;
    }
  }

  // The loading window shows its background picture and the image controls over it.
  void PaintSideWindows(bool force) {
    if (side_.empty()) return;
    const int64_t now = ClockMs();
    if (!force && now - last_side_paint_ms_ < kSidePaintIntervalMs) return;
    last_side_paint_ms_ = now;
    for (auto& entry : side_) {
      SDL_Surface* surface = SDL_GetWindowSurface(entry.second.window);
      if (!surface) continue;
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      if (const ImageRecord* image = image_find(entry.second.background))
        Blit(image->pixels, surface, {0, 0, image->pixels.width, image->pixels.height});
      for (const auto& control : image_state().controls)
        if (const ImageRecord* image = image_find(control.second.image))
          Blit(image->pixels, surface,
               {control.second.x, control.second.y, control.second.width, control.second.height});
      SDL_UpdateWindowSurface(entry.second.window);
    }
  }

  std::unique_ptr<kwindow::Renderer> renderer_;
  kwindow::OpenAlSound sound_;
  SDL_Window* main_ = nullptr;
  std::string main_title_;
  std::map<int64_t, SideWindow> side_;
  bool close_requested_ = false;
  int screen_width_ = 0, screen_height_ = 0;
  Clock::time_point start_, last_present_;
  int64_t last_side_paint_ms_ = -1000;
};

}  // namespace

std::unique_ptr<Backend> make_window_backend(std::string& error) {
  auto backend = std::make_unique<WindowBackend>();
  if (!backend->Init(error)) return nullptr;
  return backend;
}
