// The fixture of the activation command tests: the world tests' headless scene with a hero, scene
// objects placed by their object lines, and the activation key let go on one of them as the
// trigger update would have published it.
#pragma once

#include <string>

#include "core/data_file.h"
#include "game/object_activation.h"
#include "model/engine_config.h"
#include "model/settings.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "world/world_fixture.h"

class ActivationTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Hero();
    settings.music_volume = 100;
    engine_config.actor_obj_activate_delay = 0;
  }

  // An active object of its own type, acting by the act type, at x, y, z (file units) turned by
  // ry about the vertical axis.
  static ActiveObject& Put(const std::string& name, const std::string& act, float x, float y,
                           float z, float ry = 0) {
    ActiveType(name + "_type", act);
    Act(act);
    Place(name + "_type," + Number(x) + "," + Number(y) + "," + Number(z) + ",0," + Number(ry) +
          ",0,1,1,1,1," + name);
    return Object(name);
  }

  // Space let go with the object targeted; the command is the act type's for its state, as the
  // trigger update delivers it.
  static void Use(const std::string& name) {
    ActiveObjectsState& a = active_objects;
    const ActiveObject& target = Object(name);
    const ActType& act = act_types.ActTypes.Read(target.act_type);
    std::string command = Field(target.state == 1 ? act.turn_off_act : act.turn_on_act, 1);
    if (command == "move" || command == "hide") command += "_obj";
    a.target_object_entity = target.entity;
    a.target_object_name = name;
    a.target_object_act = command;
    input_key_event(kSpace, true);
    input_read();
    UpdateObjectActivation();
    input_key_event(kSpace, false);
    input_read();
    UpdateObjectActivation();
  }

  static std::string Number(float v) {
    std::string text = std::to_string(v);
    return text;
  }
};
