// The hero of a started location as the tests move him: put somewhere, looking at an entity, and
// Space let go on the target, each as the player's control would have done it.
#pragma once

#include <gtest/gtest.h>

#include "game/frame_loop.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/pick_rays.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scan_codes.h"

// The hero stands at x, y, z in file units.
inline void PlaceHero(float x, float y, float z) {
  Actor& hero = *actors.Actors.Find(actors.hero_actor_name);
  hero.x = x * 10;
  hero.y = y * 10;
  hero.z = z * 10;
  MoveEntity2(hero.phys_entity, hero.x, hero.y, hero.z, kSpaceWorld);
}

// The hero looks at the entity: it is what the pick rays hit from now on.
inline void LookAtEntity(int64_t entity) {
  pick_rays.pick_ray_countdown = 1000000;
  pick_rays.pick_entity = entity;
}

// Space pressed and let go on the target the trigger pass published: the activation step carries
// out its command in the frame of the release.
inline void ReleaseSpace() {
  ASSERT_NE(active_objects.target_object_entity, 0);
  input_key_event(kSpace, true);
  RunFramePass();
  input_key_event(kSpace, false);
  RunFramePass();
}
