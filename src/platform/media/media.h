// What the sprite, image, font and sound families share: reading a game file whole, and the
// release of everything they hold.
#pragma once

#include <string>

// Reads the file at a game path ("\" separators, case-insensitive components) into bytes.
bool ReadMediaFile(const std::string& path, std::string& bytes);

// Frees every sprite, image, font and sound, ends any drawing and puts the screen, drawing and
// sound records back to their start values. The program end and test fixtures call it.
void media_release();
// Lets the engine's textures decode through the picture decoders and be drawn into by 2D drawing.
void media_connect_engine();
