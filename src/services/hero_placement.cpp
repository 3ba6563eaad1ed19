#include "services/hero_placement.h"

#include <string>

#include "actors/actors.h"
#include "game/game_start.h"

HeroPlacement GetHeroPlacement() {
  Map<Actor>& all = actors.Actors;
  const bool walking = all.Current() != nullptr;
  const std::string noted = all.CurrentKey();
  const Actor& hero = all.Read(game_start.hero_actor_name);
  HeroPlacement placement{hero.x, hero.y, hero.z, hero.rot_y};
  if (walking)
    all.Find(noted);
  else
    all.Reset();
  return placement;
}
