#include "platform/engine/box_contacts.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <cmath>
#include <utility>

namespace kengine {
namespace {

// A shared edge whose triangles meet at less than this angle is a seam in a flat floor.
constexpr btScalar kFlatSeam = 0.001f;
// A box whose centre lies this close to the triangle's plane is half through it.
constexpr btScalar kCentreClear = 0.001f;

BoxCornerCounts g_counts;
bool g_adding = false;

// Up to eight corners: each the point on the triangle's plane under the corner, its w the
// corner's height over the plane (below it when negative); the plane's normal points to the box.
// Small enough for the dispatcher's pool of algorithms as Bullet sizes it.
struct CornerSet {
  btVector3 normal;
  std::array<btVector3, 8> corners;
  int count = 0;
};

const btTriangleInfoMap* EdgeInfoOf(const btCollisionObjectWrapper* triangle) {
  const btCollisionObjectWrapper* mesh = triangle->m_parent;
  if (!mesh) return nullptr;
  const btCollisionShape* shape = mesh->getCollisionShape();
  if (shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)
    shape = static_cast<const btScaledBvhTriangleMeshShape*>(shape)->getChildShape();
  if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return nullptr;
  return static_cast<const btBvhTriangleMeshShape*>(shape)->getTriangleInfoMap();
}

// Whether each edge (v0v1, v1v2, v2v0) has a neighbour in the triangle's own plane.
std::array<bool, 3> FlatSeams(const btCollisionObjectWrapper* triangle) {
  std::array<bool, 3> flat{false, false, false};
  const btTriangleInfoMap* info = EdgeInfoOf(triangle);
  if (!info) return flat;
  // The key Bullet's edge utility files a triangle under.
  const int key = (triangle->m_partId << (31 - MAX_NUM_PARTS_IN_BITS)) | triangle->m_index;
  const btTriangleInfo* edges = info->find(key);
  if (!edges) return flat;
  flat[0] = std::fabs(edges->m_edgeV0V1Angle) < kFlatSeam;
  flat[1] = std::fabs(edges->m_edgeV1V2Angle) < kFlatSeam;
  flat[2] = std::fabs(edges->m_edgeV2V0Angle) < kFlatSeam;
  return flat;
}

// The box's corners within reach of the triangle's plane, when they alone are its contacts.
bool FindCorners(const btCollisionObjectWrapper* box_wrap,
                 const btCollisionObjectWrapper* triangle_wrap, btScalar reach, CornerSet& out) {
  const auto* box = static_cast<const btBoxShape*>(box_wrap->getCollisionShape());
  const auto* triangle = static_cast<const btTriangleShape*>(triangle_wrap->getCollisionShape());
  const btTransform& at = triangle_wrap->getWorldTransform();
  const btVector3 v[3] = {at * triangle->m_vertices1[0], at * triangle->m_vertices1[1],
                          at * triangle->m_vertices1[2]};
  const btVector3 across = (v[1] - v[0]).cross(v[2] - v[0]);
  const btScalar area2 = across.length2();
  if (area2 < SIMD_EPSILON) return false;
  btVector3 normal = across / std::sqrt(area2);

  const btTransform& box_at = box_wrap->getWorldTransform();
  // The side of the plane the box's centre lies on is the side its contacts push it to.
  const btScalar centre = normal.dot(box_at.getOrigin() - v[0]);
  if (std::fabs(centre) < kCentreClear) return false;
  if (centre < 0) normal = -normal;
  const btScalar surface = normal.dot(v[0]) + triangle->getMargin();

  std::array<bool, 3> flat{};
  bool seams_read = false;
  const btVector3 half = box->getHalfExtentsWithMargin();
  const btMatrix3x3& turn = box_at.getBasis();
  const btVector3 axes[3] = {turn.getColumn(0) * half.x(), turn.getColumn(1) * half.y(),
                             turn.getColumn(2) * half.z()};
  out.count = 0;
  out.normal = normal;
  for (int i = 0; i < 8; ++i) {
    const btVector3 corner = box_at.getOrigin() + ((i & 1) ? axes[0] : -axes[0]) +
                             ((i & 2) ? axes[1] : -axes[1]) + ((i & 4) ? axes[2] : -axes[2]);
    const btScalar depth = normal.dot(corner) - surface;
    if (depth >= reach) continue;
    // Which side of each edge the corner lies over; the plane's own normal keeps the sign.
    int outside = 0, edge = -1;
    for (int e = 0; e < 3; ++e) {
      const btVector3& a = v[e];
      const btVector3& b = v[(e + 1) % 3];
      if ((b - a).cross(corner - a).dot(across) < 0) {
        ++outside;
        edge = e;
      }
    }
    if (outside == 0) {
      btVector3& under = out.corners[out.count++];
      under = corner - normal * depth;
      under.setW(depth);
      continue;
    }
    // Over a neighbour in this plane, which finds the corner itself; anything else is an edge
    // of the floor the corners cannot describe.
    if (outside > 1) return false;
    if (!seams_read) {
      flat = FlatSeams(triangle_wrap);
      seams_read = true;
    }
    if (!flat[edge]) return false;
  }
  return true;
}

class CornerContacts : public btCollisionAlgorithm {
 public:
  CornerContacts(const btCollisionAlgorithmConstructionInfo& ci, const CornerSet& set)
      : btCollisionAlgorithm(ci), set_(set) {}

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper*,
                        const btDispatcherInfo&, btManifoldResult* result) override {
    // Bullet's convention: the normal points from the second body to the first, the point lies
    // on the second.
    const bool box_first = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    g_adding = true;
    for (int i = 0; i < set_.count; ++i) {
      const btVector3& under = set_.corners[i];
      const btScalar depth = under.w();
      if (box_first)
        result->addContactPoint(set_.normal, under, depth);
      else
        result->addContactPoint(-set_.normal, under + set_.normal * depth, depth);
    }
    g_adding = false;
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray&) override {}  // the mesh's algorithm owns it

 private:
  CornerSet set_;
};

struct CornerCreate : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithmCreateFunc* fallback = nullptr;

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    const bool box_first = body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* box = box_first ? body0 : body1;
    const btCollisionObjectWrapper* triangle = box_first ? body1 : body0;
    CornerSet set;
    if (ci.m_manifold &&
        FindCorners(box, triangle, ci.m_manifold->getContactBreakingThreshold(), set)) {
      ++g_counts.corners;
      void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CornerContacts));
      return new (memory) CornerContacts(ci, set);
    }
    ++g_counts.fallbacks;
    return fallback->CreateCollisionAlgorithm(ci, body0, body1);
  }
};

}  // namespace

BoxCornerContacts::BoxCornerContacts(btCollisionDispatcher& dispatcher,
                                     btCollisionConfiguration& config) {
  for (auto [first, second] : {std::pair{BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE},
                               std::pair{TRIANGLE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE}}) {
    auto create = std::make_unique<CornerCreate>();
    create->fallback = config.getCollisionAlgorithmCreateFunc(first, second);
    dispatcher.registerCollisionCreateFunc(first, second, create.get());
    (first == BOX_SHAPE_PROXYTYPE ? box_triangle_ : triangle_box_) = std::move(create);
  }
}

BoxCornerContacts::~BoxCornerContacts() = default;

int BoxCornerContacts::AlgorithmSize() { return sizeof(CornerContacts); }

bool adding_corner_contacts() { return g_adding; }

BoxCornerCounts box_corner_counts() { return g_counts; }

}  // namespace kengine
