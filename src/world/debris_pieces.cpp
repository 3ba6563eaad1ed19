/*
 * Spawns debris pieces from a named pieces group. A random number of pieces, each of a random
 * object type from the group's list, is created, scaled and scattered around a point. Each piece
 * is lifted so its box clears the ground and is added to the debris list. Pieces whose object type
 * has a physics type get a body in the chosen body group and an impulse. The impulse runs along
 * the group's direction with random spread, applied at a random offset.
 */
#include "world/debris_pieces.h"

#include <cmath>
#include <vector>

#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/defs/debris_types.h"
#include "model/defs/object_types.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/ring_objects.h"

namespace {

// Both bounds included; a maximum below the minimum always gives the maximum.
int64_t PieceCount(const PiecesGroup& group) {
  // With num_min_max {2, 5} the count is 2 plus 0 to 3, so 2 to 5 pieces; {5, 2} always gives 2.
  const int64_t low = group.num_min_max[0], high = group.num_min_max[1];
  return high < low ? high : low + rand_upto(high - low);
}

}  // namespace

void SpawnDebrisPieces(const std::string& group_name, float x, float y, float z, float scale,
                       const DebrisBodies& bodies) {
  PiecesGroup* group = debris_types.PiecesGroups.Find(group_name);
  if (!group) return;
  std::vector<std::string> kinds;
  for (group->objects_list.Reset(); const std::string* kind = group->objects_list.Next();)
    kinds.push_back(*kind);
  if (kinds.empty()) return;
  const int64_t count = PieceCount(*group);
  // Only exactly -1 selects the world scale; any other value, 0 included, is used as given.
  if (scale == -1.0f) scale = world_values.world_scale;
  const float low = group->scale_min_max[0], high = group->scale_min_max[1];
  for (int64_t n = 0; n < count; ++n) {
    // The list is copied into a vector so a piece can take its kind by index: 0 to size - 1, each
    // draw independent.
    const std::string& kind = kinds[static_cast<size_t>(rand_upto(int64_t(kinds.size()) - 1))];
    const int64_t e = CreateRingObjectEntity(kind);
    // A piece whose entity could not be made is skipped, so fewer than the count may appear.
    if (!IsEntity(e)) continue;
    // The random part is not scaled with the piece: pieces of a large burst differ little.
    const float sx = low * scale + RollFloat(high - low);
    const float sy = low * scale + RollFloat(high - low);
    const float sz = low * scale + RollFloat(high - low);
    ScaleEntity2(e, sx, sy, sz, kSpaceWorld);
    const float px = x + RollSignedFloat(group->add_shift[0]);
    const float py = y + RollSignedFloat(group->add_shift[1]);
    const float pz = z + RollSignedFloat(group->add_shift[2]);
    MoveEntity2(e, px, py, pz, kSpaceWorld);
    // This runs after scaling and placing, since the box it measures depends on both, and before
    // the body is made.
    RaiseAboveGround(e, bodies.ground);
    AddDebrisEntity(e);
    const ObjectType& type = object_types.ObjectTypes.Read(kind);
    if (type.phys_type <= 0) continue;  // a piece without a body takes no push
    // A body group of 0 leaves the piece in none.
    if (bodies.group > 0) EntityBodyGroup(e, bodies.group);
    CreateEntityBody3(e, type.phys_type, type.phys_weight, type.phys_elast, type.phys_frict);
    // The absolute value makes a negative add_impulse spread the same as a positive one around the
    // direction.
    const float ix = group->direction[0] + RollSignedFloat(std::fabs(group->add_impulse[0]));
    const float iy = group->direction[1] + RollSignedFloat(std::fabs(group->add_impulse[1]));
    const float iz = group->direction[2] + RollSignedFloat(std::fabs(group->add_impulse[2]));
    const float ox = RollSignedFloat(group->piece_center_shift);
    const float oy = RollSignedFloat(group->piece_center_shift);
    const float oz = RollSignedFloat(group->piece_center_shift);
    ApplyEntityImpulse2(e, ix, iy, iz, ox, oy, oz);
  }
}

void RaiseAboveGround(int64_t entity, float ground) {
  // With ground 0 and a box bottom of -0.3, the entity rises by 0.3; with a bottom of 0.2 it
  // stays. The default ground of minus infinity never moves it.
  const float below = ground - EntityWorldBoundingBox(entity, kBoxMinY);
  if (below > 0.0f)
    MoveEntity2(entity, EntityX(entity), EntityY(entity) + below, EntityZ(entity), kSpaceWorld);
}
