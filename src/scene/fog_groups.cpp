/*
 * Makes and frees fog groups. Each group is a material and a billboard group of the engine, plus a
 * FogGroup record in fog_groups.FogGroups that holds their numbers and the randomised drift and
 * fade values the frame update reads.
 */
#include "scene/fog_groups.h"

#include "core/colour.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/defs/fog_group_types.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "services/resource_cache.h"

std::string CreateFogGroup(const std::string& type_name, float x, float y, float z) {
  const FogGroupType* type = fog_group_types.FogGroupTypes.Find(type_name);
  if (!type) {
    WriteLog("! ! Fog group type not configured : " + type_name + " !");
    return "";
  }
  const int64_t material = TakeMaterialNumber();
  FetchTexture(type->texture, 0);
  CreateMaterial(material, TextureID(number_pools.texture_number));
  MaterialBlendingMode(material, 3);
  DisableMaterialLighting(material, 0);
  SetMaterialColor(material, 0, PackColour(255, 255, 255, type->start_alpha));
  SetMaterialColor(material, 3, PackColour(80, 80, 55));

  const int64_t group = TakeBillboardGroupNumber();
  CreateBillboardGroup2(group, MaterialID(material), type->width, type->height, x, y, z);

  // The material number in the key keeps groups of one type apart: type "mist" with material 42
  // gives "mist42".
  const std::string key = type_name + std::to_string(material);
  FogGroup& fog = fog_groups.FogGroups.FindOrAdd(key);
  fog.group = group;
  fog.material = material;
  fog.fog_type = type_name;
  fog.alpha = static_cast<float>(type->start_alpha);
  fog.y_move_flag = type->y_move_flag;
  // The fade speed is the type's speed shifted at random by up to a quarter either way, so 0.4
  // gives 0.3 to 0.5.
  fog.alpha_speed = type->transparent_speed + RollSignedFloat(type->transparent_speed / 4.0f);
  fog.heading = static_cast<float>(rand_upto(360));
  fog.y_drift = DrawFogYDrift(type->y_move_flag, 0.0f);
  fog.position = {x, y, z};
  fog.origin = {x, y, z};
  fog.alpha_direction = 1;
  fog.spawn_countdown = rand_upto(type->add_element_delay);
  return key;
}

float DrawFogYDrift(int8_t y_move_flag, float otherwise) {
  switch (y_move_flag) {
    case 1:
      return RollSignedFloat(5.0f) + 85.0f;
    case -1:
      return -(RollSignedFloat(5.0f) + 85.0f);
    case 0:
      return RollSignedFloat(30.0f) + 60.0f;
    default:
      return otherwise;
  }
}

void FreeFogGroups() {
  Map<FogGroup>& all = fog_groups.FogGroups;
  // Each number is checked before it is freed, so a group whose billboard group or material is
  // already gone skips that part.
  for (all.Reset(); const FogGroup* fog = all.Next();) {
    if (IsBillboardGroup(fog->group)) FreeBillboardGroup(fog->group);
    if (IsMaterial(fog->material)) FreeMaterial(fog->material);
  }
  all.Clear();
}
