#include "defs/actor_types.h"

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"

namespace {

// Empty or "none" adds nothing; otherwise every comma field is appended.
void AppendSoundNames(List<std::string>& list, const std::string& value) {
  if (value.empty() || LowerCase(value) == "none") return;
  AppendFields(list, value);
}

void ApplyActorTypeKey(ActorType& type, const std::string& name, int64_t& gun_slot,
                       const std::string& key, const std::string& value) {
  const float world_scale = world_values.world_scale;
  if (key == "body_entity") {
    type.body_entity = value;
  } else if (key == "entity_scale") {
    type.entity_scale = ValueFloat(value);
  } else if (key == "phys_body") {
    type.phys_body = Field(value, 1);
    type.phys_body_radius = FloatField(value, 2);
    type.phys_body_height = FloatField(value, 3);
  } else if (key == "defence") {
    type.defence = ValueFloat(value);
  } else if (key == "view_distance") {
    type.view_distance = ValueFloat(value);
  } else if (key == "life_max") {
    type.life_max = ValueInteger(value);
  } else if (key == "life_regen") {
    type.life_regen = ValueFloat(value);
  } else if (key == "energy_max") {
    type.energy_max = ValueInteger(value);
  } else if (key == "energy_regen") {
    type.energy_regen = ValueFloat(value);
  } else if (key == "camera") {
    type.camera = ValueByte(value);
  } else if (key == "en_shield_type") {
    type.en_shield_type = value;
  } else if (key == "camera_shift") {
    FloatFields(value, type.camera_shift);
  } else if (key == "gun_name") {
    int64_t slot = IntegerField(value, 2);
    if (slot < 0 || slot > 2) {
      // The type has three weapon slots; another number is a data error, not a fourth slot.
      WriteLog("! Wrong gun slot '" + Field(value, 2) + "' in data of actor type '" + name + "' !");
      gun_slot = -1;
      return;
    }
    gun_slot = slot;
    type.guns[static_cast<size_t>(slot)].gun_name = Field(value, 1);
  } else if (key == "gun_point") {
    if (gun_slot < 0) return;
    FloatFields(value, type.guns[static_cast<size_t>(gun_slot)].gun_point);
  } else if (key == "particle_move") {
    type.particle_move.Append() = "move," + value;
  } else if (key == "view_angle") {
    type.view_angle = ValueInteger(value);
  } else if (key == "turn_speed") {
    type.turn_speed = ValueFloat(value);
  } else if (key == "hear_dist") {
    type.hear_dist = ValueFloat(value);
  } else if (key == "destroy_type") {
    type.destroy_type = value;
  } else if (key == "speed_rate") {
    type.speed_rate = ValueFloat(value);
  } else if (key == "speed_delta_rate") {
    type.speed_delta_rate = ValueFloat(value);
  } else if (key == "collide_dmg_race") {
    type.collide_dmg_race = ValueFloat(value);
  } else if (key == "rot_speed_rate") {
    type.rot_speed_rate = ValueFloat(value);
  } else if (key == "block_cam_axe_x_rot") {
    type.block_cam_axe_x_rot = ValueByte(value);
  } else if (key == "entity_loc_stagger") {
    type.entity_loc_stagger = ValueByte(value);
  } else if (key == "smart_terrain") {
    type.smart_terrain = ValueByte(value);
  } else if (key == "entity_to_body_shift_y") {
    type.entity_to_body_shift_y = ValueFloat(value) * world_scale;
  } else if (key == "camera_mode") {
    type.camera_mode = value == "free_look" ? 1 : value == "separate" ? 2 : 0;
  } else if (key == "speed_sprint_limit") {
    type.speed_sprint_limit = ValueFloat(value);
  } else if (key == "jump_time") {
    type.jump_time = ValueInteger(value);
  } else if (key == "jump_speed") {
    type.jump_speed = ValueFloat(value);
  } else if (key == "fall_speed") {
    type.fall_speed = ValueFloat(value);
  } else if (key == "carry_object_shift") {
    FloatFields(value, type.carry_object_shift);
  } else if (key == "pick_distance") {
    type.pick_distance = FloatField(value, 1);
  } else if (key == "pick_ang_kf") {
    type.pick_ang_kf = FloatField(value, 1);
  } else if (key == "snd_step") {
    AppendSoundNames(type.snd_step, value);
  } else if (key == "snd_jump_up") {
    AppendSoundNames(type.snd_jump_up, value);
  } else if (key == "legs_entity") {
    type.legs_entity = value;
  } else if (key == "actor_cam_max_angle_x") {
    type.actor_cam_max_angle_x = ValueInteger(value);
  } else if (key == "legs_entity_to_body_shift_y") {
    type.legs_entity_to_body_shift_y = ValueFloat(value) * world_scale;
  } else if (key == "gren_throw_imp_kf") {
    type.gren_throw_imp_kf = ValueFloat(value);
  } else if (key == "particle_move_velocity") {
    FloatFields(value, type.particle_move_velocity);
  } else if (key == "move_sound_forward") {
    type.move_sound_forward = value;
  } else if (key == "move_sound_rotate") {
    type.move_sound_rotate = value;
  }
}

}  // namespace

void LoadActorTypes() {
  if (!OpenDefinitionFile(kActorTypesFile)) return;
  const LineRule lines{Whitespace::kTabs, true};
  const BlockRule block{lines, EndTest::kEndLine, "end_actor_type"};
  // The slot gun_point fills: that of the latest gun_name line of the file, in any block; -1
  // after a gun_name line with a slot outside 0..2, so its gun_point is dropped with it.
  int64_t gun_slot = 0;
  while (NextDefinitionLine(lines)) {
    if (data_file.line_key != "actor_type") continue;
    const std::string name = data_file.line_value;
    ActorType& type = actor_types.ActorTypes.FindOrAdd(name);
    type.pick_distance = 15.0f;
    type.pick_ang_kf = 15.0f;
    ReadDefinitionBlock(block, [&] {
      ApplyActorTypeKey(type, name, gun_slot, data_file.line_key, data_file.line_value);
    });
  }
  CloseDefinitionFile();
}
