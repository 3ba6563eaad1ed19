/*
 * Reads and buys the hero's enhancement levels, stored per property name together with the value
 * of the level last bought.
 */
#include "actors/enhancements.h"

#include "model/actors.h"

float EnhancementBonus(const char* property) {
  return enhancements.EnhancementLevels.Read(property).value;
}

int64_t BoughtEnhancementLevel(const EnhancementProperty& property) {
  return enhancements.EnhancementLevels.Read(property.name).level;
}

bool BuyEnhancementLevel(const EnhancementProperty& property) {
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero) return false;
  const int64_t bought = BoughtEnhancementLevel(property);
  // Levels are indexed from 1: with 2 bought, the next level costs levels[3]'s price.
  if (bought >= property.level_count || bought >= kEnhancementLevelMax) return false;
  const EnhancementPropertyLevel& level = property.levels[static_cast<size_t>(bought + 1)];
  if (hero->artefacts < level.price) return false;
  hero->artefacts -= level.price;
  // The stored value is replaced by the new level's value, not added to.
  enhancements.EnhancementLevels.FindOrAdd(property.name) = {bought + 1, level.value};
  return true;
}
