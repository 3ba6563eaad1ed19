// Start-up and shutdown. The start-up prepares the process (fault report, single instance, log),
// reads what decides the run (launch parameters, start file, a first look into the scene file),
// starts the platform services in order, opens the screen and fills the data model before the
// first scene is built; the order is itself a requirement, later steps rely on earlier ones. The
// shutdown saves the game and the settings and writes the result line. A start-up failure ends the
// run after one log line, without saving and without the result line.
#pragma once

#include <cstdint>
#include <string>

struct StartupState {
  std::string window_title = "Varnothe 0.3 by Tobrek";
  int64_t instance_lock = 0;       // held for the whole run
  int64_t start_time = 0;          // clock_ms() when the data model stood
  int64_t flip_mode = 0;           // 0 no wait, 1 vertical retrace, 2 adaptive
  int64_t engine_start_flags = 0;  // 1 the engine writes its own log, 4 shader runtime
  float screen_aspect = 0.0f;
  std::string sprites;  // the sprite folder of the resources file
  std::string sounds;   // the sound folder of the resources file
  // Pictures of the scene loader's loading window, prepared in windowed mode (images); in full
  // screen the loading picture is a sprite.
  int64_t loading_bar_progress_image = 0;
  int64_t loading_bar_base_image = 0;
  int64_t loading_bar_blank_image = 0;
  int64_t loading_background_image = 0;
  int64_t loading_backdrop_image = 0;
  int64_t loading_bar_x = 0;
  int64_t loading_bar_y = 0;
};
extern StartupState startup;

constexpr int64_t kMainWindow = 0;
constexpr int64_t kEngineInterfaceVersion = 530;
inline constexpr char kDefaultSceneName[] = "gnss_station_gr.scn";

// Every start-up step up to the frame loop. Returns only when the run goes on.
void RunStartup();
// The shutdown after the frame loop, ending in the common program end.
[[noreturn]] void RunShutdown();

// Steps of the start-up that tests run on their own.
void ReadStartFile();        // data\start.cfg: main_scene; an empty file is made when missing
bool PreReadSceneFile();     // scene_type and load_fon; false when the scene cannot be opened
void SetBattleGridSizes();   // sizes and the two battle grids by the scene type
void ReadResourcesFile();    // data\resources.cfg: 3D archives, sprite and sound folders
int64_t EngineStartFlags();  // from save_ogre_log and enable_cg_prog
void CreatePathGrid();       // PathGrid and the path search's settings record
