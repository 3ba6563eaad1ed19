/*
 * Reads the hero's placement by name, then puts the actors map's cursor back on the key that was
 * current, or resets it when none was.
 */
#include "services/hero_placement.h"

#include <string>

#include "model/actors.h"

HeroPlacement GetHeroPlacement() {
  Map<Actor>& all = actors.Actors;
  const bool walking = all.Current() != nullptr;
  const std::string noted = all.CurrentKey();
  const Actor& hero = all.Read(actors.hero_actor_name);
  HeroPlacement placement{hero.x, hero.y, hero.z, hero.rot_y};
  if (walking)
    all.Find(noted);
  else
    all.Reset();
  return placement;
}
