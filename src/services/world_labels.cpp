#include "services/world_labels.h"

#include <algorithm>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "platform/draw2d.h"
#include "platform/engine.h"
#include "services/hero_placement.h"

namespace {

constexpr int64_t kTextureWidth = 96;
constexpr int64_t kTextureHeight = 24;
constexpr float kStartAlpha = 255.0f;
constexpr float kRemoveBelowAlpha = 2.0f;
constexpr int64_t kAdditiveBlending = 1;
constexpr int64_t kAmbientColour = 2;
constexpr int64_t kDepthWriteAttribute = 6;

bool IsLabelGroup(int64_t group) {
  List<WorldLabel>& labels = world_labels.WorldLabels;
  for (labels.Reset(); const WorldLabel* label = labels.Next();)
    if (label->group == group) return true;
  return false;
}

// Both pools wrap from the last number back to the first one itself: first + 1 is handed out
// first, and the first number after the last. Numbers held by living labels are skipped; when all
// are held the result is -1 and the pool stays where it was.
int64_t TakePoolNumber(int64_t& next, int64_t first, int64_t last, bool (*alive)(int64_t)) {
  int64_t before = next;
  int64_t n = TakeWrappingNumber(next, first - 1, last, alive);
  if (!alive(n)) return n;
  next = before;
  return -1;
}

float LabelScale(const WorldLabel& label, const HeroPlacement& hero) {
  float d = Distance3D(label.x, label.y, label.z, hero.x, hero.y, hero.z);
  const WorldValues& w = world_values;
  if (d > w.label_fade_distance) return w.label_scale_max;
  return std::max(d / w.label_fade_distance * w.label_scale_max, w.label_scale_min);
}

}  // namespace

void CreateWorldLabel(float x, float y, float z, const std::string& text, int64_t colour) {
  NumberPools& p = number_pools;
  // With every number held by a living label no label is made: replacing one would cut that
  // label off, and its own removal would later free the new label's group.
  int64_t g = TakePoolNumber(p.label_billboard_next, p.label_billboard_first,
                             p.label_billboard_last, IsLabelGroup);
  if (g < 0) return;
  int64_t m = TakePoolNumber(p.instance_material_next, p.instance_material_first,
                             p.instance_material_last, IsWorldLabelMaterial);
  if (m < 0) return;

  CreateTexture(m, kTextureWidth, kTextureHeight);
  LockTexture(m);
  draw_font(kLabelFont);
  draw_text(static_cast<int>(kTextureWidth / 2 - text_width(text) / 2), 0, text, colour);
  draw_end();
  CreateMaterial(m, TextureID(m));
  MaterialBlendingMode(m, kAdditiveBlending);
  // The black around the text adds nothing, but written into the depth buffer it would hide what
  // is drawn after it behind a dark plate.
  SetMaterialAttribute(m, kDepthWriteAttribute, 0);
  const WorldValues& w = world_values;
  CreateBillboardGroup2(g, MaterialID(m), static_cast<float>(w.label_billboard_width),
                        static_cast<float>(w.label_billboard_height), x, y, z);
  AddBillboard(g, 0, 0, 0);

  List<WorldLabel>& labels = world_labels.WorldLabels;
  labels.Append() = {g, m, x, y, z, kStartAlpha};
}

void UpdateWorldLabels() {
  const WorldValues& w = world_values;
  const HeroPlacement hero = GetHeroPlacement();
  List<WorldLabel>& labels = world_labels.WorldLabels;
  for (labels.Reset(); WorldLabel* label = labels.Next();) {
    label->y += w.label_grow_rate;
    label->alpha -= w.label_fade_rate;
    if (label->alpha < kRemoveBelowAlpha) {
      FreeBillboardGroup(label->group);
      labels.DeleteCurrent();
      continue;
    }
    // The scene teardown frees the label groups: such a label only fades out.
    if (!IsBillboardGroup(label->group)) continue;
    int64_t a = RoundHalfEven(label->alpha);
    SetMaterialColor(label->material, kAmbientColour, PackColour(a, a, a, a));
    float scale = LabelScale(*label, hero);
    ResizeBillboard(0, label->group, static_cast<float>(w.label_billboard_width) * scale,
                    static_cast<float>(w.label_billboard_height) * scale);
    MoveBillboardGroup2(label->group, label->x, label->y, label->z, kSpaceWorld);
  }
}

bool IsWorldLabelMaterial(int64_t material) {
  List<WorldLabel>& labels = world_labels.WorldLabels;
  for (labels.Reset(); const WorldLabel* label = labels.Next();)
    if (label->material == material) return true;
  return false;
}
