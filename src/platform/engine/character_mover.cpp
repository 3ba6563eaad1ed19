// The character mover: how the hero and the actors walk, and how a hovering body slides.
//
// A walking body is kinematic: the solver never moves it, this file alone does, by sweeping its
// shape through the world. What stops it: static bodies, other characters and loose bodies ten
// times its mass or more; lighter loose bodies it walks into are pushed aside by the solver. A
// walk is the step-slide players know: out of whatever the body reaches into, along the ground
// sliding along walls at the speed asked for, up what a step climbs (only from the ground), and
// down onto the ground again within a step and a half, so that stairs are kept to going down.
// Ground is a face that rises at least as steeply as 50 degrees from the vertical; anything
// steeper is a wall. Between walks the body has a speed of its own, which the step integrates:
// it falls, slides down faces too steep to stand on, lands dead, and a push runs out on the ground
// by its friction. The mover knows what each walker stands on.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/internal.h"
#include "platform/engine/physics_bodies.h"

using namespace kengine;

namespace {

constexpr btScalar kWalkableNormalY = 0.6428f;  // cos 50 degrees
// A walker steps up by a quarter of its height (0.45 file units for a 1.8-unit walker: a kerb or
// a stair, not a table) and keeps to the ground going down by half as much again.
constexpr btScalar kStepShare = 0.25f;
constexpr btScalar kStepDownShare = 0.375f;
// A move stops this short of what it meets.
constexpr btScalar kSkin = 0.01f;
// How far below its feet a body still stands on the ground.
constexpr btScalar kGroundProbe = 0.25f;
// Faces one move slides along before it gives up; passes out of what a body reaches into.
constexpr int kSlides = 8;
constexpr int kHoverSlides = 4;
constexpr int kRecoverPasses = 4;
// How far beside and above a touch under a body the face it stands on is looked for.
constexpr btScalar kEdgeLook = 0.1f;
// Loose bodies this many times the mover's mass or more stop it.
constexpr btScalar kHeavyShare = 10;

bool Walkable(const btVector3& normal) { return normal.y() >= kWalkableNormalY; }

// Whether `other` stops `self` moving into it.
bool Stops(const Body& self, const Body& other) {
  if (&other == &self) return false;
  if (!other.moving) return true;
  if (other.character) return true;
  return other.group == 0 && other.mass >= self.mass * kHeavyShare;
}

// The sweep of a mover's shape: it stops at the first face met head-on of what stops the mover,
// not at a face it moves away from or along. A body going up or down a skin away from a wall may
// find the wall at the start of the sweep with a normal a little off (the search's own
// tolerance): a wall met at once, almost along such a motion, is taken as along it.
class StopAt : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  StopAt(const Body& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to),
        self_(self),
        length_((to - from).length()),
        direction_((to - from) / length_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body* other = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return other && Stops(self_, *other) && ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normal_in_world) override {
    const btVector3 normal =
        normal_in_world
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    const btScalar along = normal.dot(direction_) / normal.length();
    if (along >= 0) return 1;
    if (along > -kGrazing && std::fabs(direction_.y()) > 1 - kGrazing &&
        result.m_hitFraction * length_ < 2 * kSkin)
      return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
  }

 private:
  static constexpr btScalar kGrazing = 0.05f;
  const Body& self_;
  btScalar length_;
  btVector3 direction_;
};

// The deepest touch of a pass of a shape reaching into bodies, and the way out of it.
class PushOut : public btCollisionWorld::ContactResultCallback {
 public:
  explicit PushOut(const btCollisionObject* probe) : probe_(probe) {}
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar depth = -point.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from the second object to the first.
    push = (a->getCollisionObject() == probe_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB) *
           depth;
    return 0;
  }
  btScalar deepest = 0;
  btVector3 push{0, 0, 0};

 private:
  const btCollisionObject* probe_;
};

// Every point where a shape touches bodies: the normal out of the body, toward the shape.
class Touches : public btCollisionWorld::ContactResultCallback {
 public:
  struct Point {
    const btCollisionObject* object;
    btVector3 at, normal;
  };
  explicit Touches(const btCollisionObject* probe) : probe_(probe) {}
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const bool first = a->getCollisionObject() == probe_;
    const btCollisionObject* other = first ? b->getCollisionObject() : a->getCollisionObject();
    if (!BodyOf(other)) return 0;
    // The normal points from the second object to the first.
    const btVector3 normal = first ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    points.push_back(
        {other, first ? point.getPositionWorldOnB() : point.getPositionWorldOnA(), normal});
    return 0;
  }
  std::vector<Point> points;

 private:
  const btCollisionObject* probe_;
};

// The motion along a face, leaning a little away from it: a sweep exactly along a face it starts a
// skin away from would find the face again at once.
btVector3 AlongFace(const btVector3& motion, const btVector3& normal) {
  constexpr btScalar kLean = 0.002f;
  return motion - normal * motion.dot(normal) + normal * (motion.length() * kLean);
}

btScalar Across(const btVector3& v) { return std::hypot(v.x(), v.z()); }

struct Ground {
  int64_t entity = -1;  // -1: in the air
  btVector3 normal{0, 1, 0};
  bool OnIt() const { return entity >= 0; }
};

// A character's body as characters meet it: an upright cylinder, its radius and half height (a
// sphere is the cylinder round it). Among characters the sweep is worked out so: crowds meet
// often, and the general search of two convex shapes costs most where they touch.
struct Upright {
  btScalar radius = 0, half = 0;
};
Upright UprightOf(const btCollisionShape& shape) {
  if (shape.getShapeType() == CYLINDER_SHAPE_PROXYTYPE) {
    const btVector3 h = static_cast<const btCylinderShape&>(shape).getHalfExtentsWithMargin();
    return {h.x(), h.y()};
  }
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
    return {r, r};
  }
  btVector3 low, high;
  shape.getAabb(btTransform::getIdentity(), low, high);
  const btVector3 h = (high - low) * 0.5f;
  return {std::max(h.x(), h.z()), h.y()};
}

// One body's moves through the world.
class Mover {
 public:
  explicit Mover(Body& body)
      : body_(body),
        shape_(*static_cast<const btConvexShape*>(body.shape.get())),
        upright_(UprightOf(*body.shape)) {
    btVector3 low, high;
    shape_.getAabb(btTransform::getIdentity(), low, high);
    const btScalar height = high.y() - low.y();
    step_up_ = height * kStepShare;
    step_down_ = height * kStepDownShare;
  }

  btScalar step_up() const { return step_up_; }
  btScalar step_down() const { return step_down_; }

  // The moving bodies that may stop it within `reach` of where it stands, found once a move.
  void Gather(const btTransform& at, btScalar reach) {
    btVector3 low, high;
    shape_.getAabb(at, low, high);
    const btVector3 r(reach, reach, reach);
    MovingBodiesIn(low - r, high + r, near_);
    std::erase_if(near_, [this](const Body* other) { return !Stops(body_, *other); });
  }

  struct Hit {
    bool hit = false;
    btVector3 normal{0, 0, 0};
    btScalar travelled = 0;
  };

  // Moves `at` along the motion up to a skin short of the first face that stops it; `met`, when
  // given, is what stopped it. `note`: a face that is no ground goes into the collision report.
  Hit Move(btTransform& at, const btVector3& motion, bool note, Ground* met = nullptr) const {
    Hit out;
    const btScalar length = motion.length();
    if (length <= btScalar(1e-6)) return out;
    btTransform to = at;
    to.setOrigin(at.getOrigin() + motion);
    StopAt hit(body_, at.getOrigin(), to.getOrigin());
    SweepStaticBodies(shape_, at, to, hit);
    for (Body* other : near_) {
      if (hit.m_closestHitFraction == 0) break;
      btCollisionObject* object = other->body.get();
      if (other->character)
        MeetUpright(at.getOrigin(), motion, *other, hit);
      else
        btCollisionWorld::objectQuerySingle(&shape_, at, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), hit, 0);
    }
    if (!hit.hasHit()) {
      at = to;
      out.travelled = length;
      return out;
    }
    out.hit = true;
    out.normal = hit.m_hitNormalWorld.normalized();
    // Back along the motion far enough to stay a skin off the face, however aslant it was met.
    const btScalar facing = std::max<btScalar>(-out.normal.dot(motion) / length, 0.1f);
    out.travelled = std::max<btScalar>(0, hit.m_closestHitFraction * length - kSkin / facing);
    at.setOrigin(at.getOrigin() + motion / length * out.travelled);
    if (const Body* other = BodyOf(hit.m_hitCollisionObject)) {
      if (met) *met = {other->entity, out.normal};
      if (note && !Walkable(out.normal))
        NoteTouch(body_.entity, other->entity, FromBt(hit.m_hitPointWorld));
    }
    return out;
  }

  // The sweep of its upright body from `from` along the motion against another character's, as
  // the sweep of the shapes would report it to `hit` when it is nearer than what it found.
  void MeetUpright(const btVector3& from, const btVector3& motion, const Body& other,
                   btCollisionWorld::ClosestConvexResultCallback& hit) const {
    const btVector3 there = other.body->getWorldTransform().getOrigin();
    const Upright b = UprightOf(*other.shape);
    const btScalar reach = upright_.radius + b.radius, tall = upright_.half + b.half;
    const btVector3 m(from.x() - there.x(), 0, from.z() - there.z());
    const btVector3 d(motion.x(), 0, motion.z());
    const btScalar height = from.y() - there.y();
    btScalar t = -1;
    btVector3 normal;
    if (std::fabs(height) < tall) {
      // Side by side: the circles seen from above close in.
      const btScalar a = d.length2(), half_b = m.dot(d), c = m.length2() - reach * reach;
      if (a <= 0 || half_b >= 0) return;  // not closing in
      if (c <= 0) {
        t = 0;
      } else {
        const btScalar disc = half_b * half_b - a * c;
        if (disc < 0) return;
        t = (-half_b - std::sqrt(disc)) / a;
      }
      normal = m + d * t;
      if (normal.length2() < btScalar(1e-12)) normal = -d;
      normal.normalize();
    } else if (m.length2() < reach * reach) {
      // One over the other: the gap between them closes.
      const btScalar gap = std::fabs(height) - tall;
      const btScalar closing = height > 0 ? -motion.y() : motion.y();
      if (closing <= 0) return;
      t = gap / closing;
      normal = btVector3(0, height > 0 ? 1 : -1, 0);
    } else {
      return;
    }
    if (t < 0 || t > 1 || t >= hit.m_closestHitFraction) return;
    if (normal.dot(motion) >= 0) return;
    hit.m_closestHitFraction = t;
    hit.m_hitNormalWorld = normal;
    hit.m_hitPointWorld = from + motion * t - normal * upright_.radius;
    hit.m_hitCollisionObject = other.body.get();
  }

  // Out of whatever the shape reaches into, deepest touch first. Standing where the mover left it,
  // only static bodies moved since can have come into it.
  void Recover(btTransform& at) {
    const bool known = GroundKnown(body_, at.getOrigin());
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
    std::vector<btCollisionObject*> statics;
    for (int pass = 0; pass < kRecoverPasses; ++pass) {
      probe.setWorldTransform(at);
      btVector3 low, high;
      shape_.getAabb(at, low, high);
      StaticBodiesIn(low, high, statics);
      PushOut out(&probe);
      for (btCollisionObject* object : statics) {
        const Body* other = BodyOf(object);
        if (known && other && other->moved <= body_.walk.checked) continue;
        PhysicsCollisionWorld().contactPairTest(&probe, object, out);
      }
      if (!known)
        for (Body* other : near_)
          PhysicsCollisionWorld().contactPairTest(&probe, other->body.get(), out);
      if (out.deepest <= kSkin) break;
      at.setOrigin(at.getOrigin() + out.push + out.push.normalized() * kSkin);
    }
    body_.walk.checked = StaticMoves();
  }

  // What it stands on: as the mover last found it while it stands there, else by looking.
  Ground GroundAt(const btTransform& at) const {
    Ground ground;
    if (GroundKnown(body_, at.getOrigin())) {
      ground.entity = body_.walk.ground;
      ground.normal = body_.walk.ground_normal;
      return ground;
    }
    btTransform down = at;
    return Land(down, kGroundProbe, false);
  }

  // Down by at most `reach` onto ground: where it meets walkable ground `at` goes there and that
  // ground is the result; otherwise `at` is left as it was.
  Ground Land(btTransform& at, btScalar reach, bool note) const {
    Ground ground;
    btTransform down = at;
    const Hit hit = Move(down, btVector3(0, -reach, 0), false, &ground);
    if (!hit.hit) return Ground{};
    // The first face met may be no ground while the body still stands on something else it
    // touches there: the floor at the foot of a slope, the edge of a step.
    if (!Walkable(hit.normal)) ground = Support(down);
    if (!ground.OnIt()) return Ground{};
    at = down;
    if (note) NoteTouch(body_.entity, ground.entity, FromBt(at.getOrigin()));
    return ground;
  }

  // What the shape, a little lower than `at`, rests on: a walkable face it touches, or the edge of
  // one under its underside (a flat foot half over a step's edge stands on the step).
  Ground Support(const btTransform& at) const {
    btTransform lower = at;
    lower.getOrigin().setY(lower.getOrigin().y() - 2 * kSkin);
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
    probe.setWorldTransform(lower);
    btVector3 low, high;
    shape_.getAabb(lower, low, high);
    Touches touches(&probe);
    std::vector<btCollisionObject*> statics;
    StaticBodiesIn(low, high, statics);
    for (btCollisionObject* object : statics)
      PhysicsCollisionWorld().contactPairTest(&probe, object, touches);
    for (Body* other : near_)
      PhysicsCollisionWorld().contactPairTest(&probe, other->body.get(), touches);
    const btScalar feet = low.y() + 3 * kSkin;
    const btVector3 axis = lower.getOrigin();
    for (const Touches::Point& point : touches.points) {
      if (Walkable(point.normal)) return {BodyOf(point.object)->entity, point.normal};
      if (point.at.y() > feet) continue;
      // Under the underside: the face just outside the point, seen from above.
      btVector3 out(point.at.x() - axis.x(), 0, point.at.z() - axis.z());
      if (out.length2() < btScalar(1e-8)) continue;
      const btVector3 over = point.at + out.normalized() * kEdgeLook;
      const btVector3 from = over + btVector3(0, kEdgeLook, 0),
                      to = over - btVector3(0, kEdgeLook, 0);
      btCollisionWorld::ClosestRayResultCallback ray(from, to);
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to),
                                      const_cast<btCollisionObject*>(point.object),
                                      point.object->getCollisionShape(),
                                      point.object->getWorldTransform(), ray);
      if (ray.hasHit() && Walkable(ray.m_hitNormalWorld.normalized()))
        return {BodyOf(point.object)->entity, ray.m_hitNormalWorld.normalized()};
    }
    return Ground{};
  }

  // Along the motion sliding along what it meets. On the ground (`walking`), walkable faces are
  // followed at the speed asked for and walls slid along level; in the air every face is slid
  // along, and walkable ground met on the way down is landed on (`landed`). `velocity`, when given,
  // loses what pushes into each face. True when a face that is not ground stopped part of it.
  bool Slide(btTransform& at, btVector3 rest, bool walking, btVector3* velocity, Ground* landed) {
    btVector3 planes[kSlides];
    int count = 0;
    bool blocked = false;
    for (int i = 0; i < kSlides && rest.length2() > kSkin * kSkin; ++i) {
      const btScalar length = rest.length();
      Ground ground;
      const Hit hit = Move(at, rest, true, &ground);
      if (!hit.hit) break;
      rest *= (length - hit.travelled) / length;
      if (Walkable(hit.normal)) {
        if (walking) {
          const btScalar left = rest.length();
          rest = AlongFace(rest, hit.normal);
          if (rest.length2() > 0) rest *= left / rest.length();
          continue;
        }
        if (landed && rest.y() <= 0) {
          *landed = ground;
          if (velocity) velocity->setZero();  // a landing is dead
          rest.setY(0);
          rest = AlongFace(rest, hit.normal);
          continue;
        }
      }
      btVector3 plane = hit.normal;
      if (!Walkable(hit.normal)) {
        blocked = true;
        // Walls meet a walker upright: it slides along them level.
        if (walking) {
          plane.setY(0);
          if (plane.length2() < btScalar(1e-8)) break;
          plane.normalize();
        }
      }
      rest = AlongFace(rest, plane);
      if (velocity && velocity->dot(plane) < 0) *velocity -= plane * velocity->dot(plane);
      // Into a face met before: along the crease of the two, or no farther.
      for (int k = 0; k < count; ++k) {
        if (rest.dot(planes[k]) >= -btScalar(1e-4)) continue;
        btVector3 crease = planes[k].cross(plane);
        if (crease.length2() < btScalar(1e-8)) return blocked;
        crease.normalize();
        rest = crease * rest.dot(crease);
        if (velocity) *velocity = crease * velocity->dot(crease);
        break;
      }
      if (count < kSlides) planes[count++] = plane;
    }
    return blocked;
  }

  // A walk on the ground: along it, up what a step climbs where something stops the plain walk,
  // then down onto ground within a step and a half. The ground it ends on.
  Ground Walk(btTransform& at, const btVector3& across, btScalar sink, btVector3* velocity) {
    const btTransform start = at;
    btTransform plain = start;
    const bool blocked = Slide(plain, across, true, velocity, nullptr);
    btTransform chosen = plain;
    if (blocked && Across(across) > 0) {
      btTransform stepped = start;
      Move(stepped, btVector3(0, step_up_, 0), false);  // a ceiling holds it lower
      const btScalar lifted = stepped.getOrigin().y() - start.getOrigin().y();
      if (lifted > kSkin) {
        Slide(stepped, across, true, nullptr, nullptr);
        const Ground top = Land(stepped, lifted + kSkin, false);
        // Taken where it got farther and stands on something it can stand on.
        if (top.OnIt() && Across(stepped.getOrigin() - start.getOrigin()) >
                              Across(plain.getOrigin() - start.getOrigin()) + kSkin)
          chosen = stepped;
      }
    }
    at = chosen;
    const Ground ground = Land(at, sink + step_down_, true);
    if (!ground.OnIt()) at.getOrigin().setY(at.getOrigin().y() - sink);
    return ground;
  }

  // A move through the air: slides along what it meets and lands on ground met on the way down
  // or standing within reach of its feet once there, unless it rises.
  Ground Fly(btTransform& at, const btVector3& motion, btVector3* velocity) {
    Ground landed;
    Slide(at, motion, false, velocity, &landed);
    if (landed.OnIt()) {
      Land(at, kGroundProbe, true);
      return landed;
    }
    const bool rising = velocity ? velocity->y() > 0 : motion.y() > 0;
    if (rising) return Ground{};
    const Ground ground = Land(at, kGroundProbe, true);
    if (ground.OnIt() && velocity) velocity->setZero();
    return ground;
  }

  // The plain slide of a hovering body: along each face met, keeping what is left of the motion
  // along it.
  void Hover(btTransform& at, btVector3 rest) {
    for (int i = 0; i < kHoverSlides && rest.length2() > kSkin * kSkin; ++i) {
      const btScalar length = rest.length();
      const btVector3 direction = rest / length;
      const Hit hit = Move(at, rest, true);
      if (!hit.hit) break;
      rest -= direction * hit.travelled;
      rest -= hit.normal * rest.dot(hit.normal);
    }
  }

  // Where it ended: the ground found there stays known while it stands there.
  void Remember(const btTransform& at, const Ground& ground) {
    WalkerMotion& w = body_.walk;
    w.found = true;
    w.found_at = at.getOrigin();
    w.ground = ground.entity;
    w.ground_normal = ground.normal;
  }

 private:
  Body& body_;
  const btConvexShape& shape_;
  Upright upright_;
  btScalar step_up_ = 0, step_down_ = 0;
  std::vector<Body*> near_;
};

bool CanMove(const Body* b) { return b && b->moving && b->in_world && b->shape->isConvex(); }

}  // namespace

// The walker's step: out of what it reaches into, then on the ground a walk (along it, up a step,
// down onto it), in the air or rising a move through the air.
bool kengine::PhysicsWalk(int64_t e, Vec3& motion, bool stop_across) {
  Body* b = FindPhysicsBody(e);
  if (!CanMove(b)) return false;
  FinishPhysicsShapes();
  StartWalking(*b);
  Mover mover(*b);
  const btTransform start = b->body->getWorldTransform();
  btTransform at = start;
  const btVector3 wanted = Bt(motion);
  mover.Gather(at, wanted.length() + mover.step_down() + kGroundProbe);
  mover.Recover(at);
  const Ground stood = mover.GroundAt(at);
  // A rise within the ground probe is no jump (an idle actor making up for a fall that a walker
  // never has): the walker keeps to the ground.
  btScalar rise = std::max<btScalar>(wanted.y(), 0);
  if (stood.OnIt() && rise < kGroundProbe) rise = 0;
  const btScalar sink = std::max<btScalar>(-wanted.y(), 0);
  const btVector3 across(wanted.x(), 0, wanted.z());
  Ground ground;
  if (stood.OnIt() && rise == 0) {
    ground = mover.Walk(at, across, sink, nullptr);
  } else {
    ground = mover.Fly(at, across + btVector3(0, rise - sink, 0), nullptr);
    if (rise > 0) ground = Ground{};  // a jump leaves the ground
  }
  if (ground.OnIt() && b->walk.velocity.y() < 0) b->walk.velocity.setZero();
  if (stop_across) {
    b->walk.velocity.setX(0);
    b->walk.velocity.setZ(0);
  }
  mover.Remember(at, ground);
  motion = FromBt(at.getOrigin() - start.getOrigin());
  return true;
}

// A hovering body's move: along the motion sliding along what stops it.
bool kengine::PhysicsSlide(int64_t e, Vec3& motion) {
  Body* b = FindPhysicsBody(e);
  if (!CanMove(b)) return false;
  FinishPhysicsShapes();
  Mover mover(*b);
  const btTransform start = b->body->getWorldTransform();
  btTransform at = start;
  const btVector3 wanted = Bt(motion);
  mover.Gather(at, wanted.length());
  mover.Hover(at, wanted);
  motion = FromBt(at.getOrigin() - start.getOrigin());
  return true;
}

void kengine::MoveWalker(Body& b, btScalar seconds) {
  if (!CanMove(&b)) return;
  Mover mover(b);
  btTransform at = b.body->getWorldTransform();
  btVector3 v = b.walk.velocity;
  const Ground stood = mover.GroundAt(at);
  Ground ground;
  if (stood.OnIt() && v.y() <= 0) {
    // Standing: no fall; a push runs out by the ground's friction.
    v.setY(0);
    const btScalar speed = Across(v);
    const btScalar left =
        std::max<btScalar>(0, speed - b.body->getFriction() * -kGravityY * seconds);
    v = speed > 0 ? v * (left / speed) : btVector3(0, 0, 0);
    if (v.length2() == 0) {
      b.walk.velocity.setZero();
      mover.Remember(at, stood);
      return;
    }
    mover.Gather(at, v.length() * seconds + mover.step_down() + kGroundProbe);
    ground = mover.Walk(at, v * seconds, 0, &v);
    if (!ground.OnIt()) v.setY(0);
  } else {
    v.setY(v.y() + kGravityY * seconds);
    mover.Gather(at, v.length() * seconds + kGroundProbe);
    ground = mover.Fly(at, v * seconds, &v);
  }
  b.walk.velocity = v;
  mover.Remember(at, ground);
  WalkerMoved(b, at);
}

int64_t EntityGround(int64_t e) {
  const Body* b = FindPhysicsBody(e);
  if (!b || !b->walk.walking || !GroundKnown(*b, b->body->getWorldTransform().getOrigin()))
    return -1;
  return b->walk.ground;
}
