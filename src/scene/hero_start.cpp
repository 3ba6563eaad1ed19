/*
 * Keeps the hero's start point and teleport target in hero_start, plus two frame counters. Each
 * Place call sets its counter to kHeroPlaceFrames and each Take call uses one, so after a Place
 * the matching Take returns true three times and then false.
 */
#include "scene/hero_start.h"

#include "core/vec3.h"

namespace {

// Frames the hero is held: the physics settles the body within them.
constexpr int64_t kHeroPlaceFrames = 3;

bool TakeFrame(int64_t& frames) {
  if (frames < 1) return false;
  --frames;
  return true;
}

}  // namespace

void SetHeroStart(float x, float y, float z) {
  HeroStartState& s = hero_start;
  s.hero_start_x = x;
  s.hero_start_y = y;
  s.hero_start_z = z;
}

void SetTeleportTarget(const Vec3& point) {
  HeroStartState& s = hero_start;
  s.teleport_target_x = point[0];
  s.teleport_target_y = point[1];
  s.teleport_target_z = point[2];
}

void PlaceHeroAtStart() { hero_start.hero_place_frames = kHeroPlaceFrames; }

void PlaceHeroAtTeleportTarget() { hero_start.hero_turn_frames = kHeroPlaceFrames; }

bool TakeHeroStartFrame() { return TakeFrame(hero_start.hero_place_frames); }

bool TakeTeleportTargetFrame() { return TakeFrame(hero_start.hero_turn_frames); }
