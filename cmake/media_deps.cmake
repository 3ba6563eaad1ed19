# Decoders and the font rasteriser of the kmedia library, from Debian's development packages.
pkg_check_modules(KMEDIA_DEPS REQUIRED IMPORTED_TARGET libdeflate libpng libjpeg vorbisfile vorbis ogg freetype2)
target_link_libraries(kmedia PRIVATE PkgConfig::KMEDIA_DEPS)

# The program that writes the test pictures and sounds (tests/platform/media/fixtures). Not part
# of the normal build: cmake --build <dir> --target make_media_fixtures.
pkg_check_modules(KMEDIA_ENCODE QUIET IMPORTED_TARGET vorbisenc)
if(KMEDIA_ENCODE_FOUND)
  add_executable(make_media_fixtures EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/make_media_fixtures.cpp)
  target_link_libraries(make_media_fixtures PRIVATE PkgConfig::KMEDIA_ENCODE PkgConfig::KMEDIA_DEPS)
  # The demo location's interface pictures and sounds: build/make_demo_media game
  add_executable(make_demo_media EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/make_demo_media.cpp)
  target_link_libraries(make_demo_media PRIVATE PkgConfig::KMEDIA_ENCODE PkgConfig::KMEDIA_DEPS)
endif()
