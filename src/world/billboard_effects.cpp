#include "world/billboard_effects.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/defs/special_effect_types.h"
#include "model/environment.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "world/pulse.h"

namespace {

bool HasLight(const BillboardGroup& g) { return g.light > 0 && IsLight(g.light) != 0; }

// The material number at that index of the frame materials; 0 outside them.
int64_t FrameMaterial(List<int64_t>& materials, int64_t index) {
  int64_t i = 0;
  for (materials.Reset(); const int64_t* m = materials.Next(); ++i)
    if (i == index) return *m;
  return 0;
}

// Another frame, drawn at random; a group of fewer than two frames keeps the one it shows.
void ChangeFrameAtRandom(BillboardGroup& g, const BillboardType& type) {
  g.alpha -= 1.0f;
  if (g.alpha >= 0.0f) return;
  g.alpha = static_cast<float>(rand_upto(RoundHalfEven(type.sfx_p1)));
  const int64_t count = g.materials.Size();
  if (count < 2) return;
  // Uniform among the frames other than the one shown: one draw, stepping over it. Until the first
  // change the group shows its first material, which no index names yet.
  const bool shows_frame = g.material_index >= 0 && g.material_index < count;
  int64_t index = rand_upto(shows_frame ? count - 2 : count - 1);
  if (shows_frame && index >= g.material_index) ++index;
  g.material_index = index;
  BillboardGroupMaterial(g.group, MaterialID(FrameMaterial(g.materials, index)));
}

void PulseAlpha(BillboardGroup& g, const BillboardType& type) {
  PulseBetween(g.alpha, g.alpha_step, type.sfx_p1, type.sfx_p2);
  SetMaterialColor(g.material_index, 0, PackClampedColour(255, 255, 255, RoundHalfEven(g.alpha)));
}

void OrbitWithTheDay(BillboardGroup& g) {
  float x = 0.0f, y = 0.0f;
  CalcPointOnEllipse(RoundHalfEven(g.orbit[0]), RoundHalfEven(g.orbit[1]), g.orbit[2], g.orbit[3],
                     environment.day_angle, x, y);
  g.position[0] = x;
  g.position[1] = y;
  MoveBillboardGroup2(g.group, x, y, g.position[2], kSpaceWorld);
}

}  // namespace

void UpdateBillboardEffects() {
  Map<BillboardGroup>& groups = billboard_effects.BillboardGroups;
  for (groups.Reset(); BillboardGroup* g = groups.Next();) {
    if (g->shown != 1) {
      HideBillboardGroup(g->group, 1);
      if (HasLight(*g)) HideLight(g->light, 1);
      continue;
    }
    HideBillboardGroup(g->group, 0);
    const BillboardType& type = special_effect_types.BillboardTypes.Read(g->billboard_type);
    // The working time hides the group from the next frame on; a negative one never runs out.
    if (g->work_countdown > 0 && --g->work_countdown == 0) g->shown = 0;
    if (type.sfx_kind == "rnd_change_mat") ChangeFrameAtRandom(*g, type);
    if (type.sfx_kind == "alpha") PulseAlpha(*g, type);
    if (g->move_kind == "day_orbit") OrbitWithTheDay(*g);
    if (HasLight(*g)) HideLight(g->light, 0);
  }
}
