#include "defs/actor_types.h"

#include "core/log.h"
#include "defs/definition_reader.h"

namespace {

using enum KeyKind;

// pick_distance and pick_ang_kf take comma field 1, which is the float at the start of the value.
constexpr KeyRow<ActorType> kActorTypeKeys[] = {
    {"body_entity", &ActorType::body_entity, kText},
    {"entity_scale", &ActorType::entity_scale, kFloat},
    {"defence", &ActorType::defence, kFloat},
    {"view_distance", &ActorType::view_distance, kFloat},
    {"life_max", &ActorType::life_max, kInteger},
    {"life_regen", &ActorType::life_regen, kFloat},
    {"energy_max", &ActorType::energy_max, kInteger},
    {"energy_regen", &ActorType::energy_regen, kFloat},
    {"camera", &ActorType::camera, kByte},
    {"en_shield_type", &ActorType::en_shield_type, kText},
    {"camera_shift", &ActorType::camera_shift, kFloats},
    {"view_angle", &ActorType::view_angle, kInteger},
    {"turn_speed", &ActorType::turn_speed, kFloat},
    {"hear_dist", &ActorType::hear_dist, kFloat},
    {"destroy_type", &ActorType::destroy_type, kText},
    {"speed_rate", &ActorType::speed_rate, kFloat},
    {"speed_delta_rate", &ActorType::speed_delta_rate, kFloat},
    {"collide_dmg_race", &ActorType::collide_dmg_race, kFloat},
    {"rot_speed_rate", &ActorType::rot_speed_rate, kFloat},
    {"block_cam_axe_x_rot", &ActorType::block_cam_axe_x_rot, kByte},
    {"entity_loc_stagger", &ActorType::entity_loc_stagger, kByte},
    {"smart_terrain", &ActorType::smart_terrain, kByte},
    {"entity_to_body_shift_y", &ActorType::entity_to_body_shift_y, kScaledFloat},
    {"speed_sprint_limit", &ActorType::speed_sprint_limit, kFloat},
    {"jump_time", &ActorType::jump_time, kInteger},
    {"jump_speed", &ActorType::jump_speed, kFloat},
    {"fall_speed", &ActorType::fall_speed, kFloat},
    {"carry_object_shift", &ActorType::carry_object_shift, kFloats},
    {"pick_distance", &ActorType::pick_distance, kFloat},
    {"pick_ang_kf", &ActorType::pick_ang_kf, kFloat},
    {"legs_entity", &ActorType::legs_entity, kText},
    {"actor_cam_max_angle_x", &ActorType::actor_cam_max_angle_x, kInteger},
    {"legs_entity_to_body_shift_y", &ActorType::legs_entity_to_body_shift_y, kScaledFloat},
    {"gren_throw_imp_kf", &ActorType::gren_throw_imp_kf, kFloat},
    {"particle_move_velocity", &ActorType::particle_move_velocity, kFloats},
    {"move_sound_forward", &ActorType::move_sound_forward, kText},
    {"move_sound_rotate", &ActorType::move_sound_rotate, kText},
};

// Empty or "none" adds nothing; otherwise every comma field is appended.
void AppendSoundNames(List<std::string>& list, const std::string& value) {
  if (value.empty() || LowerCase(value) == "none") return;
  AppendFields(list, value);
}

// The keys no row holds; false for a key that is none of them.
bool ApplyActorTypeKey(ActorType& type, const std::string& name, int64_t& gun_slot,
                       const std::string& key, const std::string& value) {
  if (key == "phys_body") {
    type.phys_body = Field(value, 1);
    type.phys_body_radius = FloatField(value, 2);
    type.phys_body_height = FloatField(value, 3);
  } else if (key == "gun_name") {
    int64_t slot = IntegerField(value, 2);
    if (slot < 0 || slot > 2) {
      // The type has three weapon slots; another number is a data error, not a fourth slot.
      WriteLog("! Wrong gun slot '" + Field(value, 2) + "' in data of actor type '" + name + "' !");
      gun_slot = -1;
      return true;
    }
    gun_slot = slot;
    type.guns[static_cast<size_t>(slot)].gun_name = Field(value, 1);
  } else if (key == "gun_point") {
    if (gun_slot < 0) return true;
    FloatFields(value, type.guns[static_cast<size_t>(gun_slot)].gun_point);
  } else if (key == "particle_move") {
    type.particle_move.Append() = "move," + value;
  } else if (key == "camera_mode") {
    type.camera_mode = value == "free_look" ? 1 : value == "separate" ? 2 : 0;
  } else if (key == "snd_step") {
    AppendSoundNames(type.snd_step, value);
  } else if (key == "snd_jump_up") {
    AppendSoundNames(type.snd_jump_up, value);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void LoadActorTypes() {
  if (!OpenDefinitionFile(kActorTypesFile)) return;
  const LineRule lines{Whitespace::kTabs, true};
  const BlockRule block{lines, EndTest::kEndLine, "end_actor_type"};
  // The slot gun_point fills: that of the latest gun_name line of the file, in any block; -1
  // after a gun_name line with a slot outside 0..2, so its gun_point is dropped with it.
  int64_t gun_slot = 0;
  bool outside = false;  // within a run of lines outside any block
  while (NextDefinitionLine(lines)) {
    // A garbled block start leaves its lines outside any block: said once for the run, at its
    // first line, so that a type that is missing later has its reason in the log.
    if (data_file.line_key != "actor_type") {
      if (!outside)
        WriteLog("! Line outside any actor type, left out up to the next actor_type : " +
                 data_file.data_line + " !");
      outside = true;
      continue;
    }
    outside = false;
    const std::string name = data_file.line_value;
    ActorType& type = actor_types.ActorTypes.FindOrAdd(name);
    type.pick_distance = 15.0f;
    type.pick_ang_kf = 15.0f;
    ReadDefinitionBlock(block, [&] {
      const std::string& key = data_file.line_key;
      if (!ApplyKeyTable(kActorTypeKeys, type, key, data_file.line_value) &&
          !ApplyActorTypeKey(type, name, gun_slot, key, data_file.line_value))
        WriteLog("! Unknown word '" + key + "' in data of actor type '" + name + "' !");
    });
  }
  CloseDefinitionFile();
}
