// Act types: the behaviour of interactive objects (trigger, switching and what it does, sounds,
// messages, requirement, life and destruction). An object type names one in action_type.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct ActType {
  std::string activate_type;  // lower-cased: trigger word and its fields
  std::string activate_act;
  std::string activate_data;  // kept; nothing reads it
  std::string activate_sound;
  std::string activate_effect;  // particle scripts separated by ","
  int64_t activate_delay;
  std::string turn_onoff_by;
  std::string turn_on_act;
  std::string turn_off_act;
  int64_t turn_on_delay;
  std::string sound_on;
  std::string sound_off;
  int8_t destructible;
  int64_t life;       // 100 unless the block sets it
  int8_t save_state;  // kept; nothing reads it
  std::string work_sound;
  int64_t work_time;
  std::string move_sound;
  std::string move_end_sound;
  std::string turn_on_if;
  std::string death_explos;
  std::string death_sound;
  std::string death_pieces;  // no key fills it
  std::string death_act;
  std::string turn_on_fail_snd;
  std::string turn_on_fail_msg;
  std::string turn_on_msg;
  int64_t timer_frames;  // field 2 of a "timer" activate_type
  std::string quest_event;
  int8_t quest_event_value;
};

struct ActTypesState {
  Map<ActType> ActTypes;
};
// Owner: defs/act_types
inline ActTypesState act_types;
