#include "defs/weapon_types.h"

#include <cmath>
#include <limits>

#include "defs/definition_reader.h"
#include "model/data_model.h"
#include "platform/screen.h"
#include "services/resource_cache.h"

namespace {

const LineRule kLines{Whitespace::kTabs, true};

// Every ";"-entry, empty or "none" included.
void AppendEntries(List<std::string>& list, const std::string& value) {
  AppendFields(list, value, ";");
}

// The range is kept in 32 bits: NaN gives 0 and anything beyond saturates before the conversion.
int64_t NearestInt32(float value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  double clamped = std::fmin(std::fmax(static_cast<double>(value), kMin), kMax);
  return RoundHalfEven(clamped);
}

void ApplyAmmoKey(AmmoType& ammo, const std::string& key, const std::string& value) {
  if (key == "type") {
    ammo.type = value;
  } else if (key == "add_damage") {
    ammo.add_damage = ValueFloat(value);
  } else if (key == "bullet_form") {
    ammo.bullet_form = value;
  } else if (key == "bullet_size") {
    ammo.bullet_size = ValueFloat(value);
  } else if (key == "bullet_hide") {
    ammo.bullet_hide = ValueByte(value);
  } else if (key == "bullet_dif_color") {
    ammo.bullet_dif_color = ValueColour(value);
  } else if (key == "add_speed") {
    ammo.add_speed = ValueFloat(value) * world_values.world_scale;
  } else if (key == "shell") {
    ammo.shell = value;
  } else if (key == "bullet_emis_color") {
    ammo.bullet_emis_color = ValueColour(value);
  } else if (key == "bullet_emitter") {
    AppendNameValues(ammo.bullet_emitter, value);
  } else if (key == "shot_emitter") {
    AppendEntries(ammo.shot_emitter, value);
  } else if (key == "hit_emitter") {
    AppendEntries(ammo.hit_emitter, value);
  } else if (key == "shot_sound") {
    ammo.shot_sound = value;
  } else if (key == "hit_sound") {
    ammo.hit_sound = value;
  } else if (key == "hit_damage_radius") {
    ammo.hit_damage_radius.damage = FloatField(value, 1);
    ammo.hit_damage_radius.radius = FloatField(value, 2);
  } else if (key == "shot_flash_texture") {
    ammo.shot_flash_texture = value;
  } else if (key == "shot_flash_size") {
    ammo.shot_flash_size = ValueFloat(value);
  } else if (key == "shot_flash_showtime") {
    ammo.shot_flash_showtime = ValueInteger(value);
  } else if (key == "hit_impulse") {
    ammo.hit_impulse = ValueFloat(value);
  } else if (key == "ribbon") {
    ammo.ribbon = value;
  } else if (key == "fake_exp_emitter") {
    ammo.fake_exp_emitter = value;
  } else if (key == "box_size") {
    ammo.box_size = ValueInteger(value);
  }
}

void ApplyShellKey(ShellType& shell, const std::string& key, const std::string& value) {
  if (key == "object_type") {
    shell.object_type = value;
  } else if (key == "angle_xz") {
    shell.angle_xz = ValueNearest(value);
  } else if (key == "angle_y") {
    shell.angle_y = ValueNearest(value);
  } else if (key == "imp_shift") {
    shell.imp_shift = ValueFloat(value);
  } else if (key == "speed") {
    shell.speed = ValueFloat(value);
  } else if (key == "gravi_factor") {
    shell.gravi_factor = ValueFloat(value);
  } else if (key == "lifetime") {
    shell.lifetime = ValueInteger(value);
  } else if (key == "velos_limit") {
    shell.velos_limit = ValueFloat(value);
  }
}

void ApplyGunKey(GunType& gun, const std::string& key, const std::string& value) {
  if (key == "damage") {
    gun.damage = ValueFloat(value);
  } else if (key == "max_dist") {
    gun.max_dist = NearestInt32(ValueFloat(value) * world_values.world_scale);
  } else if (key == "speed") {
    gun.speed = ValueFloat(value) * world_values.world_scale;
  } else if (key == "crit_chance") {
    gun.crit_chance = ValueNearest(value);
  } else if (key == "delay") {
    gun.delay = ValueInteger(value);
  } else if (key == "temp_rise") {
    gun.temp_rise = ValueFloat(value);
  } else if (key == "accuracy") {
    gun.accuracy = ValueInteger(value);
  } else if (key == "interf_ico") {
    // The HUD icon keeps its alpha channel.
    gun.interf_ico = FetchSprite(value, kSpriteKeepAlpha);
  } else if (key == "shell_point") {
    FloatFields(value, gun.shell_point);
  }
}

void ApplyShieldKey(ShieldType& shield, const std::string& key, const std::string& value) {
  if (key == "damage_type") {
    AppendFields(shield.damage_type, value);
  } else if (key == "defence") {
    shield.defence = ValueFloat(value);
  } else if (key == "work_time") {
    shield.work_time = ValueInteger(value);
  } else if (key == "entity_type") {
    shield.entity_type = value;
  }
}

void ApplyGrenadeKey(GrenadeType& grenade, const std::string& key, const std::string& value) {
  if (key == "object_type") {
    grenade.object_type = value;
  } else if (key == "throw_delay") {
    grenade.throw_delay = ValueInteger(value);
  } else if (key == "throw_impulse") {
    grenade.throw_impulse = ValueFloat(value);
  } else if (key == "fly_particle") {
    grenade.fly_particle = value;
  } else if (key == "shot_sound") {
    grenade.shot_sound = value;
  } else if (key == "box_size") {
    grenade.box_size = ValueInteger(value);
  }
}

// Reads one block into the record, handing each line to apply(record, key, value).
template <class Record, class Apply>
void ReadWeaponBlock(Record& record, std::string_view end_word, Apply apply) {
  const BlockRule block{kLines, EndTest::kEndLine, end_word};
  ReadDefinitionBlock(block, [&] { apply(record, data_file.line_key, data_file.line_value); });
}

}  // namespace

void LoadWeaponTypes() {
  if (!OpenDefinitionFile(kWeaponTypesFile)) return;
  while (NextDefinitionLine(kLines)) {
    const std::string& key = data_file.line_key;
    const std::string value = data_file.line_value;
    if (key == "ammo") {
      ReadWeaponBlock(weapon_types.AmmoTypes.FindOrAdd(value), "end_ammo", ApplyAmmoKey);
    } else if (key == "shell") {
      ReadWeaponBlock(weapon_types.ShellTypes.FindOrAdd(value), "end_shell", ApplyShellKey);
    } else if (key == "gun") {
      ReadWeaponBlock(weapon_types.GunTypes.FindOrAdd(Field(value, 1)), "end_gun", ApplyGunKey);
    } else if (key == "shield") {
      ReadWeaponBlock(weapon_types.ShieldTypes.FindOrAdd(Field(value, 1)), "end_shield",
                      ApplyShieldKey);
    } else if (key == "grenade") {
      ReadWeaponBlock(weapon_types.GrenadeTypes.FindOrAdd(value), "end_grenade", ApplyGrenadeKey);
    }
  }
  CloseDefinitionFile();
}
