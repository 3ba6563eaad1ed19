// Small entries that several definition records share: a name with a number, a name with a
// point, and a name with a point and a second text.
#pragma once

#include <string>

struct NameValue {
  std::string name;
  float value;
};

struct NamePoint {
  std::string name;
  float x, y, z;
};

struct NamePointText {
  std::string name;
  float x, y, z;
  std::string text;
};
