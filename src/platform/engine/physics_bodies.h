// The physics world's bodies as the world (physics.cpp) and the character mover
// (character_mover.cpp) share them, with the searches of the world the mover makes.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace kengine {

// 9.81 m/s² down at the game's world scale of ten units a metre.
inline constexpr btScalar kGravityY = -98.1f;

inline btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
          static_cast<float>(q.z())};
}

struct TriangleShape;

// What the character mover keeps of a body it walks. Such a body is kinematic: the solver never
// moves it, the mover alone does, with the speed of its own below.
struct WalkerMotion {
  bool walking = false;
  btVector3 velocity{0, 0, 0};  // falling and the pushes it was given, units a second
  // The ground found under it while it stands where it was found (`found_at`, the body's centre):
  // the entity it stands on, -1 when it is in the air.
  int64_t ground = -1;
  btVector3 ground_normal{0, 1, 0};
  btVector3 found_at{0, 0, 0};
  bool found = false;
  // Where the last step left it: the solver gives the loose bodies it walks into the speed it
  // came at since.
  btVector3 stepped_from{0, 0, 0};
  uint64_t checked = 0;  // the static moves (StaticMoves) it was last found clear of
};

struct Body {
  int64_t entity = 0;
  std::shared_ptr<TriangleShape> mesh;  // the shared triangles of a static mesh body
  std::shared_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
  Vec3 centre;  // the body's centre in the entity's scaled frame
  bool in_world = false;
  bool held = false;     // a static body waiting to go into the world with the others of a load
  bool outside = false;  // kept out of the world: it lay beyond the world's reach
  int pairs = 0;         // the broadphase's pairs it is in
  bool moving = false;
  bool character = false;             // an actor's upright body (body type 4)
  float mass = 0;                     // as made, whatever the solver is told of a walker
  btDbvtNode* static_leaf = nullptr;  // a static body's leaf in the world's tree of them
  int64_t group = 0;   // bodies of one group above 0 pass through one another and characters
  uint64_t moved = 0;  // a static body: the count of static moves when it last moved or came
  WalkerMotion walk;
};

Body* FindPhysicsBody(int64_t e);
inline const Body* BodyOf(const btCollisionObject* object) {
  return static_cast<const Body*>(object->getUserPointer());
}

// Static bodies moved or put into the world so far.
uint64_t StaticMoves();
// Waits for the meshes' trees built aside and puts the static bodies held back into the world.
void FinishPhysicsShapes();
btCollisionWorld& PhysicsCollisionWorld();
// The convex sweep of the world (btCollisionWorld::convexSweepTest) over the static bodies alone.
void SweepStaticBodies(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                       btCollisionWorld::ConvexResultCallback& hit);
// The static bodies whose boxes meet the box, in the tree's order.
void StaticBodiesIn(const btVector3& low, const btVector3& high,
                    std::vector<btCollisionObject*>& out);
// The moving bodies in the world whose broadphase boxes meet the box, by entity number.
void MovingBodiesIn(const btVector3& low, const btVector3& high, std::vector<Body*>& out);
// A body the mover stopped at or stands on touches it, though no contact of the step says so:
// it goes into the next report, once a pair.
void NoteTouch(int64_t mover, int64_t other, Vec3 point);
// Hands the body's motion to the mover: it becomes kinematic, keeping its speed as its own.
void StartWalking(Body& b);
// The body moved by the mover: the broadphase and the entity follow.
void WalkerMoved(Body& b, const btTransform& at);

// --- the character mover (character_mover.cpp) ---

// A walking body's own motion over a step, before the solver's: it falls, slides down what is too
// steep to stand on, lands dead, and the speed pushes gave it runs out on the ground.
void MoveWalker(Body& b, btScalar seconds);
// Whether the body stands where the mover last found its ground (the placement that follows a
// walk may round its result a little).
inline bool GroundKnown(const Body& b, const btVector3& at) {
  constexpr btScalar kSamePlace = 1e-3f;
  return b.walk.found && (b.walk.found_at - at).length2() < kSamePlace * kSamePlace;
}

}  // namespace kengine
