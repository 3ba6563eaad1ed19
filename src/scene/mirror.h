// A mirror: a plane that shows what a camera of its own sees from a point, through a render
// texture.
#pragma once

#include <string>

// create_mirror: texture width, height, x, y, z, rx, ry, rz, plane width, depth, look x, y, z.
void CreateMirror(const std::string& value);
