// Cameras with their viewports in screen percent.
#include "platform/engine.h"
#include "platform/engine/internal.h"

using namespace kengine;

namespace {

// Keeps cameras in the engine model's cameras map, keyed by the caller's number, with the viewport
// stored exactly as given. Position and rotation live in the record's place, set either locally or
// through the handle's world transform. The getters read the world transform, so they report where
// a camera parented to something actually is, not its local offset. Every call on a missing camera
// does nothing or returns 0.
CameraRecord* Find(int64_t n) { return FindIn(engine_model().cameras, n); }
int64_t Handle(int64_t n) { return MakeHandle(EngineKind::kCamera, n); }

}  // namespace

void CreateCamera(int64_t n, float x, float y, float width, float height) {
  if (!ValidNumber(n)) return;
  // Replaces any camera already at n, detaching its handle first.
  FreeCamera(n);
  CameraRecord r;
  r.serial = NewSerial();
  r.viewport_x = x;
  r.viewport_y = y;
  r.viewport_w = width;
  r.viewport_h = height;
  engine_model().cameras[n] = r;
}

void FreeCamera(int64_t n) {
  if (!Find(n)) return;
  DetachObject(Handle(n));
  engine_model().cameras.erase(n);
}

int IsCamera(int64_t n) { return Find(n) ? 1 : 0; }
int64_t CameraID(int64_t n) { return Find(n) ? Handle(n) : 0; }

void MoveCamera(int64_t n, float dx, float dy, float dz) {
  if (CameraRecord* r = Find(n)) r->place.position = {dx, dy, dz};
}

void MoveCamera2(int64_t n, float x, float y, float z, int64_t mode) {
  CameraRecord* r = Find(n);
  if (!r) return;
  // Offset mode adds to the local position; any other mode sets the world position.
  if (mode == kSpaceOffset)
    r->place.position = r->place.position + Vec3{x, y, z};
  else
    SetWorldPosition(Handle(n), {x, y, z});
}

void RotateCamera(int64_t n, float pitch, float yaw, float roll) {
  RotateCamera2(n, pitch, yaw, roll, kSpaceWorld);
}

void RotateCamera2(int64_t n, float pitch, float yaw, float roll, int64_t mode) {
  CameraRecord* r = Find(n);
  if (!r) return;
  Quat q = QuatFromEuler(pitch, yaw, roll);
  // Offset mode multiplies the new rotation on the right, turning the camera within its own frame,
  // and renormalises so repeated turns do not drift.
  if (mode == kSpaceOffset) q = NormalizedQuat(r->place.rotation * q);
  r->place.rotation = q;
}

void CameraLookAt(int64_t n, float x, float y, float z) {
  CameraRecord* r = Find(n);
  if (!r) return;
  Vec3 dir = Vec3{x, y, z} - world_transform(Handle(n)).position;
  // A target at the camera's own position gives no direction, so the rotation is left as it was.
  if (Length(dir) <= 0) return;
  // The world look rotation is taken back into the parent's frame: with a parent yawed 90 degrees
  // and a target needing a 90-degree yaw, the local rotation comes out as identity.
  Quat parent = r->place.parent ? world_transform(r->place.parent).rotation : Quat{};
  r->place.rotation = NormalizedQuat(Conjugate(parent) * LookRotation(dir));
}

void CameraFOV(int64_t n, float degrees) {
  if (CameraRecord* r = Find(n)) r->fov = degrees;
}

void CameraRange(int64_t n, float near_clip, float far_clip) {
  if (CameraRecord* r = Find(n)) {
    r->near_clip = near_clip;
    r->far_clip = far_clip;
  }
}

void CameraBackColor(int64_t n, int64_t colour) {
  if (CameraRecord* r = Find(n)) r->back_colour = colour;
}

float CameraX(int64_t n) { return Find(n) ? world_transform(Handle(n)).position.x : 0; }
float CameraY(int64_t n) { return Find(n) ? world_transform(Handle(n)).position.y : 0; }
float CameraZ(int64_t n) { return Find(n) ? world_transform(Handle(n)).position.z : 0; }

float CameraYaw(int64_t n) {
  if (!Find(n)) return 0;
  float pitch, yaw, roll;
  // Yaw comes from the world rotation, so a parent's turn is included.
  EulerFromQuat(world_transform(Handle(n)).rotation, pitch, yaw, roll);
  return yaw;
}
