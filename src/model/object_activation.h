// Object activation: the rest time between two uses of the activation key and the outcome of the
// requirement test of the activation under way.
#pragma once

#include <cstdint>

struct ObjectActivationState {
  int64_t activate_cooldown = 0;   // frames before a release of the key acts again
  int64_t activation_allowed = 0;  // 1 when the requirement of the current activation passed
};
// Owner: game/object_activation
inline ObjectActivationState object_activation;
