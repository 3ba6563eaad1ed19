// Numbers written as text for the screen and the program's own files: a fixed number of decimals
// with "." as the decimal point, whatever the user's locale.
#pragma once

#include <string>

// Rounded to the given decimals (0 to 9); NaN and infinities are written as 0.
std::string FixedDecimals(double value, int decimals);
