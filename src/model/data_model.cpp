#include "model/data_model.h"

NumberPools number_pools;
WorldValues world_values;
HeroValues hero_values;
BattleValues battle_values;
BattleGridState battle_grid;
TownValues town_values;

int64_t TakeRunningNumber(int64_t& counter, std::initializer_list<NumberRange> held) {
  int64_t n = counter + 1;
  for (bool moved = true; moved;) {
    moved = false;
    for (const NumberRange& range : held)
      if (n >= range.first && n <= range.last) {
        n = range.last + 1;
        moved = true;
      }
  }
  counter = n;
  return n;
}

int64_t TakeWrappingNumber(int64_t& next, int64_t first, int64_t last, bool (*alive)(int64_t)) {
  auto step = [&](int64_t n) { return n + 1 > last || n + 1 <= first ? first + 1 : n + 1; };
  if (last <= first) return next = last;
  int64_t oldest = step(next);
  int64_t n = next;
  for (int64_t tries = last - first; tries > 0; --tries) {
    n = step(n);
    if (!alive || !alive(n)) return next = n;
  }
  return next = oldest;
}

int64_t TakeSpriteNumber() {
  return TakeRunningNumber(number_pools.sprite_number,
                           {{number_pools.dialog_text_sprite, number_pools.trade_total_sprite}});
}

int64_t TakeImageNumber() {
  constexpr int64_t kScreenshotImage = 1000;
  return TakeRunningNumber(number_pools.image_number, {{kScreenshotImage, kScreenshotImage}});
}

int64_t TakeBillboardGroupNumber() {
  return TakeRunningNumber(
      number_pools.billboard_group_next,
      {{number_pools.label_billboard_first, number_pools.label_billboard_last}});
}

// The running counters of the interface and the actor models start at these values.
const NumberPools kStartPools;

std::vector<NumberRange> HeldEntityNumbers() {
  const NumberPools& p = number_pools;
  return {{p.instance_material_first, p.ring_number_last},
          {kStartPools.hero_model_entity_number, p.hero_model_entity_number}};
}

std::vector<NumberRange> HeldMaterialNumbers() {
  const NumberPools& p = number_pools;
  return {{kStartPools.interface_material_number, p.interface_material_number},
          {p.instance_material_first, p.ring_number_last},
          {kStartPools.actor_material_number, p.actor_material_number}};
}

std::vector<NumberRange> HeldLightNumbers() {
  const NumberPools& p = number_pools;
  return {{p.teleport_light_number, p.teleport_light_number},
          {p.temp_light_number_first, p.temp_light_number_last},
          {kStartPools.actor_light_number, p.actor_light_number}};
}

bool IsHeldNumber(int64_t n, const std::vector<NumberRange>& held) {
  for (const NumberRange& range : held)
    if (n >= range.first && n <= range.last) return true;
  return false;
}

namespace {

int64_t TakeSkipping(int64_t& counter, const std::vector<NumberRange>& held) {
  int64_t n = counter + 1;
  while (IsHeldNumber(n, held))
    for (const NumberRange& range : held)
      if (n >= range.first && n <= range.last) n = range.last + 1;
  return counter = n;
}

}  // namespace

int64_t TakeEntityNumber() { return TakeSkipping(number_pools.entity_number, HeldEntityNumbers()); }

int64_t TakeMaterialNumber() {
  return TakeSkipping(number_pools.material_number, HeldMaterialNumbers());
}

int64_t TakeLightNumber() { return TakeSkipping(number_pools.light_number, HeldLightNumbers()); }

FixedArray<HeroWeapon> BuiltInHeroWeapons() {
  FixedArray<HeroWeapon> weapons(10);
  weapons[1] = {"Techo laser", "Laser charge", -1};
  weapons[2] = {"", "Bullet standart", 0};
  weapons[3] = {"", "Laser battery", 0};
  weapons[4] = {"", "Rocket explo", 0};
  return weapons;
}

Map<NumberKeyAction> BuiltInNumberKeyActions() {
  Map<NumberKeyAction> actions;
  actions.FindOrAdd("1") = {"set_weapon", "Techo laser", "Laser charge"};
  actions.FindOrAdd("2") = {"set_weapon", "Machinegun", "Bullet standart"};
  actions.FindOrAdd("3") = {"set_weapon", "Combat laser", "Laser battery"};
  actions.FindOrAdd("4") = {"set_weapon", "Rocket launcher", "Rocket explo"};
  actions.FindOrAdd("0") = {"repair", "", ""};
  actions.FindOrAdd("9") = {"shield", "", ""};
  actions.FindOrAdd("8") = {"battery", "", ""};
  return actions;
}

void CreateDataModel() {
  hero_values.HeroWeapons = BuiltInHeroWeapons();
  hero_values.NumberKeyActions = BuiltInNumberKeyActions();
}

void ResetDataModel() {
  number_pools = NumberPools{};
  world_values = WorldValues{};
  hero_values = HeroValues{};
  battle_values = BattleValues{};
  battle_grid = BattleGridState{};
  town_values = TownValues{};
}
