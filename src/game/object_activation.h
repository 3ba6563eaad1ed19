// Object activation: the hero's activation key (Space) on the target that the trigger update
// picked. A rest time between two uses, the act type's requirement with its failure sound and
// message, the success message, then the command the target names and the act type's follow-up.
#pragma once

#include <cstdint>
#include <string>

#include "model/active_objects.h"
#include "model/defs/act_types.h"
#include "model/object_activation.h"

// Once per frame behind the world-control gate while the enhancement screen is closed, after the
// hero's steering and before the hero's hands.
void UpdateObjectActivation();

// The requirement of the act type on the target: 1 when it passes, 0 when it fails (with the
// failure sound and message). Items the requirement consumes are taken only when take_items is 1,
// so that an activation refused later keeps them.
int64_t TestActivationRequirement(const ActiveObject& target, const ActType& act,
                                  int64_t take_items);

// A configured message, title "|" text, as a screen message; empty and "none" show nothing.
void ShowActivationMessage(const std::string& message);
