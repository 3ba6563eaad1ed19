# Libraries of the engine object model: Bullet for the physics world, zlib for zip archives.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(ZLIB REQUIRED)
target_link_libraries(kengine PRIVATE PkgConfig::BULLET ZLIB::ZLIB)
