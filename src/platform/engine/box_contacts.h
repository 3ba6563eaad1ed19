// Contacts between a box and the triangles of a static mesh, found from the box's corners.
//
// Bullet finds a box's contacts with a triangle by GJK, one point a call, and with the extra
// perturbed calls that gather a resting box's several points, four searches a triangle a
// sub-step while the box holds fewer than three points: most of a frame where hundreds of
// casings land on a floor. Where the box's corners near the triangle's plane all lie over the
// triangle (or over a neighbour in the same plane, which finds them itself), the corners are the
// contacts, found at once; any other case (an edge, a corner of the mesh, a box half through the
// triangle) goes to Bullet's own search as before.
#pragma once

#include <memory>

struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btCollisionConfiguration;

namespace kengine {

// Registers the corner contacts for boxes against triangles with the dispatcher, falling back on
// the configuration's own algorithm; both must outlive it.
class BoxCornerContacts {
 public:
  BoxCornerContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
  ~BoxCornerContacts();
  // The size the dispatcher's pool of algorithms must give each of them.
  static int AlgorithmSize();

 private:
  std::unique_ptr<btCollisionAlgorithmCreateFunc> box_triangle_, triangle_box_;
};

// True while corner contacts are being added: they lie on a triangle's face, away from its
// edges, with its normal, so the smoothing of mesh edges has nothing to do for them.
bool adding_corner_contacts();

// How many box-triangle tests took the corners and how many fell back, since the program began.
struct BoxCornerCounts {
  long long corners = 0, fallbacks = 0;
};
BoxCornerCounts box_corner_counts();

}  // namespace kengine
