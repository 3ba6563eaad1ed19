// Fitting text to a pixel width: word wrapping into lines, and shortening with "..".
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

// Appends the lines of the text wrapped to the width in the font. Words are the blank-separated
// fields up to the first empty one (two blanks in a row end the text); each line ends with a
// blank. A first word wider than the width alone gives an empty line before it; an empty text
// gives no line.
void WrapTextToWidth(const std::string& text, int64_t width, int64_t font,
                     List<std::string>& lines);
// The text, or as many of its first characters as fit with ".." after them, measured in the font
// selected for drawing.
std::string FitTextToWidth(const std::string& text, int64_t width);
