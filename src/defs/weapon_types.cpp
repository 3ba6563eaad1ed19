/*
 * Reads the weapon definitions: ammo, shells, guns, shields and grenades, each in a block ending
 * at its own end line. Every block goes through ReadWeaponBlock with one tabs-only line rule.
 * Ammo, guns and shields add a function for the keys no row covers. Gun and shield records are
 * named by field 1 of the opening value, the others by the whole value. Reading a gun uses
 * world_values.world_scale and the sprite cache, so both must be ready before LoadWeaponTypes
 * runs.
 */
#include "defs/weapon_types.h"

#include <cmath>
#include <limits>

#include "defs/definition_reader.h"
#include "model/data_model.h"
#include "platform/screen.h"
#include "services/resource_cache.h"

namespace {

// The same rule reads the outer lines and the lines inside every block.
const LineRule kLines{Whitespace::kTabs, true};

// Every ";"-entry, empty or "none" included.
void AppendEntries(List<std::string>& list, const std::string& value) {
  // Unlike the turret lists, nothing is filtered out, so positions in the list follow the file.
  AppendFields(list, value, ";");
}

// The range is kept in 32 bits: NaN gives 0 and anything beyond saturates before the conversion.
int64_t NearestInt32(float value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // Clamping in double keeps out-of-range values defined. For example, 5e9 becomes 2147483647, and
  // -1e10 becomes the int32 minimum, before rounding.
  double clamped = std::fmin(std::fmax(static_cast<double>(value), kMin), kMax);
  return RoundHalfEven(clamped);
}

using enum KeyKind;

constexpr KeyRow<AmmoType> kAmmoKeys[] = {
    {"type", &AmmoType::type, kText},
    {"add_damage", &AmmoType::add_damage, kFloat},
    {"bullet_form", &AmmoType::bullet_form, kText},
    {"bullet_size", &AmmoType::bullet_size, kFloat},
    {"bullet_hide", &AmmoType::bullet_hide, kByte},
    {"bullet_dif_color", &AmmoType::bullet_dif_color, kColour},
    {"add_speed", &AmmoType::add_speed, kScaledFloat},
    {"shell", &AmmoType::shell, kText},
    {"bullet_emis_color", &AmmoType::bullet_emis_color, kColour},
    {"shot_sound", &AmmoType::shot_sound, kText},
    {"hit_sound", &AmmoType::hit_sound, kText},
    {"shot_flash_texture", &AmmoType::shot_flash_texture, kText},
    {"shot_flash_size", &AmmoType::shot_flash_size, kFloat},
    {"shot_flash_showtime", &AmmoType::shot_flash_showtime, kInteger},
    {"hit_impulse", &AmmoType::hit_impulse, kFloat},
    {"ribbon", &AmmoType::ribbon, kText},
    {"fake_exp_emitter", &AmmoType::fake_exp_emitter, kText},
    {"box_size", &AmmoType::box_size, kInteger},
};

// The ammo keys no row holds.
void ApplyAmmoKey(AmmoType& ammo, const std::string& key, const std::string& value) {
  if (key == "bullet_emitter") {
    // Each name/value pair is appended, and repeated lines add to the list.
    for (const NameValue& v : NameValues(value)) ammo.bullet_emitter.Append() = v;
  } else if (key == "shot_emitter") {
    AppendEntries(ammo.shot_emitter, value);
  } else if (key == "hit_emitter") {
    AppendEntries(ammo.hit_emitter, value);
  } else if (key == "hit_damage_radius") {
    // Damage is field 1 and radius is field 2 of one value.
    ammo.hit_damage_radius.damage = FloatField(value, 1);
    ammo.hit_damage_radius.radius = FloatField(value, 2);
  }
}

constexpr KeyRow<ShellType> kShellKeys[] = {
    {"object_type", &ShellType::object_type, kText},
    {"angle_xz", &ShellType::angle_xz, kNearest},
    {"angle_y", &ShellType::angle_y, kNearest},
    {"imp_shift", &ShellType::imp_shift, kFloat},
    {"speed", &ShellType::speed, kFloat},
    {"gravi_factor", &ShellType::gravi_factor, kFloat},
    {"lifetime", &ShellType::lifetime, kInteger},
    {"velos_limit", &ShellType::velos_limit, kFloat},
};

constexpr KeyRow<GunType> kGunKeys[] = {
    {"damage", &GunType::damage, kFloat},
    {"speed", &GunType::speed, kScaledFloat},
    {"crit_chance", &GunType::crit_chance, kNearest},
    {"delay", &GunType::delay, kInteger},
    {"temp_rise", &GunType::temp_rise, kFloat},
    {"accuracy", &GunType::accuracy, kInteger},
    {"shell_point", &GunType::shell_point, kFloats},
};

// The gun keys no row holds.
void ApplyGunKey(GunType& gun, const std::string& key, const std::string& value) {
  if (key == "max_dist") {
    // The distance is scaled by the world scale before rounding. For example, 100 with world_scale
    // 0.5 gives NearestInt32(50), which is 50.
    gun.max_dist = NearestInt32(ValueFloat(value) * world_values.world_scale);
  } else if (key == "interf_ico") {
    // The HUD icon keeps its alpha channel.
    gun.interf_ico = FetchSprite(value, kSpriteKeepAlpha);
  }
}

constexpr KeyRow<ShieldType> kShieldKeys[] = {
    {"defence", &ShieldType::defence, kFloat},
    {"work_time", &ShieldType::work_time, kInteger},
    {"entity_type", &ShieldType::entity_type, kText},
};

// The shield keys no row holds.
void ApplyShieldKey(ShieldType& shield, const std::string& key, const std::string& value) {
  // Each damage_type line appends its fields, so several lines accumulate.
  if (key == "damage_type") AppendFields(shield.damage_type, value);
}

constexpr KeyRow<GrenadeType> kGrenadeKeys[] = {
    {"object_type", &GrenadeType::object_type, kText},
    {"throw_delay", &GrenadeType::throw_delay, kInteger},
    {"throw_impulse", &GrenadeType::throw_impulse, kFloat},
    {"fly_particle", &GrenadeType::fly_particle, kText},
    {"shot_sound", &GrenadeType::shot_sound, kText},
    {"box_size", &GrenadeType::box_size, kInteger},
};

// Reads one block into the record; other_key, when given, takes the keys no row holds.
template <class Record, size_t N, class... OtherKey>
void ReadWeaponBlock(Record& record, std::string_view end_word, const KeyRow<Record> (&keys)[N],
                     OtherKey... other_key) {
  ReadKeyedBlock(BlockRule{kLines, EndTest::kEndLine, end_word}, keys, record, other_key...);
}

}  // namespace

void LoadWeaponTypes() {
  if (!OpenDefinitionFile(kWeaponTypesFile)) return;
  while (NextDefinitionLine(kLines)) {
    const std::string& key = data_file.line_key;
    const std::string value = data_file.line_value;
    if (key == "ammo") {
      ReadWeaponBlock(weapon_types.AmmoTypes.FindOrAdd(value), "end_ammo", kAmmoKeys, ApplyAmmoKey);
    } else if (key == "shell") {
      ReadWeaponBlock(weapon_types.ShellTypes.FindOrAdd(value), "end_shell", kShellKeys);
    } else if (key == "gun") {
      // Only field 1 names the gun. The rest of the opening value is not read here.
      ReadWeaponBlock(weapon_types.GunTypes.FindOrAdd(Field(value, 1)), "end_gun", kGunKeys,
                      ApplyGunKey);
    } else if (key == "shield") {
      ReadWeaponBlock(weapon_types.ShieldTypes.FindOrAdd(Field(value, 1)), "end_shield",
                      kShieldKeys, ApplyShieldKey);
    } else if (key == "grenade") {
      ReadWeaponBlock(weapon_types.GrenadeTypes.FindOrAdd(value), "end_grenade", kGrenadeKeys);
    }
  }
  CloseDefinitionFile();
}
