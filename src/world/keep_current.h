// Keeps a map's current element for a caller that walks the map while a procedure looks other
// elements up: the element current at construction is current again at destruction.
#pragma once

#include <string>

#include "core/containers.h"

template <class T>
class KeepCurrent {
 public:
  explicit KeepCurrent(Map<T>& map) : map_(map), key_(map.CurrentKey()), walking_(map.Current()) {}
  ~KeepCurrent() {
    if (!walking_ || !map_.Find(key_)) map_.Reset();
  }
  KeepCurrent(const KeepCurrent&) = delete;
  KeepCurrent& operator=(const KeepCurrent&) = delete;

 private:
  Map<T>& map_;
  std::string key_;
  bool walking_;
};
