# The window backend (library kwindow): OGRE 1.12 draws, SDL2 makes the window and reads the
# input, OpenAL Soft plays the sound. Without any of them the program builds headless only.
find_package(OGRE 1.12 QUIET CONFIG)
pkg_check_modules(KWINDOW_DEPS QUIET IMPORTED_TARGET sdl2 openal)

if(OGRE_FOUND AND KWINDOW_DEPS_FOUND)
  add_library(kwindow STATIC ${PLATFORM_WINDOW_SRC})
  target_link_libraries(kwindow PUBLIC kplatform kengine kmedia
                                PRIVATE OgreMain PkgConfig::KWINDOW_DEPS)
  # OGRE's own media folder holds the shader programs its shadow techniques need.
  target_compile_definitions(kwindow PUBLIC KESTROV_HAVE_WINDOW=1
                                     PRIVATE KESTROV_OGRE_PLUGIN_DIR="${OGRE_PLUGIN_DIR}"
                                             KESTROV_OGRE_MEDIA_DIR="${OGRE_MEDIA_DIR}")
else()
  message(STATUS "Window backend not built: OGRE 1.12, SDL2 or OpenAL is missing")
endif()
