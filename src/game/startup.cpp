/*
 * Brings the program up in a fixed order and takes it down at the end. The start-up takes a
 * single-copy lock, then a fresh log, the launch parameters and the start scene's name, the data
 * model and configuration, the platform services and screen, the resource archives and engine,
 * then the definitions and the first game. The lock comes before the log, so a second copy ends
 * without touching the first copy's log, and the places where the lock could not be made wait in
 * startup until the log exists to say them. A failing platform service, screen or scene lookup
 * ends the process after one line. The shutdown stops sounds, logs the run's figures, saves the
 * game and waits for background writes before ending.
 */
#include "game/startup.h"

#include "battle/battle_grid.h"
#include "core/background_writes.h"
#include "core/data_file.h"
#include "core/fatal_error.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/program_end.h"
#include "core/refused_writes.h"
#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "defs/launch.h"
#include "defs/saved_game.h"
#include "defs/settings.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "platform/decode_ahead.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "scene/editor_object_list.h"
#include "scene/scene_file.h"
#include "services/interface_assets.h"
#include "services/resource_cache.h"
#include "ui/loading_screen.h"

namespace {

const char kStartFile[] = "data\\start.cfg";
const char kResourcesFile[] = "data\\resources.cfg";

// Whole mebibytes, truncated: 1,572,864 bytes gives "1".
std::string Mb(int64_t bytes) { return std::to_string(bytes / 1048576); }

// Used for every start-up failure that cannot go on; its callers never continue past it.
[[noreturn]] void Abort(const std::string& line) {
  LogOrSayOnStandardError(line);
  EndProgram();
}

// A named semaphore limits the program to one running copy. If it already existed, the handle just
// made is closed and this copy ends before it writes anything to the log.
void TakeInstanceLock() {
  SemaphoreResult lock = semaphore_create("MyProgramID");
  if (lock.existed) {
    handle_close(lock.handle);
    // The log belongs to the copy that holds the lock: only standard error can say why.
    stderr_write("kestrov: another copy is running (it holds " + lock.path + "); this one ends\n");
    EndProgram();
  }
  startup.instance_lock = lock.handle;
  // The refused places are kept until RestartLog, because the log cannot be written yet.
  startup.lock_places_refused = std::move(lock.refused);
  // An empty entry stands for no place at all; SayLockPlaces turns it into the warning that
  // another copy may run.
  if (!lock.handle) startup.lock_places_refused.push_back("");  // nowhere
}

// Where the lock file could not be made, and what that leaves of the one-copy rule.
void SayLockPlaces() {
  // Each non-empty entry names a place that was tried before the next one.
  for (const std::string& place : startup.lock_places_refused) {
    const std::string line =
        place.empty() ? "! ! Lock file can't be made anywhere : another copy may run beside this "
                        "one !"
                      : "! Lock file can't be made in " + place + " : the next place is tried !";
    LogOrSayOnStandardError(line);
  }
  startup.lock_places_refused.clear();
}

void RestartLog() {
  log_state.save_game_log = 1;
  log_state.log_file_name = "kestrov.log";
  // The previous run's log is deleted first, so the file holds only this run; the platform's own
  // messages are routed into it before the lock warnings are written.
  file_delete(log_state.log_file_name);
  RoutePlatformLogToLog();
  SayLockPlaces();
}

void SplitLaunch() {
  const RunOptions& options = run_options();
  // A launch string given in the run options wins; otherwise the built-in parameters are split the
  // same way.
  SplitLaunchParameters(options.has_launch ? options.launch : BuiltInLaunchParameters());
}

void WriteSystemReport() {
  MemoryStatus memory = memory_status();
  WriteLog("OS = Windows " + os_version_name());
  WriteLog("CPU=" + cpu_brand());
  WriteLog("CPU cores Total / Available=" + std::to_string(cpu_count_system()) + " / " +
           std::to_string(cpu_count_process()));
  WriteLog("MemoryPhysic Total / Free=" + Mb(memory.physical_total) + " mb / " +
           Mb(memory.physical_free) + " mb");
  WriteLog("MemoryVirtual Total / Free=" + Mb(memory.virtual_total) + " mb / " +
           Mb(memory.virtual_free) + " mb");
  WriteLog("AvailableScreenMemory= " + Mb(log_state.vmem_at_start) + " mb");
  WriteLog("DesktopInfo=" + std::to_string(settings.desktop_screen_width) + "x" +
           std::to_string(settings.desktop_screen_height) + "x" +
           std::to_string(settings.desktop_screen_depth));
  WriteLog("DesktopFrequency=" + std::to_string(settings.desktop_screen_frequency) + " Hz ");
}

void StartPlatformServices() {
  if (!engine_start(startup.engine_start_flags, kEngineInterfaceVersion))
    Abort("! ! ! Can't initialize Engine3D! Aborted !");
  if (!sprite_system_start()) Abort("! ! ! Can't initialize Sprite environment ! Aborted !");
  if (!keyboard_start()) Abort("! ! ! Can't initialize Keyboard environment ! Aborted !");
  if (!mouse_start()) Abort("! ! ! Can't initialize Mouse environment ! Aborted !");
  if (!sound_start()) Abort("! ! ! Can't initialize Sound environment ! Aborted !");
}

// The text is compared exactly, so "Wait", an empty value or any unknown word falls back to
// kFlipNone like "none".
int64_t FlipModeOf(const std::string& synchronization_mode) {
  if (synchronization_mode == "none") return kFlipNone;
  if (synchronization_mode == "wait") return kFlipVerticalRetrace;
  if (synchronization_mode == "smart") return kFlipAdaptive;
  return kFlipNone;
}

void OpenScreen() {
  // The settings keep both sides within 1 ... 16384.
  int width = static_cast<int>(settings.screen_width);
  int height = static_cast<int>(settings.screen_height);
  int flip = static_cast<int>(startup.flip_mode);
  int frame_cap = static_cast<int>(engine_config.screen_frame_rate);
  // Only a fullscreen_mode of exactly 1 opens the full screen, at 32-bit colour; any other value
  // opens the windowed screen.
  if (settings.fullscreen_mode == 1) {
    WriteLog("Starting in full screen mode.");
    EngineAntialiasing(engine_config.screen_antialiasing);
    if (!screen_open_full(width, height, 32, "", flip))
      Abort("! ! ! Can't open screen ! Aborted !");
    // A frame rate below 1 sets no frame cap.
    if (frame_cap >= 1) screen_set_frame_cap(frame_cap);
    // The full screen shows the start picture at once, while the windowed branch only prepares the
    // loading images.
    ShowStartPicture(width, height);
    return;
  }
  // The window stays hidden until the first scene is built (the game start shows it).
  if (!window_open_main(width, height, startup.window_title) ||
      !screen_open_windowed(kMainWindow, 0, 0, width, height, 0, flip))
    Abort("! ! ! Can't open screen ! Aborted !");
  if (frame_cap >= 1) screen_set_frame_cap(frame_cap);
  WriteLog("Starting in windowed screen mode : " + std::to_string(width) + " x " +
               std::to_string(height) + " .",
           2);
  PrepareLoadingImages(width, height);
}

void SetUpEngine() {
  Parse3DScripts();
  EnableWorldPhysics(1);
  EnableWorldCollisions(1);
  WriteLog("Set World physics and collisions enable", 1);
  WorldShadows(0);  // the game start sets the configured mode
  // The main camera takes the number that number_pools reserves for it, which MainCameraYawWhole
  // and other readers of the main camera use.
  CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
}

}  // namespace

void ReadStartFile() {
  // Only read, so that a read-only game folder starts; a missing file is created (empty). Anything
  // but a regular file (a FIFO, a device, a dangling link) is refused and the default scene stays.
  if (!file_open_read(kDataFileNumber, kStartFile)) {
    // A file that exists but will not open is only logged; one that cannot be created is reported
    // as a refused write.
    if (file_exists(kStartFile))
      WriteLog("! ! Can't open file " + std::string(kStartFile) + " !");
    else if (!file_create(kDataFileNumber, kStartFile))
      ReportRefusedWrite(kStartFile);
  }
  // Unlike the resources file, tabs are not removed and the key keeps its case, so "Main_Scene" is
  // ignored.
  while (!file_eof(kDataFileNumber)) {
    data_file.text_line = ReadFileLine();
    const std::string& line = data_file.text_line;
    if (line.empty() || line[0] == ';') continue;
    data_file.line_key = TextField(line, 1, "=");
    data_file.line_value = TextField(line, 2, "=");
    // Each main_scene line sets the name again, so the last one decides; without any, the default
    // set before the call stays.
    if (data_file.line_key == "main_scene") SetSceneName(data_file.line_value);
  }
  file_close(kDataFileNumber);
}

void ReadResourcesFile() {
  if (!OpenDataFile(kResourcesFile)) return;
  while (!file_eof(kDataFileNumber)) {
    data_file.text_line = RemoveText(ReadFileLine(), "\t");
    const std::string& line = data_file.text_line;
    if (line.empty() || line[0] == ';') continue;
    // A line without "=" becomes a lowered key with an empty value; "sounds=data\a=b" gives key
    // "sounds" and value "data\a=b".
    size_t equals = line.find('=');
    data_file.line_key = LowerCase(line.substr(0, equals));
    // Everything after the first "=" is the value: paths may hold "=".
    data_file.line_value = equals == std::string::npos ? "" : line.substr(equals + 1);
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    // Keys are lower-cased above, so "3DArchive" and "3darchive" both match.
    if (key == "3darchive") {
      if (Add3DArchive(value, 0))
        WriteLog("3DArchive added : " + value, 1);
      else
        WriteLog("! ! Can't add 3DArchive : " + value, 1);
    } else if (key == "3darchive_zip") {
      // Only a regular file: the archive reader would wait forever on a FIFO.
      if (file_is_regular(value) && Add3DArchive(value, 1))
        WriteLog("3DArchive_zip added : " + value, 1);
      else
        WriteLog("! ! Can't add 3DArchive_zip : " + value, 1);
    } else if (key == "sprites") {
      SetSpriteFolder(value);
    } else if (key == "sounds") {
      SetSoundFolder(value);
    }
  }
  CloseDataFile();
}

// Bit flags for the engine start: 1 when save_ogre_log is 1, and 4 when enable_cg_prog is 1 and
// cg.dll in the current folder has a size above 0. With both, the value is 5.
int64_t EngineStartFlags() {
  int64_t flags = 0;
  if (engine_config.save_ogre_log == 1) flags += 1;
  if (engine_config.enable_cg_prog == 1) {
    if (file_size("cg.dll") > 0)
      flags += 4;
    else
      WriteLog("!! File cg.dll not founded in " + current_folder() + " !");
  }
  return flags;
}

// Fatal-error and termination handling are installed before anything else can fail. The engine
// start flags and flip mode are computed only after LoadEngineConfig, because both read
// engine_config.
void RunStartup() {
  InstallFatalErrorReport();
  termination_signal_install();
  TakeInstanceLock();
  DecodeLoadingPicturesAhead();
  RestartLog();
  SplitLaunch();
  SetSceneName(kDefaultSceneName);
  ReadStartFile();
  // The scene named by start.cfg, or the default, must be found before the data model, settings
  // and platform services are set up; otherwise the run ends here.
  if (!PreReadSceneFile())
    Abort("!!! Scene : " + world_values.scene_name + " - not found ! Abort program !");
  SetBattleGridSizes();
  CreateDataModel();

  startup.start_time = clock_ms();
  // This is the process's available virtual memory, and the system report prints it as the
  // available screen memory.
  log_state.vmem_at_start = memory_status().process_virtual_available;
  WriteLog(date_format(time_now(), "%mm/%dd/%yyyy   %hh:%ii:%ss"));
  LoadSettings();
  LoadEngineConfig();
  WriteSystemReport();

  image_decoders_register();
  ogg_decoder_register();
  cursor_hide();
  startup.engine_start_flags = EngineStartFlags();
  StartPlatformServices();
  log_state.log_last_time = clock_ms();
  startup.flip_mode = FlipModeOf(engine_config.synchronization_mode);
  OpenScreen();
  // Taken from the settings rather than the opened screen; 1920 by 1080 gives about 1.778. The
  // settings keep the height at 1 or more, so the division never divides by zero.
  startup.screen_aspect =
      static_cast<float>(settings.screen_width) / static_cast<float>(settings.screen_height);
  sprite_filtering(static_cast<int>(engine_config.sprite_quality));
  // The archives and the sprite and sound folders are set after the screen is open and before
  // SetUpEngine parses the 3D scripts.
  ReadResourcesFile();
  InterfaceAssetsAhead();
  SetUpEngine();
  CreatePathGrid();

  LoadDefinitionFiles();
  LoadInterfaceAssets();
  // The first game starts only after the definitions and interface assets are loaded.
  StartFirstGame();
  decode_ahead_finish();  // no decoding outlives the start-up
}

// The game is saved and the background writes are finished before EndProgram. The editor object
// list is written only when edit_save_obj_list_when_exit is 1.
void RunShutdown() {
  sound_stop_all();
  WriteLog("Stop program -----------------------------------------------");
  // The platform reports no figure of the memory in use, only what the display has left.
  WriteLog("Used screen memory : " + Mb(video_memory_available()) + " mb");
  WriteLog("Memory", 2);
  // The maximum comes from the engine status, rounded to a whole number; the minimum and the
  // average come from the frame loop.
  WriteLog("FPS min / average / maximum: " + std::to_string(FrameRateMinimum()) + " / " +
           std::to_string(frame_loop.fps_average) + " / " +
           std::to_string(RoundHalfEven(Engine3DStatus(kStatusMaxFps))));
  SaveGame();
  FinishBackgroundWrites();  // the save is on the disk before the program ends
  if (engine_config.edit_save_obj_list_when_exit == 1) {
    SaveEditorObjectList();
    // The text is fixed, whatever file the engine configuration names.
    WriteLog("Save object data to data\\scene_obj_list.txt");
  }
  WriteLog("Close module.");
  // The result line is written last, after every other shutdown log line.
  WriteResultLine();
  EndProgram();
}
