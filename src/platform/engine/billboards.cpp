// Billboard groups: camera-facing quads with one material, placed or hung on an entity.
#include "platform/engine.h"
#include "platform/engine/internal.h"

using namespace kengine;

namespace {

// Keeps billboard groups in the engine model's billboard_groups map, keyed by the caller's number,
// and reaches each through Find; Handle turns that number into the engine-wide handle used for
// world placement and detaching. Creating a group first frees any group already at that number, so
// a number holds one group at a time. Billboards are addressed by the index AddBillboard returned.
// Adding, resizing or locating a billboard bumps the group's revision; moving, hiding or
// rematerialling the group does not.
BillboardGroupRecord* Find(int64_t g) { return FindIn(engine_model().billboard_groups, g); }
int64_t Handle(int64_t g) { return MakeHandle(EngineKind::kBillboardGroup, g); }

// The billboard and its group, which a change of the billboard marks as changed.
Billboard* FindBillboard(int64_t index, int64_t g, BillboardGroupRecord*& group) {
  BillboardGroupRecord* r = Find(g);
  // A negative index or one at or past the end returns null and leaves group unset, so callers
  // test the result before touching group.
  if (!r || index < 0 || index >= static_cast<int64_t>(r->billboards.size())) return nullptr;
  group = r;
  return &r->billboards[static_cast<size_t>(index)];
}

}  // namespace

// Places the group at the origin.
void CreateBillboardGroup(int64_t g, int64_t material, float width, float height) {
  CreateBillboardGroup2(g, material, width, height, 0, 0, 0);
}

void CreateBillboardGroup2(int64_t g, int64_t material, float width, float height, float x, float y,
                           float z) {
  // An invalid number creates nothing and leaves any existing group alone.
  if (!ValidNumber(g)) return;
  std::shared_ptr<MaterialData> m = MaterialFromHandle(material);
  // Replaces an existing group at g, detaching its handle, so the new record starts with no
  // billboards and revision at its default.
  FreeBillboardGroup(g);
  BillboardGroupRecord r;
  r.serial = NewSerial();
  r.material = m;
  r.width = width;
  r.height = height;
  r.place.position = {x, y, z};
  engine_model().billboard_groups[g] = r;
}

int64_t AddBillboard(int64_t g, float x, float y, float z) {
  BillboardGroupRecord* r = Find(g);
  if (!r) return 0;
  // A new billboard takes the group's current default width and height.
  r->billboards.push_back({{x, y, z}, r->width, r->height});
  ++r->revision;
  // The index is the new size minus one: the first billboard gets 0, the third gets 2.
  return static_cast<int64_t>(r->billboards.size()) - 1;
}

void ResizeBillboard(int64_t index, int64_t g, float width, float height) {
  BillboardGroupRecord* group = nullptr;
  if (Billboard* b = FindBillboard(index, g, group)) {
    b->width = width;
    b->height = height;
    // Marks the group changed so its billboards are rebuilt from the new size.
    ++group->revision;
  }
}

void BillboardLocate(int64_t index, int64_t g, float x, float y) {
  BillboardGroupRecord* group = nullptr;
  if (Billboard* b = FindBillboard(index, g, group)) {
    b->locate_x = x;
    b->locate_y = y;
    ++group->revision;
  }
}

void MoveBillboardGroup(int64_t g, float x, float y, float z) {
  // Sets the local position; MoveBillboardGroup2 instead sets the world position through the
  // handle and ignores its last argument.
  if (BillboardGroupRecord* r = Find(g)) r->place.position = {x, y, z};
}

void MoveBillboardGroup2(int64_t g, float x, float y, float z, int64_t) {
  if (Find(g)) SetWorldPosition(Handle(g), {x, y, z});
}

void BillboardGroupMaterial(int64_t g, int64_t material) {
  if (BillboardGroupRecord* r = Find(g)) r->material = MaterialFromHandle(material);
}

void HideBillboardGroup(int64_t g, int64_t hide) {
  if (BillboardGroupRecord* r = Find(g)) r->hidden = hide != 0;
}

int IsBillboardGroup(int64_t g) { return Find(g) ? 1 : 0; }

void FreeBillboardGroup(int64_t g) {
  if (!Find(g)) return;
  DetachObject(Handle(g));
  engine_model().billboard_groups.erase(g);
}

int64_t BillboardGroupID(int64_t g) { return Find(g) ? Handle(g) : 0; }
