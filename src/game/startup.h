// Start-up and shutdown. The start-up prepares the process (fault report, single instance, log),
// reads what decides the run (launch parameters, start file, a first look into the scene file),
// starts the platform services in order, opens the screen and fills the data model before the
// first scene is built; the order is itself a requirement, later steps rely on earlier ones. The
// shutdown saves the game and the settings and writes the result line. A start-up failure ends the
// run after one log line, without saving and without the result line.
#pragma once

#include <cstdint>
#include <string>

#include "model/startup.h"

constexpr int64_t kMainWindow = 0;
constexpr int64_t kEngineInterfaceVersion = 530;
inline constexpr char kDefaultSceneName[] = "gnss_station_gr.scn";

// Every start-up step up to the frame loop. Returns only when the run goes on.
void RunStartup();
// The shutdown after the frame loop, ending in the common program end.
[[noreturn]] void RunShutdown();

// Steps of the start-up that tests run on their own.
void ReadStartFile();        // data\start.cfg: main_scene; an empty file is made when missing
void ReadResourcesFile();    // data\resources.cfg: 3D archives, sprite and sound folders
int64_t EngineStartFlags();  // from save_ogre_log and enable_cg_prog
