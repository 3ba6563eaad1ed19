// The fixture of the actor behaviour tests: the actor tests' engine with a sentry type that sees
// 300 units within a 90 degree cone and whose gun reaches 200, a hero type, and helpers that put
// actors and walls in place and run frames of the actor step.
#pragma once

#include <string>

#include "actors/actor_creation.h"
#include "actors/actors_per_frame.h"
#include "actors_fixture.h"
#include "model/data_model.h"
#include "model/defs/weapon_types.h"

class BehaviourTest : public ActorsTest {
 protected:
  void SetUp() override {
    ActorsTest::SetUp();
    ActorType& sentry = SentryType("sentry");
    sentry.guns[0] = {"Rifle", {0, 0, 0.5f}};
    weapon_types.GunTypes.FindOrAdd("Rifle").max_dist = 200;
    ActorType& hero = SentryType("hero");
    hero.camera = 1;
    hero.camera_shift = {0, 0.1f, 0};
    hero.guns[0] = {"Rifle", {0, 0, 0.5f}};
    CreateCamera(1, 0, 0, 100, 100);  // the main camera, the hero's
  }

  // A body of the fixture box at scale 10 (40 x 20 x 10 units), a hidden cylinder body 20 high.
  static ActorType& SentryType(const std::string& name) {
    ActorType& t = actor_types.ActorTypes.FindOrAdd(name);
    t.body_entity = "droid_body";
    t.phys_body = "cylinder";
    t.phys_body_radius = 5;
    t.phys_body_height = 20;
    t.view_distance = 30;
    t.view_angle = 90;
    t.turn_speed = 5;
    t.life_max = 100;
    t.energy_max = 10;
    return t;
  }

  // An actor of a type at world units x, z (y 10: the middle of its body on the floor), turned
  // to the yaw.
  static Actor& Place(const std::string& name, const std::string& type, const std::string& faction,
                      float x, float z, float yaw = 0.0f) {
    CreateActor(name, type, faction, x / 10.0f, 1.0f, z / 10.0f, 0.0f, yaw, 0.0f);
    return ActorOf(name);
  }
  // The hero at world units x, z.
  static Actor& PlaceHero(float x, float z) {
    return Place(kHeroActorName, "hero", "player", x, z);
  }
  // A sentry of the guards at the origin, looking along +z (yaw 180), scanning in the next frame.
  static Actor& PlaceSentry(const std::string& name = "sentry", float x = 0.0f, float z = 0.0f,
                            float yaw = 180.0f) {
    Actor& a = Place(name, "sentry", "guards", x, z, yaw);
    a.scan_countdown = 0;
    return a;
  }
  // A wall of static body across x, 60 wide and 40 high, at z; its entity.
  static int64_t Wall(float z) {
    static int64_t number = 700;
    const int64_t n = ++number;
    CreateCube(n, 1.0f);
    CreateEntity(n, MeshID(n), 0);
    ScaleEntity(n, 60.0f, 40.0f, 2.0f);
    MoveEntity2(n, 0.0f, 10.0f, z, kSpaceWorld);
    CreateEntityBody3(n, kBodyStatic, 0.0f, 0.3f, 0.7f);
    return n;
  }

  // A floor of static body under everything, its top at y 0, for the frames the physics world
  // steps: without it the actors fall.
  static void Floor() {
    constexpr int64_t kFloor = 699;
    CreateCube(kFloor, 1.0f);
    CreateEntity(kFloor, MeshID(kFloor), 0);
    ScaleEntity(kFloor, 4000.0f, 10.0f, 4000.0f);
    MoveEntity2(kFloor, 0.0f, -5.0f, 0.0f, kSpaceWorld);
    CreateEntityBody3(kFloor, kBodyStatic, 0.0f, 0.3f, 0.7f);
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) UpdateActors();
  }
  // The yaw the actor's body model faces, within 0 ... 360.
  static float Yaw(const Actor& a) {
    float yaw = EntityYaw(a.model_entity);
    return yaw < 0.0f ? yaw + 360.0f : yaw;
  }
};
