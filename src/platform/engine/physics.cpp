// The physics world: rigid bodies of entities, the step, the collision report and ray casts.
//
// Units are world units, seconds and the masses the game gives. Gravity is 98.1 units/s² down:
// 9.81 m/s² at the game's world scale of 10 units a metre. A step is cut into equal sub-steps of
// at most 1/120 s, so a long step stays stable and every run is the same.
//
// A body takes the entity's mesh bounds and world scale at the moment it is made (scaling the
// entity later does not resize it), and sits at the centre of those bounds; a static body
// (type 1) is the mesh's own triangles, or, where the mesh is made of closed convex pieces, those
// pieces as solids. Moving or turning the entity teleports the body; walks and slides go through
// the character mover (character_mover.cpp), which owns the motion of the bodies it walks. Moving
// bodies sweep a sphere inside them over a sub-step that would carry them farther than its
// radius, so no speed the game reaches takes one through a thin wall. A turn or a relative move
// keeps its velocity (a body nudged every frame still falls and can be pushed); putting it at a
// position stops it (a body held at a point every frame must not gather speed from gravity
// between placements). After each step a moving body places its entity.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <span>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/engine/box_contacts.h"
#include "platform/engine/internal.h"
#include "platform/engine/physics_bodies.h"

using namespace kengine;

namespace {

constexpr float kSubstep = 1.0f / 120.0f;
constexpr int kMaxSubsteps = 120;
constexpr float kMinHalfExtent = 0.05f;
// Contact points farther apart than this are near misses, not touches.
constexpr float kTouchDistance = 0.02f;
constexpr float kDefaultElasticity = 0.1f, kDefaultFriction = 1.0f;
constexpr int kRebuildLeaves = 256;  // bodies added before the first rebuild
constexpr int kRebuildBottomUp = 8;  // groups this small are rebuilt bottom-up
// Meshes above this many triangles stay triangles: a scene's terrain is open anyway.
constexpr size_t kMaxSolidTriangles = 4096;

// How far outside a body's box a ray's test still counts it as met, against rounding.
constexpr float kRaySlack = 0.01f;
// How deep inside a body a ray must start to be sure the body's shape test would not meet it.
constexpr float kInsideDepth = 0.1f;
// How much wider the tree of static bodies takes their boxes and a sweep's than the broadphase.
constexpr float kStaticSlack = 0.25f;
// The swept sphere of a moving body, as a share of its smallest half size.
constexpr float kSweptShare = 0.5f;
constexpr float kSettleSeconds = 0.25f;
// How much wider than a moving body's box the broadphase keeps its leaf, so that a body moving
// less stays in it. Bullet's 0.05 is for a world in metres; in ours, ten units to the metre, a
// casing rocking on the floor left its leaf every sub-step and searched both trees for pairs.
// Wider saved no more and made rays visit more leaves.
constexpr float kBroadphaseSlack = 0.3f;
// A mesh of this many triangles or more (a scene's ground) has its tree and edges built by a
// thread of its own while the scene goes on loading.
constexpr size_t kTreeAsideTriangles = 512;
// A body reaching farther than this from the origin (world units), or whose box is no number,
// stays out of the world: the broadphase's trees add and halve their boxes' bounds, and a bound
// that overflows breaks them (a double free, an endless update).
constexpr float kBodyReach = 1.0e7f;

}  // namespace

namespace kengine {

// One mesh's triangles as Bullet's tree of them, with the angles between neighbouring
// triangles once bodies collide with them; every static body of that mesh is a scaled instance
// of it.
struct TriangleShape {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray triangles;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
  btTriangleInfoMap edges;
  bool has_edges = false;  // made, or being made aside
  // Builds the tree (and the edges) aside; nothing may search the tree until Finish.
  std::thread building;

  TriangleShape() = default;
  TriangleShape(const TriangleShape&) = delete;
  TriangleShape& operator=(const TriangleShape&) = delete;
  ~TriangleShape() {
    if (building.joinable()) building.join();
  }
  // The tree, whether built aside or not built yet: a small mesh that only rays meet gets it when
  // the first ray comes near.
  void Finish() {
    if (building.joinable()) building.join();
    if (!tree->getOptimizedBvh()) tree->buildOptimizedBvh();
  }
};

}  // namespace kengine

namespace {

// What a shape is made from: the mesh data (by serial and revision), the body type and the world
// scale at the body's making. Bodies with the same key share one shape.
struct ShapeKey {
  uint64_t serial = 0, revision = 0;
  int64_t type = 0;
  float sx = 1, sy = 1, sz = 1;
  auto operator<=>(const ShapeKey&) const = default;
};

void CollectContacts(btDynamicsWorld* world, btScalar);

struct PairHash {
  size_t operator()(const std::pair<int64_t, int64_t>& p) const {
    return std::hash<int64_t>()(p.first * 1000003 ^ p.second);
  }
};

// Without this a body sliding or landing on a triangle mesh catches the edges between its
// triangles and tumbles as if the floor had seams.
bool SmoothMeshEdges(btManifoldPoint& point, const btCollisionObjectWrapper* a, int part_a,
                     int index_a, const btCollisionObjectWrapper* b, int part_b, int index_b) {
  if (adding_corner_contacts()) return true;
  btAdjustInternalEdgeContacts(point, b, a, part_b, index_b);
  btAdjustInternalEdgeContacts(point, a, b, part_a, index_a);
  return true;
}

// The broadphase makes no pair of two bodies of one group, nor of a body of a group and a walker,
// so the solver never sees them: a walker's walk sets it on the ground, and the casings it drops
// at its feet would otherwise lift it off and be held awake under it.
struct ApartWithinGroup : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const Body* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Body* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    if ((a->group > 0 && b->character) || (b->group > 0 && a->character)) return false;
    return a->group == 0 || a->group != b->group;
  }
};

// Bullet takes a body out of its pairs by walking every pair of the world, and does so twice for
// each body that goes. Counting each body's pairs lets one in none (a wall nothing leans on) go at
// once, so that a scene's teardown grows with its bodies, not with bodies times pairs.
class CountedPairs : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() > before) Count(a, b, 1);
    return pair;
  }
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                              btDispatcher* dispatcher) override {
    const int before = getNumOverlappingPairs();
    void* data = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() < before) Count(a, b, -1);
    return data;
  }
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                             btDispatcher* dispatcher) override {
    if (InPairs(proxy))
      btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
  }
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
    if (InPairs(proxy)) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
  }

 private:
  static Body* Owner(btBroadphaseProxy* proxy) {
    return static_cast<Body*>(
        static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
  }
  static void Count(btBroadphaseProxy* a, btBroadphaseProxy* b, int by) {
    for (btBroadphaseProxy* proxy : {a, b})
      if (Body* owner = Owner(proxy)) owner->pairs += by;
  }
  // A proxy of no body of ours is taken to be in pairs: it gets Bullet's own search.
  static bool InPairs(btBroadphaseProxy* proxy) {
    const Body* owner = Owner(proxy);
    return !owner || owner->pairs > 0;
  }
};

// Bodies share an island, and so wake and sleep together, where they touch. Bullet joins every
// pair whose boxes overlap: a walker standing among the casings it dropped kept every one of them
// awake, each one a contact to solve every step.
class TouchIslands : public btSimulationIslandManager {
 public:
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    // Numbered as Bullet numbers them: the moving bodies in the world's order.
    int index = 0;
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* object = objects[i];
      if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
      object->setCompanionId(-1);
      object->setHitFraction(1);
    }
    initUnionFind(index);
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      if (m->getNumContacts() > 0 && a->mergesSimulationIslands() && b->mergesSimulationIslands())
        getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
  }
};

// Bullet's broadphase, whose sweeps can be told to search the static bodies alone (the world's
// own tree of them), leaving out the moving ones.
class SweepingBroadphase : public btDbvtBroadphase {
 public:
  SweepingBroadphase(btOverlappingPairCache* pairs, const btDbvt& statics)
      : btDbvtBroadphase(pairs), statics_(statics) {}

  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               const btVector3& low, const btVector3& high) override {
    if (!statics_only) {
      btDbvtBroadphase::rayTest(from, to, callback, low, high);
      return;
    }
    struct Tester : btDbvt::ICollide {
      btBroadphaseRayCallback& callback;
      explicit Tester(btBroadphaseRayCallback& c) : callback(c) {}
      void Process(const btDbvtNode* leaf) override {
        callback.process(static_cast<btCollisionObject*>(leaf->data)->getBroadphaseHandle());
      }
    } tester(callback);
    statics_.rayTestInternal(statics_.m_root, from, to, callback.m_rayDirectionInverse,
                             callback.m_signs, callback.m_lambda_max, low, high, stack_, tester);
  }

  bool statics_only = false;

 private:
  const btDbvt& statics_;
  btAlignedObjectArray<const btDbvtNode*> stack_;
};

// The dynamics world with the islands above in place of Bullet's own. A moving body's swept
// tests (the solver's predicted contacts and the move) look for the static bodies only: a wall is
// what a fast body must not pass, while hundreds of casings flying together from one gun would
// each search all the others, which they pass through anyway. Among moving bodies the step's own
// contacts serve, as no speed the game reaches carries one through another in a sub-step.
class Dynamics : public btDiscreteDynamicsWorld {
 public:
  Dynamics(btDispatcher* dispatcher, SweepingBroadphase* broadphase, btConstraintSolver* solver,
           btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), sweeps_(*broadphase) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
  }

 protected:
  void createPredictiveContacts(btScalar seconds) override {
    sweeps_.statics_only = true;
    btDiscreteDynamicsWorld::createPredictiveContacts(seconds);
    sweeps_.statics_only = false;
  }
  void integrateTransforms(btScalar seconds) override {
    sweeps_.statics_only = true;
    btDiscreteDynamicsWorld::integrateTransforms(seconds);
    sweeps_.statics_only = false;
  }

 private:
  TouchIslands islands_;
  SweepingBroadphase& sweeps_;
};

// Bullet's default pools of contact manifolds and collision algorithms hold 4,096 each, and
// making them touches every page of them at the start (a manifold is 880 bytes); past a pool's
// end Bullet takes memory from the heap, so smaller pools only move the crowded steps there.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  info.m_customCollisionAlgorithmMaxElementSize = BoxCornerContacts::AlgorithmSize();
  return info;
}

struct World {
  ApartWithinGroup apart;
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  BoxCornerContacts corners{dispatcher, config};
  CountedPairs pairs;
  // The static bodies in the world, apart from the moving ones: a walker's slide, which stops at
  // static bodies only, searches them without passing the actors crowding round it, and so do
  // the step's swept tests.
  btDbvt statics;
  SweepingBroadphase broadphase{&pairs, statics};
  btSequentialImpulseConstraintSolver solver;
  Dynamics world{&dispatcher, &broadphase, &solver, &config};
  std::map<int64_t, std::unique_ptr<Body>> bodies;
  std::vector<CollisionEntry> contacts;  // gathered over the sub-steps of one step
  std::unordered_map<std::pair<int64_t, int64_t>, size_t, PairHash> contact_index;  // into contacts
  // Static bodies that stopped a slide since the last step: they touch the slider, though the
  // slide left no contact for the solver to find.
  std::vector<CollisionEntry> slide_touches;
  std::unordered_set<std::pair<int64_t, int64_t>, PairHash> slide_touched;  // their pairs
  // Shapes shared between bodies; an entry goes with the last body that used it.
  std::map<std::pair<uint64_t, uint64_t>, std::weak_ptr<TriangleShape>> meshes;
  std::map<ShapeKey, std::weak_ptr<btCollisionShape>> shapes;
  // Meshes whose trees are being built aside, kept until they are done.
  std::vector<std::shared_ptr<TriangleShape>> building;
  int leaves_at_rebuild = 0;  // bodies in the broadphase's tree of new bodies at its last rebuild
  std::vector<Body*> held;    // static bodies made while they are held back, in their order
  // The box around the static bodies, made again after they changed.
  bool static_box_stale = true;
  bool has_static = false;
  btVector3 static_min, static_max;
  uint64_t static_moves = 0;

  World() {
    // Several contact points per touch from the start, so a box landing flat on one large
    // triangle stays flat instead of pivoting on the first corner found.
    config.setConvexConvexMultipointIterations();
    world.setGravity({0, kGravityY, 0});
    world.setInternalTickCallback(CollectContacts, this);
    // A body at rest this long sleeps (Bullet's own default is two seconds): a heap of casings or
    // debris stops costing a step soon after it settles.
    gDeactivationTime = kSettleSeconds;
    gDbvtMargin = kBroadphaseSlack;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&apart);
    gContactAddedCallback = SmoothMeshEdges;
  }
  // Every search of the world (a step, a ray, a sweep, a drawing) waits for the trees first, and
  // for the static bodies held back.
  void FinishShapes();
  // Taking bodies out one by one makes Bullet search its pair cache and its object list for each:
  // the pairs go first, all at once, and the objects from the front of the list, where Bullet's
  // search finds them at once.
  ~World() {
    for (auto& m : building) m->Finish();
    btOverlappingPairCache* pairs = broadphase.getOverlappingPairCache();
    btBroadphasePairArray& all = pairs->getOverlappingPairArray();
    while (all.size() > 0) {
      btBroadphasePair& last = all[all.size() - 1];
      pairs->removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, &dispatcher);
    }
    while (world.getNumCollisionObjects() > 0) {
      btCollisionObject* first = world.getCollisionObjectArray()[0];
      if (btRigidBody* body = btRigidBody::upcast(first))
        world.removeRigidBody(body);
      else
        world.removeCollisionObject(first);
    }
  }
};

std::unique_ptr<World> g_world;
bool g_hold_statics = false;
// A world made by a thread of its own once physics is switched on: making one fills Bullet's
// pools, about a millisecond, which the scene's first body would otherwise wait for. Never
// destroyed, so that a program ending with the thread still running does not abort.
struct WorldMaker {
  std::thread thread;
  std::unique_ptr<World> made;
};
WorldMaker& Maker() {
  static WorldMaker* maker = new WorldMaker;
  return *maker;
}

void TakeMadeWorld() {
  WorldMaker& maker = Maker();
  if (!maker.thread.joinable()) return;
  maker.thread.join();
  if (!g_world) g_world = std::move(maker.made);
  maker.made.reset();
}

World& Physics() {
  if (!g_world) TakeMadeWorld();
  if (!g_world) g_world = std::make_unique<World>();
  return *g_world;
}

Body* FindBody(int64_t e) { return FindPhysicsBody(e); }

// The report holds one entry per touching pair of a step, in the physics world's order: the
// contact point of its strongest push and the impulse (normal times push) summed over sub-steps.
void CollectContacts(btDynamicsWorld* world, btScalar) {
  World& w = *static_cast<World*>(world->getWorldUserInfo());
  btDispatcher* dispatcher = world->getDispatcher();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const Body* a = BodyOf(m->getBody0());
    const Body* b = BodyOf(m->getBody1());
    if (!a || !b) continue;
    // A resting pair that sleeps had no solver pass: it touches but pushed nothing this step.
    bool solved =
        (a->moving && m->getBody0()->isActive()) || (b->moving && m->getBody1()->isActive());
    Vec3 impulse, contact;
    float strongest = -1;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > kTouchDistance) continue;
      float applied = solved ? static_cast<float>(pt.getAppliedImpulse()) : 0.0f;
      impulse = impulse + FromBt(pt.m_normalWorldOnB) * applied;
      if (applied > strongest) {
        strongest = applied;
        contact = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      }
    }
    if (strongest < 0) continue;
    auto [at, added] = w.contact_index.try_emplace({a->entity, b->entity}, w.contacts.size());
    if (added) {
      w.contacts.push_back({a->entity, b->entity, contact, impulse});
    } else {
      CollisionEntry& entry = w.contacts[at->second];
      entry.contact = contact;
      entry.impulse = entry.impulse + impulse;
    }
  }
}

btTransform BodyTransform(int64_t e, const Body& b) {
  WorldTransform w = world_transform(MakeHandle(EngineKind::kEntity, e));
  return btTransform(Bt(w.rotation), Bt(w.position + Rotate(w.rotation, b.centre)));
}

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Drops the entries of shapes no body uses any more, once the cache has grown enough for a sweep
// to be worth it.
template <typename Cache>
void ForgetUnused(Cache& cache) {
  if (cache.size() < 64 || (cache.size() & (cache.size() - 1)) != 0) return;  // powers of two
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
}

// The angles between neighbouring triangles, which keep a body sliding over the mesh from
// catching on the edges between them. Only bodies colliding with the triangles need them; rays
// that meet a solid mesh's faces do not.
void AddEdgeInfo(TriangleShape& m) {
  if (m.has_edges) return;
  m.Finish();
  btGenerateInternalEdgeInfo(m.tree.get(), &m.edges);
  m.has_edges = true;
}

// The triangles of a mesh in Bullet's form, made once for all its static bodies; with the edge
// information when bodies collide with them (`contacts`).
std::shared_ptr<TriangleShape> SharedMeshShape(const MeshData& mesh, bool contacts) {
  auto& cache = Physics().meshes;
  const std::pair<uint64_t, uint64_t> key{mesh.serial, mesh.revision};
  if (auto found = cache.find(key); found != cache.end())
    if (std::shared_ptr<TriangleShape> shared = found->second.lock()) {
      if (contacts) AddEdgeInfo(*shared);
      return shared;
    }
  ForgetUnused(cache);
  auto m = std::make_shared<TriangleShape>();
  for (const Vec3& p : mesh.positions) m->vertices.insert(m->vertices.end(), {p.x, p.y, p.z});
  m->indices.assign(mesh.indices.begin(), mesh.indices.end());
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(m->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(mesh.positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(m->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  m->triangles.addIndexedMesh(part, PHY_INTEGER);
  // Given its box, the shape does not search all the triangles for it six times.
  if (Vec3 low, high; TrianglesBox(mesh, low, high)) m->triangles.setPremadeAabb(Bt(low), Bt(high));
  // Without its tree the shape already knows its box, all a body's addition to the world needs.
  const bool aside = part.m_numTriangles >= static_cast<int>(kTreeAsideTriangles);
  m->tree = std::make_unique<btBvhTriangleMeshShape>(&m->triangles, true, !aside && contacts);
  if (aside) {
    m->has_edges = contacts;
    m->building = std::thread([shape = m.get(), contacts] {
      shape->tree->buildOptimizedBvh();
      if (contacts) btGenerateInternalEdgeInfo(shape->tree.get(), &shape->edges);
    });
    Physics().building.push_back(m);
  } else if (contacts) {
    AddEdgeInfo(*m);
  }
  cache[key] = m;
  return m;
}

// An edge of a triangle from one corner to the next, as the triangle goes round.
struct DirectedEdge {
  int from, to, triangle;
  // The order of (from, to, triangle) in one number: corners and triangles of a solid mesh stay
  // far below 2^20 (at most three corners a triangle).
  uint64_t Key() const {
    return uint64_t(uint32_t(from)) << 40 | uint64_t(uint32_t(to)) << 20 | uint32_t(triangle);
  }
  bool operator<(const DirectedEdge& other) const { return Key() < other.Key(); }
};
static_assert(kMaxSolidTriangles * 3 < (size_t{1} << 20));

// The solid pieces of a mesh and the hulls the compound of them refers to; rays meet the mesh's
// faces (the shape's user pointer is the solid), which count from wherever a ray starts, inside a
// piece too.
struct SolidShape {
  btCompoundShape compound{false};
  std::vector<std::unique_ptr<btConvexHullShape>> hulls;
  std::shared_ptr<TriangleShape> triangles;
  std::unique_ptr<btScaledBvhTriangleMeshShape> faces;
  // The faces, searchable: only rays meet them, most solids never.
  const btCollisionShape* Faces() const {
    triangles->Finish();
    return faces.get();
  }
};

// The hull of a solid piece. Bullet would add a margin around it, which contacts would meet
// before the piece's own faces: it has none.
std::unique_ptr<btConvexHullShape> SolidHull(const std::vector<int>& points,
                                             const std::vector<Vec3>& corners, Vec3 scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  for (int p : points) hull->addPoint(Bt(MulEach(corners[p], scale)), false);
  hull->setMargin(0);
  hull->recalcLocalAabb();
  return hull;
}

// A static mesh made of closed convex pieces (boxes, prisms, stumps, each found by the edges its
// triangles share) collides as those solids: a body that reaches into one is pushed out by its
// nearest face, where a shell of triangles lets it through once it is past the middle. Null when
// a piece is open or not convex (a floor plane, a terrain): such a mesh stays its triangles.
std::shared_ptr<btCollisionShape> SolidPieces(const MeshData& mesh, Vec3 scale) {
  const size_t count = mesh.indices.size() / 3;
  if (count == 0 || count > kMaxSolidTriangles) return nullptr;
  // Vertices at one place are one corner, whatever else (normals, texture) tells them apart; -0
  // and +0 are one place. A corner that is no place (NaN) meets nothing, which leaves its piece
  // open.
  const std::vector<Vec3>& positions = mesh.positions;
  for (uint32_t index : mesh.indices)
    if (index >= positions.size() || std::isnan(positions[index].x) ||
        std::isnan(positions[index].y) || std::isnan(positions[index].z))
      return nullptr;
  std::vector<std::array<uint32_t, 3>> place(positions.size());  // a vertex's place, as bits
  for (size_t i = 0; i < positions.size(); ++i) {
    const Vec3& p = positions[i];
    place[i] = {std::bit_cast<uint32_t>(p.x + 0.0f), std::bit_cast<uint32_t>(p.y + 0.0f),
                std::bit_cast<uint32_t>(p.z + 0.0f)};
  }
  std::vector<uint32_t> by_place(positions.size());
  std::iota(by_place.begin(), by_place.end(), 0u);
  std::sort(by_place.begin(), by_place.end(),
            [&place](uint32_t a, uint32_t b) { return place[a] < place[b]; });
  std::vector<int> same_place(positions.size());  // a vertex's place, counted in sorted order
  for (size_t k = 0, places = 0; k < by_place.size(); ++k) {
    if (k > 0 && place[by_place[k]] != place[by_place[k - 1]]) ++places;
    same_place[by_place[k]] = static_cast<int>(places);
  }
  // Corners are numbered as the triangles first meet their places.
  std::vector<int> corner_at(positions.size(), -1);
  std::vector<Vec3> corners;
  std::vector<std::array<int, 3>> triangles;
  triangles.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    std::array<int, 3> t{};
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t index = mesh.indices[3 * i + k];
      int& corner = corner_at[static_cast<size_t>(same_place[index])];
      if (corner < 0) {
        corner = static_cast<int>(corners.size());
        corners.push_back(positions[index]);
      }
      t[k] = corner;
    }
    if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2]) triangles.push_back(t);
  }
  // Triangles are neighbours across an edge that exactly two of them share, once each way round.
  // The edges sorted by their corners, the triangles of one edge in their order, make the same
  // pieces in the same order as a walk over a sorted map would.
  std::vector<DirectedEdge> edges;
  edges.reserve(3 * triangles.size());
  for (int i = 0; i < static_cast<int>(triangles.size()); ++i)
    for (int k = 0; k < 3; ++k) edges.push_back({triangles[i][k], triangles[i][(k + 1) % 3], i});
  std::sort(edges.begin(), edges.end());
  // The triangles of one edge are a run of the sorted list. Each run is paired with the run of
  // its edge the other way round; an edge that no triangle meets the other way round leaves its
  // piece open, which the search below would find last: a floor or a terrain is told at once.
  struct Run {
    uint32_t begin = 0, end = 0;
    uint32_t back = 0;
  };
  std::vector<Run> runs;
  std::vector<uint32_t> run_of(edges.size());
  std::vector<uint32_t> edge_at(edges.size());  // where a triangle's k-th edge lies in the list
  for (uint32_t e = 0; e < edges.size(); ++e) {
    const DirectedEdge& edge = edges[e];
    if (e == 0 || edge.from != edges[e - 1].from || edge.to != edges[e - 1].to)
      runs.push_back({e, e, 0});
    runs.back().end = e + 1;
    run_of[e] = static_cast<uint32_t>(runs.size() - 1);
    const std::array<int, 3>& t = triangles[edge.triangle];
    const int k = t[0] == edge.from ? 0 : t[1] == edge.from ? 1 : 2;
    edge_at[3 * static_cast<size_t>(edge.triangle) + k] = e;
  }
  for (Run& run : runs) {
    const DirectedEdge& edge = edges[run.begin];
    auto it = std::lower_bound(edges.begin(), edges.end(), DirectedEdge{edge.to, edge.from, 0});
    if (it == edges.end() || it->from != edge.to || it->to != edge.from) return nullptr;
    run.back = run_of[static_cast<size_t>(it - edges.begin())];
  }
  auto back_of = [&edges, &runs](uint32_t run) {
    const Run& back = runs[runs[run].back];
    return std::span<const DirectedEdge>(edges.data() + back.begin, back.end - back.begin);
  };
  std::vector<int> piece(triangles.size());
  std::iota(piece.begin(), piece.end(), 0);
  auto root = [&piece](int i) {
    while (piece[i] != i) i = piece[i] = piece[piece[i]];
    return i;
  };
  for (uint32_t r = 0; r < runs.size(); ++r) {
    if (runs[r].end - runs[r].begin != 1) continue;
    std::span<const DirectedEdge> back = back_of(r);
    if (back.size() == 1) piece[root(edges[runs[r].begin].triangle)] = root(back[0].triangle);
  }
  // The triangles of each piece, the pieces in the order of their roots.
  std::vector<std::pair<int, int>> by_piece(triangles.size());
  for (int i = 0; i < static_cast<int>(triangles.size()); ++i) by_piece[i] = {root(i), i};
  std::sort(by_piece.begin(), by_piece.end());
  std::vector<std::vector<int>> pieces;
  for (size_t k = 0; k < by_piece.size(); ++k) {
    if (k == 0 || by_piece[k].first != by_piece[k - 1].first) pieces.emplace_back();
    pieces.back().push_back(by_piece[k].second);
  }

  auto solid = std::make_shared<SolidShape>();
  for (const std::vector<int>& members : pieces) {
    const int id = root(members.front());
    // Closed: every edge of the piece is met the other way round by a triangle of the piece.
    std::vector<int> points;
    for (int t : members) {
      points.insert(points.end(), triangles[t].begin(), triangles[t].end());
      for (int k = 0; k < 3; ++k) {
        std::span<const DirectedEdge> back =
            back_of(run_of[edge_at[3 * static_cast<size_t>(t) + k]]);
        if (std::none_of(back.begin(), back.end(), [&root, id](const DirectedEdge& other) {
              return root(other.triangle) == id;
            }))
          return nullptr;
      }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // Convex: no corner of the piece lies in front of one of its faces.
    float size = 0;
    for (int p : points)
      size = std::max(
          {size, std::fabs(corners[p].x), std::fabs(corners[p].y), std::fabs(corners[p].z)});
    const float tolerance = 1e-4f * std::max(size, 1.0f);
    for (int t : members) {
      const Vec3& a = corners[triangles[t][0]];
      const Vec3 n = Cross(corners[triangles[t][1]] - a, corners[triangles[t][2]] - a);
      const float length = std::sqrt(Dot(n, n));
      if (!(length > 0)) continue;
      for (int p : points)
        if (Dot(corners[p] - a, n) > tolerance * length) return nullptr;
    }
    solid->hulls.push_back(SolidHull(points, corners, scale));
    btConvexHullShape* hull = solid->hulls.back().get();
    solid->compound.addChildShape(btTransform::getIdentity(), hull);
  }
  solid->triangles = SharedMeshShape(mesh, false);
  solid->faces =
      std::make_unique<btScaledBvhTriangleMeshShape>(solid->triangles->tree.get(), Bt(scale));
  btCollisionShape* shape = solid->hulls.size() == 1
                                ? static_cast<btCollisionShape*>(solid->hulls.front().get())
                                : &solid->compound;
  shape->setUserPointer(solid.get());
  return std::shared_ptr<btCollisionShape>(solid, shape);
}

// Builds (or finds) the shape for a body type; sets the centre.
void BuildShape(Body& b, const EntityRecord& r, const WorldTransform& w, int64_t type) {
  Bounds bounds = r.mesh ? r.mesh->bounds : Bounds{};
  Vec3 half = MulEach((bounds.max - bounds.min) * 0.5f, Abs(w.scale));
  half = {std::max(half.x, kMinHalfExtent), std::max(half.y, kMinHalfExtent),
          std::max(half.z, kMinHalfExtent)};
  b.centre = MulEach((bounds.max + bounds.min) * 0.5f, w.scale);
  bool has_triangles = r.mesh && !r.mesh->indices.empty();
  float radius = std::max(half.x, half.z);
  if (type == 1 && has_triangles) b.centre = {};

  ShapeKey key;
  if (r.mesh) {
    key.serial = r.mesh->serial;
    key.revision = r.mesh->revision;
  }
  key.type = type;
  key.sx = w.scale.x;
  key.sy = w.scale.y;
  key.sz = w.scale.z;
  auto& shapes = Physics().shapes;
  if (auto found = shapes.find(key); found != shapes.end()) {
    b.shape = found->second.lock();
    if (b.shape) {
      if (b.shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)
        b.mesh = SharedMeshShape(*r.mesh, true);
      return;
    }
  }

  if (type == 1 && has_triangles) {
    b.shape = SolidPieces(*r.mesh, w.scale);
    if (!b.shape) {
      b.mesh = SharedMeshShape(*r.mesh, true);
      b.shape = std::make_shared<btScaledBvhTriangleMeshShape>(b.mesh->tree.get(), Bt(w.scale));
    }
  } else if (type == 3 || (type == 4 && r.mesh && r.mesh->shape == MeshShape::kSphere)) {
    b.shape = std::make_shared<btSphereShape>(std::max({half.x, half.y, half.z}));
  } else if (type == 4 || type == 6) {
    b.shape = std::make_shared<btCylinderShape>(btVector3(radius, half.y, radius));
  } else if (type == 7 && r.mesh && !r.mesh->positions.empty()) {
    auto hull = std::make_shared<btConvexHullShape>();
    for (const Vec3& p : r.mesh->positions)
      hull->addPoint(Bt(MulEach(p, w.scale) - b.centre), false);
    hull->recalcLocalAabb();
    b.shape = std::move(hull);
  } else {
    b.shape = std::make_shared<btBoxShape>(Bt(half));
  }
  ForgetUnused(shapes);
  shapes[key] = b.shape;
}

// A static body's box in the tree of static bodies, wider by a slack than the broadphase's box of
// it, which may lag behind a moved body by its margins.
btDbvtVolume StaticVolume(const btCollisionObject& object) {
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  const btVector3 slack(kStaticSlack, kStaticSlack, kStaticSlack);
  return btDbvtVolume::FromMM(low - slack, high + slack);
}

// Bodies added in a row (a scene load) come in the order of the scene file, and the broadphase's
// tree, balanced only while the world steps, grows deeper with every row of objects, which every
// addition walks. It is rebuilt whenever it has grown by half since the last rebuild, so the
// rebuilds cost O(n log n) in all and the tree stays shallow; `rebuild` false leaves that to the
// caller.
// Whether the body's box, where it stands, lies within kBodyReach; a body that does not is said
// once, until it comes back.
bool WithinReach(Body& b) {
  btVector3 low, high;
  b.shape->getAabb(b.body->getWorldTransform(), low, high);
  bool within = true;
  for (int axis = 0; axis < 3; ++axis)
    within = within && std::fabs(low[axis]) <= kBodyReach && std::fabs(high[axis]) <= kBodyReach;
  if (!within && !b.outside)
    EngineLog("body of entity " + std::to_string(b.entity) +
              " lies beyond the world's reach: kept out of the physics");
  b.outside = !within;
  return within;
}

void PutInWorld(World& w, Body& b, bool rebuild = true) {
  if (!WithinReach(b)) return;
  w.world.addRigidBody(b.body.get());
  b.in_world = true;
  if (!b.moving) {
    w.static_box_stale = true;
    b.static_leaf = w.statics.insert(StaticVolume(*b.body), b.body.get());
    b.moved = ++w.static_moves;
  }
  btDbvt& added = w.broadphase.m_sets[0];
  if (rebuild && added.m_leaves >= kRebuildLeaves &&
      added.m_leaves * 2 >= 3 * w.leaves_at_rebuild) {
    added.optimizeTopDown(kRebuildBottomUp);
    w.leaves_at_rebuild = added.m_leaves;
  }
}

void AddToWorld(Body& b) {
  if (b.in_world || b.held) return;
  World& w = Physics();
  if (!b.moving && g_hold_statics) {
    b.held = true;
    w.held.push_back(&b);
    return;
  }
  PutInWorld(w, b);
}

// Joins the trees of the nodes (none may be null) into one, neighbours pair by pair, round after
// round: a whole tree no deeper than the rounds, for a rebuild to take apart.
btDbvtNode* JoinTrees(std::vector<btDbvtNode*> nodes) {
  std::erase(nodes, nullptr);
  while (nodes.size() > 1) {
    size_t kept = 0;
    for (size_t i = 0; i + 1 < nodes.size(); i += 2) {
      // As the tree makes its own nodes, so that it frees these as its own.
      auto* parent = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
      parent->parent = nullptr;
      parent->childs[0] = nodes[i];
      parent->childs[1] = nodes[i + 1];
      Merge(nodes[i]->volume, nodes[i + 1]->volume, parent->volume);
      nodes[i]->parent = nodes[i + 1]->parent = parent;
      nodes[kept++] = parent;
    }
    if (nodes.size() % 2 != 0) nodes[kept++] = nodes.back();
    nodes.resize(kept);
  }
  return nodes.empty() ? nullptr : nodes.front();
}

// The static bodies held back go in together. Added one by one, each would search the trees for
// its place, to be rebuilt at the end anyway: each goes in as a tree of its own (a tree without a
// root takes a leaf as it is), the leaves are joined under the trees as they stood, and both trees
// are built anew from all their leaves at once. Their pairs are not searched body by body either:
// the next step's broadphase finds every new pair in one walk of its trees against each other.
void AddHeldStatics(World& w) {
  if (w.held.empty()) return;
  const std::vector<Body*> held = std::move(w.held);
  w.held.clear();
  w.broadphase.m_deferedcollide = true;
  btDbvt& added = w.broadphase.m_sets[0];
  std::vector<btDbvtNode*> broad{added.m_root}, statics{w.statics.m_root};
  broad.reserve(held.size() + 1);
  statics.reserve(held.size() + 1);
  for (Body* b : held) {
    b->held = false;
    added.m_root = nullptr;
    w.statics.m_root = nullptr;
    PutInWorld(w, *b, false);
    if (!b->in_world) continue;  // beyond the world's reach
    broad.push_back(static_cast<btDbvtProxy*>(b->body->getBroadphaseHandle())->leaf);
    statics.push_back(b->static_leaf);
  }
  added.m_root = JoinTrees(std::move(broad));
  w.statics.m_root = JoinTrees(std::move(statics));
  added.optimizeTopDown(kRebuildBottomUp);
  w.leaves_at_rebuild = added.m_leaves;
  w.statics.optimizeTopDown(kRebuildBottomUp);
}

void World::FinishShapes() {
  for (auto& m : building) m->Finish();
  building.clear();
  AddHeldStatics(*this);
}

void RemoveFromWorld(Body& b) {
  if (b.held) {
    World& w = Physics();
    w.held.erase(std::find(w.held.begin(), w.held.end(), &b));
    b.held = false;
    return;
  }
  if (!b.in_world) return;
  // The dynamics world looks for every body it removes among its moving ones, one by one: for a
  // static body, which is never among them, taking a scene of many apart would cost their product.
  if (b.body->isStaticObject())
    Physics().world.btCollisionWorld::removeCollisionObject(b.body.get());
  else
    Physics().world.removeRigidBody(b.body.get());
  b.in_world = false;
  if (b.static_leaf) Physics().statics.remove(b.static_leaf);
  b.static_leaf = nullptr;
  if (!b.moving) Physics().static_box_stale = true;
}

void MakeBody(int64_t e, int64_t type, float mass, float elasticity, float friction) {
  EntityRecord* r = FindEntity(e);
  if (!r) return;
  PhysicsRemoveBody(e);
  if (type <= 0) return;
  WorldTransform w = world_transform(MakeHandle(EngineKind::kEntity, e));
  auto b = std::make_unique<Body>();
  b->entity = e;
  b->moving = type != 1;
  b->character = type == 4;
  b->group = r->body_group;
  // A moving body without mass would stand still as if static.
  if (!b->moving)
    mass = 0;
  else if (!(mass > 0))
    mass = 1;
  b->mass = mass;
  BuildShape(*b, *r, w, type);
  btVector3 inertia(0, 0, 0);
  if (b->moving) b->shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b->shape.get(), inertia);
  info.m_restitution = elasticity;
  info.m_friction = friction;
  info.m_startWorldTransform = BodyTransform(e, *b);
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b.get());
  if (type == 4) b->body->setAngularFactor(0);  // actors stay upright
  if (b->moving) {
    btVector3 low, high;
    b->shape->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half_size = (high - low) * 0.5f;
    const btScalar swept = half_size[half_size.minAxis()] * kSweptShare;
    b->body->setCcdMotionThreshold(swept);
    b->body->setCcdSweptSphereRadius(swept);
  }
  if (b->mesh)
    b->body->setCollisionFlags(b->body->getCollisionFlags() |
                               btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  Body& body = *b;
  Physics().bodies[e] = std::move(b);
  AddToWorld(body);
  r->body = BodyInfo{type, mass, elasticity, friction, false, {1, 1, 1}};
}

// After a step: each moving body places its entity.
void PlaceEntities() {
  for (auto& [e, b] : g_world->bodies) {
    if (!b->moving || !b->in_world) continue;
    EntityRecord* r = FindEntity(e);
    if (!r) continue;
    if (!WithinReach(*b)) {
      RemoveFromWorld(*b);
      continue;
    }
    const btTransform& t = b->body->getWorldTransform();
    Quat rotation = FromBt(t.getRotation());
    Vec3 origin = FromBt(t.getOrigin()) - Rotate(rotation, b->centre);
    if (r->place.parent) {
      rotation = NormalizedQuat(Conjugate(world_transform(r->place.parent).rotation) * rotation);
      SetWorldPosition(MakeHandle(EngineKind::kEntity, e), origin);
    } else {
      r->place.position = origin;
    }
    r->place.rotation = rotation;
  }
}

}  // namespace

bool kengine::TrianglesBox(const MeshData& mesh, Vec3& low, Vec3& high) {
  constexpr float kLimit = static_cast<float>(BT_LARGE_FLOAT);
  const size_t used = mesh.indices.size() / 3 * 3;  // whole triangles
  if (used == 0) return false;
  for (size_t n = 0; n < used; ++n) {
    const uint32_t index = mesh.indices[n];
    if (index >= mesh.positions.size()) return false;
    const Vec3& p = mesh.positions[index];
    if (!(std::fabs(p.x) < kLimit && std::fabs(p.y) < kLimit && std::fabs(p.z) < kLimit))
      return false;
    if (n == 0) low = high = p;
    // Strictly: of equal values (+0 and -0) the first met stays, as in Bullet's search.
    if (p.x < low.x) low.x = p.x;
    if (p.y < low.y) low.y = p.y;
    if (p.z < low.z) low.z = p.z;
    if (p.x > high.x) high.x = p.x;
    if (p.y > high.y) high.y = p.y;
    if (p.z > high.z) high.z = p.z;
  }
  // As Bullet keeps it: each side plus or minus the shape's margin of 0, which makes a highest -0
  // a +0.
  high = high + Vec3{0, 0, 0};
  low = low - Vec3{0, 0, 0};
  return true;
}

void kengine::PhysicsRemoveBody(int64_t e) {
  if (EntityRecord* r = FindEntity(e)) r->body = BodyInfo{};
  Body* b = FindBody(e);
  if (!b) return;
  RemoveFromWorld(*b);
  g_world->bodies.erase(e);
}

void kengine::PhysicsTeleport(int64_t e, BodyMotion motion) {
  Body* b = FindBody(e);
  if (!b) return;
  btTransform t = BodyTransform(e, *b);
  b->body->setWorldTransform(t);
  b->body->setInterpolationWorldTransform(t);
  if (b->in_world && !WithinReach(*b)) {
    RemoveFromWorld(*b);
    return;
  }
  // Back within reach: in again, unless it was switched off meanwhile.
  if (b->outside && !FindEntity(e)->body.disabled) {
    AddToWorld(*b);
    if (!b->in_world) return;
  }
  if (motion == BodyMotion::kStop) {
    b->body->setLinearVelocity({0, 0, 0});
    b->body->setAngularVelocity({0, 0, 0});
    // Put somewhere, a walker has come at no speed: the solver must not hand one on.
    b->walk.velocity.setZero();
    b->walk.stepped_from = t.getOrigin();
  }
  b->body->activate(true);
  if (b->in_world) Physics().world.updateSingleAabb(b->body.get());
  if (b->static_leaf) {
    btDbvtVolume volume = StaticVolume(*b->body);
    Physics().statics.update(b->static_leaf, volume);
  }
  if (!b->moving) {
    Physics().static_box_stale = true;
    b->moved = ++Physics().static_moves;
  }
}

// A walking body's speed is the mover's own; the solver's is only what it hands to loose bodies.
float kengine::PhysicsSpeed(int64_t e) {
  Body* b = FindBody(e);
  if (!b) return 0;
  const btVector3& v = b->walk.walking ? b->walk.velocity : b->body->getLinearVelocity();
  return static_cast<float>(v.length());
}

void kengine::PhysicsSetSpeed(int64_t e, float speed) {
  Body* b = FindBody(e);
  if (!b || !b->moving) return;
  if (b->walk.walking) {
    btVector3& v = b->walk.velocity;
    if (v.length() > 0) v *= speed / v.length();
    return;
  }
  btVector3 v = b->body->getLinearVelocity();
  if (v.length() <= 0) return;  // no direction to keep
  b->body->setLinearVelocity(v * (speed / v.length()));
  b->body->activate(true);
}

void kengine::PhysicsStep(float seconds) {
  EngineModel& s = engine_model();
  s.collisions.clear();
  s.collision_cursor = -1;
  if (!(seconds > 0) || !g_world) return;
  World& w = *g_world;
  w.FinishShapes();
  w.contacts.clear();
  w.contact_index.clear();
  // The walkers move on their own first; the solver then sees them where they are, coming at the
  // speed they came since the last step, and pushes the loose bodies they walk into.
  for (auto& [e, b] : w.bodies) {
    if (!b->walk.walking || !b->in_world) continue;
    MoveWalker(*b, seconds);
    const btVector3 at = b->body->getWorldTransform().getOrigin();
    b->body->setLinearVelocity((at - b->walk.stepped_from) / seconds);
    b->walk.stepped_from = at;
  }
  int steps = std::clamp(static_cast<int>(std::ceil(seconds / kSubstep)), 1, kMaxSubsteps);
  float h = seconds / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    w.world.stepSimulation(h, 0);
    w.broadphase.m_deferedcollide = false;  // the pairs the held bodies brought are found
  }
  PlaceEntities();
  for (const CollisionEntry& touch : w.slide_touches)
    if (w.contact_index.try_emplace({touch.first, touch.second}, w.contacts.size()).second)
      w.contacts.push_back(touch);
  w.slide_touches.clear();
  w.slide_touched.clear();
  if (s.collisions_enabled) s.collisions = w.contacts;
}

void kengine::PhysicsReset() {
  TakeMadeWorld();
  g_world.reset();
}

void EnableWorldPhysics(int64_t on) {
  engine_model().physics_enabled = on != 0;
  WorldMaker& maker = Maker();
  if (on != 0 && !g_world && !maker.thread.joinable())
    maker.thread = std::thread([&maker] { maker.made = std::make_unique<World>(); });
}
void HoldStaticBodies(int64_t on) {
  g_hold_statics = on != 0;
  if (!g_hold_statics && g_world) AddHeldStatics(*g_world);
}
void EnableWorldCollisions(int64_t on) { engine_model().collisions_enabled = on != 0; }
void WorldDebug(int64_t mode) { engine_model().world_debug = mode; }

// --- the debug drawing ---

namespace {

// Bullet's debug modes are bits: 1 draws the shapes as wire frames, 2 their bounding boxes;
// the game's two modes are those.
class LineCollector : public btIDebugDraw {
 public:
  LineCollector(int mode, std::vector<DebugLine>& out, size_t max_lines)
      : mode_(mode), out_(out), max_lines_(max_lines) {}
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& colour) override {
    if (out_.size() >= max_lines_) return;
    auto channel = [](btScalar c) {
      return static_cast<int64_t>(std::lround(std::clamp<btScalar>(c, 0, 1) * 255));
    };
    out_.push_back({FromBt(from), FromBt(to),
                    channel(colour.x()) | channel(colour.y()) << 8 | channel(colour.z()) << 16});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                        const btVector3&) override {}
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  int mode_;
  std::vector<DebugLine>& out_;
  size_t max_lines_;
};

}  // namespace

void kengine::physics_debug_lines(std::vector<DebugLine>& out, size_t max_lines) {
  out.clear();
  const int64_t mode = engine_model().world_debug;
  if ((mode != 1 && mode != 2) || !g_world) return;
  g_world->FinishShapes();
  LineCollector collector(mode == 1 ? btIDebugDraw::DBG_DrawWireframe : btIDebugDraw::DBG_DrawAabb,
                          out, max_lines);
  g_world->world.setDebugDrawer(&collector);
  g_world->world.debugDrawWorld();
  g_world->world.setDebugDrawer(nullptr);
}

void CreateEntityBody2(int64_t e, int64_t type, float mass) {
  MakeBody(e, type, mass, kDefaultElasticity, kDefaultFriction);
}

void CreateEntityBody3(int64_t e, int64_t type, float mass, float elasticity, float friction) {
  MakeBody(e, type, mass, elasticity, friction);
}

void FreeEntityBody(int64_t e) { PhysicsRemoveBody(e); }

void DisableEntityBody(int64_t e, int64_t off) {
  Body* b = FindBody(e);
  if (!b) return;
  if (off != 0) {
    RemoveFromWorld(*b);
  } else {
    AddToWorld(*b);
    PhysicsTeleport(e, BodyMotion::kStop);  // it may have been moved while out of the world
  }
  FindEntity(e)->body.disabled = off != 0;
}

void ApplyEntityImpulse(int64_t e, float ix, float iy, float iz) {
  Body* b = FindBody(e);
  if (!b || !b->moving) return;
  // A walker takes the push as a speed of its own, and stays upright.
  if (b->walk.walking) {
    b->walk.velocity += btVector3(ix, iy, iz) / b->mass;
    return;
  }
  b->body->activate(true);
  b->body->applyCentralImpulse({ix, iy, iz});
}

void ApplyEntityImpulse2(int64_t e, float ix, float iy, float iz, float px, float py, float pz) {
  Body* b = FindBody(e);
  if (!b || !b->moving) return;
  if (b->walk.walking) {
    ApplyEntityImpulse(e, ix, iy, iz);
    return;
  }
  b->body->activate(true);
  // The point is in the body's own axes; Bullet wants it in world axes from the centre.
  btVector3 at = quatRotate(b->body->getWorldTransform().getRotation(), btVector3(px, py, pz));
  b->body->applyImpulse({ix, iy, iz}, at);
}

void EntityLinearFactor(int64_t e, float fx, float fy, float fz) {
  Body* b = FindBody(e);
  if (!b) return;
  b->body->setLinearFactor({fx, fy, fz});
  FindEntity(e)->body.linear_factor = {fx, fy, fz};
}

void EntityBodyGroup(int64_t e, int64_t group) {
  EntityRecord* r = FindEntity(e);
  if (!r) return;
  r->body_group = group;
  Body* b = FindBody(e);
  if (!b || b->group == group) return;
  b->group = group;
  // The broadphase finds a body's pairs when it takes it in: it is taken in again, under its new
  // group. That searches every pair of the world, which a group given before the body spares.
  if (!b->in_world) return;
  g_world->world.refreshBroadphaseProxy(b->body.get());
  b->body->activate(true);  // asleep, it would not feel what it meets now
}

// --- the collision report ---

void ExamineWorldCollisions(int64_t) { engine_model().collision_cursor = -1; }

int NextWorldCollision() {
  EngineModel& s = engine_model();
  if (s.collision_cursor + 1 >= static_cast<int64_t>(s.collisions.size())) {
    s.collision_cursor = static_cast<int64_t>(s.collisions.size());
    return 0;
  }
  ++s.collision_cursor;
  return 1;
}

namespace {

const CollisionEntry* Current() {
  const EngineModel& s = engine_model();
  if (s.collision_cursor < 0 || s.collision_cursor >= static_cast<int64_t>(s.collisions.size()))
    return nullptr;
  return &s.collisions[static_cast<size_t>(s.collision_cursor)];
}

}  // namespace

int64_t FirstWorldCollisionEntity() { return Current() ? Current()->first : 0; }
int64_t SecondWorldCollisionEntity() { return Current() ? Current()->second : 0; }
void WorldCollisionContact() {
  engine_model().vector_register = Current() ? Current()->contact : Vec3{};
}
void WorldCollisionAppliedImpulse() {
  engine_model().vector_register = Current() ? Current()->impulse : Vec3{};
}
float GetX() { return engine_model().vector_register.x; }
float GetY() { return engine_model().vector_register.y; }
float GetZ() { return engine_model().vector_register.z; }

// --- ray casts ---

namespace {

// The nearest body a ray meets, passing through those of the entities it skips. Solid pieces are
// set aside, to be met by their faces.
class NearestOther : public btCollisionWorld::ClosestRayResultCallback {
 public:
  NearestOther(const btVector3& from, const btVector3& to, int64_t skip1, int64_t skip2)
      : ClosestRayResultCallback(from, to), skip1_(skip1), skip2_(skip2) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const Body* b = BodyOf(object);
    if (b && (b->entity == skip1_ || b->entity == skip2_)) return false;
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    if (!object->getCollisionShape()->getUserPointer())
      return !BeyondNearest(*proxy) && !MissesUpright(*object);
    solids_.push_back(object);
    return false;
  }
  // The solids the ray passed near, by their faces.
  void MeetSolids() {
    const btTransform from(btQuaternion::getIdentity(), m_rayFromWorld);
    const btTransform to(btQuaternion::getIdentity(), m_rayToWorld);
    for (btCollisionObject* object : solids_)
      if (!BeyondNearest(*object->getBroadphaseHandle()))
        btCollisionWorld::rayTestSingle(
            from, to, object,
            static_cast<const SolidShape*>(object->getCollisionShape()->getUserPointer())->Faces(),
            object->getWorldTransform(), *this);
  }

 private:
  // Whether the ray enters the body's box only past the nearest hit found so far: nothing in it
  // can be nearer, and the test of its shape, the costly part of a ray through a crowd, is
  // skipped. The box is widened by a slack, so that rounding never skips a nearer hit.
  bool BeyondNearest(const btBroadphaseProxy& proxy) const {
    if (!hasHit()) return false;
    const btVector3 ray = m_rayToWorld - m_rayFromWorld;
    btScalar enter = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const btScalar low = proxy.m_aabbMin[axis] - kRaySlack;
      const btScalar high = proxy.m_aabbMax[axis] + kRaySlack;
      const btScalar from = m_rayFromWorld[axis];
      if (ray[axis] == 0) continue;
      const btScalar t = ((ray[axis] > 0 ? low : high) - from) / ray[axis];
      enter = std::max(enter, t);
    }
    return enter > m_closestHitFraction;
  }
  // Whether the shape test of an upright cylinder (an actor's body) can be left out: the ray
  // passes it farther from its axis than its radius, or starts deep inside it, which a ray test of
  // a convex shape never reports. In a crowd the ray crosses the boxes of many neighbours, and
  // starts inside those that overlap the caster, without meeting their bodies.
  bool MissesUpright(const btCollisionObject& object) const {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != CYLINDER_SHAPE_PROXYTYPE) return false;
    const auto* cylinder = static_cast<const btCylinderShape*>(shape);
    if (cylinder->getUpAxis() != 1) return false;
    const btTransform& t = object.getWorldTransform();
    const btVector3 a = t.invXform(m_rayFromWorld), b = t.invXform(m_rayToWorld);
    const btVector3 half = cylinder->getHalfExtentsWithMargin();
    const btScalar reach = half.x() + cylinder->getMargin() + kRaySlack;
    // The distance of the axis from the ray seen from above.
    const btScalar dx = b.x() - a.x(), dz = b.z() - a.z();
    const btScalar length2 = dx * dx + dz * dz;
    const btScalar f =
        length2 > 0 ? std::clamp<btScalar>(-(a.x() * dx + a.z() * dz) / length2, 0, 1) : 0;
    const btScalar x = a.x() + dx * f, z = a.z() + dz * f;
    if (x * x + z * z > reach * reach) return true;
    const btScalar inner = half.x() - kInsideDepth;
    return a.x() * a.x() + a.z() * a.z() < inner * inner &&
           std::fabs(a.y()) < half.y() - kInsideDepth;
  }
  int64_t skip1_, skip2_;
  mutable std::vector<btCollisionObject*> solids_;
};

}  // namespace

int64_t RayCollideExcept(float x1, float y1, float z1, float x2, float y2, float z2, int64_t skip1,
                         int64_t skip2) {
  EngineModel& s = engine_model();
  s.pick = {-1.0e9f, -1.0e9f, -1.0e9f};
  btVector3 from(x1, y1, z1), to(x2, y2, z2);
  if ((to - from).length() <= 1e-6f || !g_world) return -1;
  g_world->FinishShapes();
  NearestOther hit(from, to, skip1, skip2);
  g_world->world.rayTest(from, to, hit);
  hit.MeetSolids();
  if (!hit.hasHit() || !hit.m_collisionObject) return -1;
  const Body* b = BodyOf(hit.m_collisionObject);
  if (!b) return -1;
  s.pick = FromBt(hit.m_hitPointWorld);
  return b->entity;
}

int64_t RayCollide(float x1, float y1, float z1, float x2, float y2, float z2) {
  return RayCollideExcept(x1, y1, z1, x2, y2, z2, -1, -1);
}

float PickX() { return engine_model().pick.x; }
float PickY() { return engine_model().pick.y; }
float PickZ() { return engine_model().pick.z; }

// --- what the character mover asks of the world ---

namespace {

// The static bodies in a volume, in the tree's order.
struct StaticsMet : btDbvt::ICollide {
  std::vector<btCollisionObject*> found;
  void Process(const btDbvtNode* leaf) override {
    found.push_back(static_cast<btCollisionObject*>(leaf->data));
  }
};

// Where the broadphase's search meets a body: its dynamic tree before its fixed one, and in a
// tree, depth first, a node's second child before its first. A sweep that starts touching two
// bodies stops at the first it tests.
std::vector<uint8_t> BroadphaseOrder(const btCollisionObject& object) {
  const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
  std::vector<uint8_t> path;
  for (const btDbvtNode* node = proxy->leaf; node->parent; node = node->parent)
    path.push_back(node->parent->childs[1] == node ? 0 : 1);
  path.push_back(proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0);
  std::reverse(path.begin(), path.end());
  return path;
}

// The convex sweep of the world (btCollisionWorld::convexSweepTest) over the static bodies alone.
// The tree gives every static body near the sweep; of those, the shape test is made for the ones
// the broadphase's own test takes, by their boxes there: a body whose box only touches the
// sweep's is no candidate, as a floor under a walker is not. They are tested in the broadphase's
// order.
void SweepStaticsOnly(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                      btCollisionWorld::ConvexResultCallback& hit) {
  btDbvt& statics = g_world->statics;
  if (!statics.m_root) return;
  btVector3 cast_low, cast_high;
  {
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
    btTransform turn = btTransform::getIdentity();
    turn.setRotation(from.getRotation());
    shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1, cast_low, cast_high);
  }
  const btVector3 origin = from.getOrigin(), motion = to.getOrigin() - origin;
  const btVector3 direction = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
  btVector3 inverse;
  unsigned signs[3];
  for (int axis = 0; axis < 3; ++axis) {
    inverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
    signs[axis] = inverse[axis] < 0;
  }
  const btScalar length = direction.dot(motion);
  const btVector3 slack(kStaticSlack, kStaticSlack, kStaticSlack);
  btVector3 low = origin + cast_low, high = origin + cast_high;
  low.setMin(to.getOrigin() + cast_low);
  high.setMax(to.getOrigin() + cast_high);
  StaticsMet met;
  statics.collideTV(statics.m_root, btDbvtVolume::FromMM(low - slack, high + slack), met);
  std::erase_if(met.found, [&](const btCollisionObject* object) {
    const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
    const btVector3 bounds[2] = {proxy->leaf->volume.Mins() - cast_high,
                                 proxy->leaf->volume.Maxs() - cast_low};
    btScalar enter = 1;
    return !btRayAabb2(origin, inverse, signs, bounds, enter, 0, length);
  });
  if (met.found.size() > 1) {
    std::vector<std::pair<std::vector<uint8_t>, btCollisionObject*>> ordered;
    for (btCollisionObject* object : met.found)
      ordered.emplace_back(BroadphaseOrder(*object), object);
    std::sort(ordered.begin(), ordered.end());
    for (size_t i = 0; i < ordered.size(); ++i) met.found[i] = ordered[i].second;
  }
  for (btCollisionObject* object : met.found) {
    if (hit.m_closestHitFraction == 0) break;
    if (hit.needsCollision(object->getBroadphaseHandle()))
      btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                          object->getWorldTransform(), hit, 0);
  }
}

// Moving bodies whose broadphase boxes meet a box.
struct MovingMet : btBroadphaseAabbCallback {
  std::vector<Body*>& found;
  explicit MovingMet(std::vector<Body*>& out) : found(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    Body* b = const_cast<Body*>(BodyOf(object));
    if (b && b->moving) found.push_back(b);
    return true;
  }
};

}  // namespace

Body* kengine::FindPhysicsBody(int64_t e) {
  if (!g_world) return nullptr;
  auto it = g_world->bodies.find(e);
  return it == g_world->bodies.end() ? nullptr : it->second.get();
}

void kengine::FinishPhysicsShapes() { Physics().FinishShapes(); }

uint64_t kengine::StaticMoves() { return Physics().static_moves; }

btCollisionWorld& kengine::PhysicsCollisionWorld() { return Physics().world; }

void kengine::SweepStaticBodies(const btConvexShape& shape, const btTransform& from,
                                const btTransform& to,
                                btCollisionWorld::ConvexResultCallback& hit) {
  SweepStaticsOnly(shape, from, to, hit);
}

void kengine::StaticBodiesIn(const btVector3& low, const btVector3& high,
                             std::vector<btCollisionObject*>& out) {
  out.clear();
  btDbvt& statics = Physics().statics;
  if (!statics.m_root) return;
  StaticsMet met;
  statics.collideTV(statics.m_root, btDbvtVolume::FromMM(low, high), met);
  out = std::move(met.found);
}

void kengine::MovingBodiesIn(const btVector3& low, const btVector3& high, std::vector<Body*>& out) {
  out.clear();
  MovingMet met(out);
  Physics().broadphase.aabbTest(low, high, met);
  // The broadphase's order depends on its trees' history: by number, every run is the same.
  std::sort(out.begin(), out.end(),
            [](const Body* a, const Body* b) { return a->entity < b->entity; });
}

void kengine::NoteTouch(int64_t mover, int64_t other, Vec3 point) {
  World& w = Physics();
  if (w.slide_touched.insert({mover, other}).second)
    w.slide_touches.push_back({mover, other, point, {}});
}

void kengine::StartWalking(Body& b) {
  if (b.walk.walking) return;
  World& w = Physics();
  const bool in_world = b.in_world;
  if (in_world) RemoveFromWorld(b);
  btRigidBody& body = *b.body;
  b.walk = WalkerMotion{};
  b.walk.walking = true;
  b.walk.velocity = body.getLinearVelocity();
  b.walk.stepped_from = body.getWorldTransform().getOrigin();
  // Kinematic: no mass for the solver (setMassProps(0) would also call it static), no sleep, so
  // that what it walks into wakes.
  body.setMassProps(0, btVector3(0, 0, 0));
  body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
  body.setLinearVelocity({0, 0, 0});
  body.setAngularVelocity({0, 0, 0});
  body.setActivationState(DISABLE_DEACTIVATION);
  if (in_world) PutInWorld(w, b);
}

void kengine::WalkerMoved(Body& b, const btTransform& at) {
  b.body->setWorldTransform(at);
  b.body->setInterpolationWorldTransform(at);
  if (b.in_world) Physics().world.updateSingleAabb(b.body.get());
}

// --- the static world's box ---

float StaticWorldBoundingBox(int64_t selector) {
  if (!g_world) return 0;
  World& w = *g_world;
  AddHeldStatics(w);
  if (w.static_box_stale) {
    w.static_box_stale = false;
    w.has_static = false;
    for (const auto& [e, b] : w.bodies) {
      if (b->moving || !b->in_world) continue;
      btVector3 low, high;
      b->body->getAabb(low, high);
      if (!w.has_static) {
        w.static_min = low;
        w.static_max = high;
        w.has_static = true;
      } else {
        w.static_min.setMin(low);
        w.static_max.setMax(high);
      }
    }
  }
  if (!w.has_static) return 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (selector == kBoxMin[axis]) return static_cast<float>(w.static_min[axis]);
    if (selector == kBoxMax[axis]) return static_cast<float>(w.static_max[axis]);
  }
  return 0;
}
