# The window backend (library kwindow): OGRE 1.12 draws, SDL2 makes the window and reads the
# input, OpenAL Soft plays the sound. Without any of them the program builds headless only.
find_package(OGRE 1.12 QUIET CONFIG)
pkg_check_modules(KWINDOW_DEPS QUIET IMPORTED_TARGET sdl2 openal)

if(OGRE_FOUND AND KWINDOW_DEPS_FOUND)
  add_library(kwindow STATIC ${PLATFORM_WINDOW_SRC})
  # OGRE is public: the window tests look into OGRE's scene (live particles, animation states).
  target_link_libraries(kwindow PUBLIC kplatform kengine kmedia OgreMain
                                PRIVATE PkgConfig::KWINDOW_DEPS)
  # OGRE's own media folder holds the shader programs its shadow techniques need.
  target_compile_definitions(kwindow PUBLIC KESTROV_HAVE_WINDOW=1
                                     PRIVATE KESTROV_OGRE_PLUGIN_DIR="${OGRE_PLUGIN_DIR}"
                                             KESTROV_OGRE_MEDIA_DIR="${OGRE_MEDIA_DIR}")
  # OGRE's headers were most of the cost of each of the backend's files (a renderer file: 10 s
  # against 2 s of its own): they are compiled once for the library.
  target_precompile_headers(kwindow PRIVATE <Ogre.h> <OgreCodec.h> <OgreScriptCompiler.h>)
else()
  message(STATUS "Window backend not built: OGRE 1.12, SDL2 or OpenAL is missing")
endif()

# The game's frame in the window backend against a bare OGRE program drawing the same frame
# (bench/window/). It draws the demo location, so it waits for the demo meshes.
if(TARGET kwindow AND KESTROV_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    # The bare side is a program of its own that never loads the game: OGRE and SDL alone.
    add_executable(bench_window_bare ${CMAKE_SOURCE_DIR}/bench/window/bare_frame.cpp)
    target_include_directories(bench_window_bare PRIVATE ${CMAKE_SOURCE_DIR}/bench)
    target_link_libraries(bench_window_bare PRIVATE OgreMain PkgConfig::KWINDOW_DEPS)
    target_compile_definitions(bench_window_bare PRIVATE
                               KESTROV_OGRE_PLUGIN_DIR="${OGRE_PLUGIN_DIR}"
                               KESTROV_OGRE_MEDIA_DIR="${OGRE_MEDIA_DIR}")
    add_executable(bench_window_frame ${CMAKE_SOURCE_DIR}/bench/window/window_frame.cpp)
    # The game starts as the tests start the demo location (tests/support/demo_start.h).
    target_include_directories(bench_window_frame PRIVATE ${CMAKE_SOURCE_DIR}/bench
                                                          ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(bench_window_frame PRIVATE kgame kwindow benchmark::benchmark)
    kestrov_build_paths(bench_window_frame)
    target_compile_definitions(bench_window_frame PRIVATE
                               "KESTROV_BARE_EXE=kestrov_build_paths::BuiltProgram(\"bench_window_bare\")")
    add_dependencies(bench_window_frame bench_window_bare)
    find_program(OGRE_XML_CONVERTER OgreXMLConverter)
    if(OGRE_XML_CONVERTER)
      add_dependencies(bench_window_frame demo_meshes)
    endif()
  endif()
endif()
