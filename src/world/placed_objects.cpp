/*
 * Hides static placed objects beyond the show radius from the hero and shows nearer ones again. It
 * walks placed_objects.PlacedObjectsByOrder and uses each object's type flags and its registered
 * hidden flag to decide.
 */
#include "world/placed_objects.h"

#include "core/random_geometry.h"
#include "model/actors.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "scene/placed_objects.h"

void CullFarPlacedObjects() {
  const int64_t radius = engine_config.entity_show_radius;
  // A radius below 1, or static geometry being in use, turns culling off entirely.
  if (radius < 1 || engine_config.stat_geometry_use != 0) return;
  // The hero, never created by a lookup: scene type 0 has none.
  const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
  // Moving bodies' places are taken first, so the distances below use where they stand now.
  TakeMovingBodyPlaces();
  for (const PlacedObjectRecord& record : placed_objects.PlacedObjectsByOrder) {
    const PlacedObject* object = record.get();
    if (!object || !IsEntity(object->entity)) continue;
    const ObjectType& type = object_types.ObjectTypes.Read(object->object_type);
    const float distance = Distance3D(hero.x, hero.y, hero.z, object->position[0],
                                      object->position[1], object->position[2]);
    // With radius 100, an object 150 away is hidden unless its type has show_obj_nolimit set.
    // Objects whose type has hide set are never shown here.
    if (distance > static_cast<float>(radius) && type.show_obj_nolimit == 0) {
      HideEntity(object->entity, 1);
    } else if (type.hide == 0) {
      const PlacedObject* registered = FindPlacedObject(object->entity);
      // An object hidden through its registered record stays hidden even when near.
      if (!registered || registered->hidden == 0) HideEntity(object->entity, 0);
    }
  }
}
