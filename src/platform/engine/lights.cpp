// Lights: point, directional and spot lights, placed in the world or hung on an object.
#include "platform/engine.h"
#include "platform/engine/internal.h"

using namespace kengine;

namespace {

LightRecord* Find(int64_t n) { return FindIn(engine_model().lights, n); }
// Tags n with the light kind, so the transform and attachment calls that take object handles reach
// this light.
int64_t Handle(int64_t n) { return MakeHandle(EngineKind::kLight, n); }

}  // namespace

// Reusing a number first frees the old light, detaching it; kinds 2 and 3 are kept, any other
// value, such as 0 or 7, makes a point light, and x, y, z become its local position.
void CreateLight3(int64_t n, int64_t colour, float x, float y, float z, int64_t kind) {
  if (!ValidNumber(n)) return;
  FreeLight(n);
  LightRecord r;
  r.serial = NewSerial();
  r.kind = (kind == 2 || kind == 3) ? static_cast<LightKind>(kind) : LightKind::kPoint;
  r.diffuse = colour;
  r.place.position = {x, y, z};
  engine_model().lights[n] = r;
}

void SetLightColor(int64_t n, int64_t component, int64_t colour) {
  LightRecord* r = Find(n);
  if (!r) return;
  // Component 0 sets diffuse and 1 specular; any other component changes nothing.
  if (component == 0) r->diffuse = colour;
  if (component == 1) r->specular = colour;
}

void LightAttenuation(int64_t n, float range, float strength) {
  if (LightRecord* r = Find(n)) {
    r->range = range;
    r->strength = strength;
  }
}

void DisableLightShadows(int64_t n, int64_t off) {
  // Shadows stay on only when off is 0.
  if (LightRecord* r = Find(n)) r->shadows = off == 0;
}

void LightLookAt(int64_t n, float x, float y, float z) {
  LightRecord* r = Find(n);
  if (!r) return;
  // The target is turned into the light's own space by rotating the world offset with the inverse
  // of its world rotation; a target at the light's own position leaves the direction as it was.
  WorldTransform w = world_transform(Handle(n));
  Vec3 dir = Vec3{x, y, z} - w.position;
  if (Length(dir) > 0) r->direction = Normalized(Rotate(Conjugate(w.rotation), dir));
}

void LightDirection(int64_t n, float dx, float dy, float dz) {
  LightRecord* r = Find(n);
  Vec3 dir{dx, dy, dz};
  // A zero vector is ignored; unlike LightLookAt, the direction is stored normalized with no
  // change of space.
  if (r && Length(dir) > 0) r->direction = Normalized(dir);
}

void SpotLightRange(int64_t n, float inner, float outer) {
  if (LightRecord* r = Find(n)) {
    r->spot_inner = inner;
    r->spot_outer = outer;
  }
}

void SpotLightRange2(int64_t n, float inner, float outer, float falloff) {
  if (LightRecord* r = Find(n)) {
    r->spot_inner = inner;
    r->spot_outer = outer;
    r->spot_falloff = falloff;
  }
}

void MoveLight2(int64_t n, float x, float y, float z, int64_t mode) {
  LightRecord* r = Find(n);
  if (!r) return;
  // The two offset modes write the local position directly; every other mode hands world
  // coordinates to SetWorldPosition.
  if (mode == kSpaceOffset || mode == kSpaceLightOffset)
    r->place.position = {x, y, z};  // offset in the space of what it hangs on
  else
    SetWorldPosition(Handle(n), {x, y, z});
}

void HideLight(int64_t n, int64_t hide) {
  if (LightRecord* r = Find(n)) r->hidden = hide != 0;
}

int IsLight(int64_t n) { return Find(n) ? 1 : 0; }

void FreeLight(int64_t n) {
  if (!Find(n)) return;
  DetachObject(Handle(n));
  engine_model().lights.erase(n);
}

// 0 stands for no light with that number.
int64_t LightID(int64_t n) { return Find(n) ? Handle(n) : 0; }
