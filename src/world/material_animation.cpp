#include "world/material_animation.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/environment.h"
#include "platform/engine.h"
#include "world/pulse.h"

namespace {

int64_t Round(float v) { return RoundHalfEven(v); }

int64_t WhiteWithAlpha(float alpha) { return PackClampedColour(255, 255, 255, Round(alpha)); }

// All three channels step together from colour A toward colour B and back; the step turns once
// every channel has passed B, and again once every channel is back at A. Each channel stays within
// 0 ... 255 so that the packed colour never carries into its neighbour.
void Emissive(MaterialEffect& e) {
  const ColourChannels a = SplitColour(Round(e.p1));
  const ColourChannels b = SplitColour(Round(e.p2));
  ColourChannels c = SplitColour(Round(e.p4));
  auto step = [&](int64_t channel) {
    const int64_t v = Round(static_cast<float>(channel) + e.p3);
    return v < 0 ? int64_t{0} : (v > 255 ? int64_t{255} : v);
  };
  c = {step(c.red), step(c.green), step(c.blue)};
  if (c.red >= b.red && c.green >= b.green && c.blue >= b.blue) e.p3 = -e.p3;
  if (c.red <= a.red && c.green <= a.green && c.blue <= a.blue) e.p3 = -e.p3;
  e.p4 = static_cast<float>(PackColour(c.red, c.green, c.blue));
  SetMaterialColor(e.material, 3, Round(e.p4));
}

void Alpha(MaterialEffect& e) {
  PulseBetween(e.p4, e.p3, e.p1, e.p2);
  SetMaterialColor(e.material, 0, WhiteWithAlpha(e.p4));
}

// By day the transparency follows the day's brightness; at night it keeps its evening value.
void DayTimeAlpha(MaterialEffect& e) {
  const float angle = environment.day_angle;
  const float rate = engine_config.env_skytrans_rate;
  if (angle > 0.0f && angle < 90.0f) e.p4 = angle * rate;
  if (angle > 90.0f && angle < 180.0f) e.p4 = (180.0f - angle) * rate;
  if (e.p4 > e.p2) e.p4 = e.p2;
  if (e.p4 < e.p1) e.p4 = e.p1;
  SetMaterialColor(e.material, 0, WhiteWithAlpha(e.p4));
}

// Counts p5 down from p3; when it runs out, the frame number p4 moves on (p1 after p2). True then.
bool NextFrame(MaterialEffect& e) {
  e.p5 -= 1.0f;
  if (e.p5 >= 0.0f) return false;
  e.p5 = e.p3;
  e.p4 += 1.0f;
  if (e.p4 > e.p2) e.p4 = e.p1;
  return true;
}

void AnimateLayer(MaterialEffect& e) {
  if (!NextFrame(e)) return;
  RemoveMaterialLayer(e.material);
  const ObjectType& type = object_types.ObjectTypes.Read(e.object_type);
  AddMaterialLayer2(e.material, TextureID(Round(e.p4)), type.anim_blend);
}

void AnimateMaterial(MaterialEffect& e) {
  if (NextFrame(e)) SetEntityMaterial(e.entity, MaterialID(Round(e.p4)));
}

// Past speed x divisor the offset is divided back down; a divisor of 0 leaves it running on.
void WrapOffset(float& offset, float speed, float divisor) {
  if (divisor == 0.0f) return;
  if ((offset > 0.0f && offset > speed * divisor) || (offset < 0.0f && offset < speed * divisor))
    offset /= divisor;
}

void ScrollFix(MaterialEffect& e) {
  e.p5 += e.p1;
  e.p6 += e.p2;
  WrapOffset(e.p5, e.p1, e.p3);
  WrapOffset(e.p6, e.p2, e.p4);
  ScrollMaterial2(e.material, e.p5, e.p6, 0, 0);
}

// The angle is not held at its bounds: it passes one by at most a step before it turns back.
void RotateLoopFix(MaterialEffect& e) {
  e.p5 += e.p3;
  if (e.p5 < e.p1) e.p3 = -e.p3;
  if (e.p5 > e.p2) e.p3 = -e.p3;
  RotateMaterial(e.material, e.p5, 0);
}

MaterialEffect* FirstMaterialEffect(int64_t entity) {
  List<MaterialEffect>& effects = object_entities.MaterialEffects;
  for (effects.Reset(); MaterialEffect* effect = effects.Next();)
    if (effect->entity == entity) return effect;
  return nullptr;
}

}  // namespace

void UpdateMaterialEffects() {
  List<MaterialEffect>& effects = object_entities.MaterialEffects;
  for (effects.Reset(); MaterialEffect* e = effects.Next();) {
    if (e->active != 1) continue;
    const std::string& kind = e->kind;
    if (kind == "emissive")
      Emissive(*e);
    else if (kind == "alpha")
      Alpha(*e);
    else if (kind == "day_time_alpha")
      DayTimeAlpha(*e);
    else if (kind == "anim_mat_layer")
      AnimateLayer(*e);
    else if (kind == "anim_material")
      AnimateMaterial(*e);
    else if (kind == "scroll_fix")
      ScrollFix(*e);
    else if (kind == "rotate_loop_fix")
      RotateLoopFix(*e);
  }
}

void SwitchEntityMaterialEffect(int64_t entity, bool on, bool from_second) {
  MaterialEffect* effect = FirstMaterialEffect(entity);
  if (!effect) return;
  if (effect->kind == "emissive") {
    effect->active = on ? 1 : 0;
    effect->p4 = on && from_second ? effect->p2 : effect->p1;
    if (!on) SetMaterialColor(effect->material, 3, RoundHalfEven(effect->p4));
  } else if (effect->kind == "scroll_fix") {
    effect->active = on ? 1 : 0;
  }
}

void MoveEntityMaterialEffect(int64_t entity, int64_t material) {
  if (MaterialEffect* effect = FirstMaterialEffect(entity)) effect->material = material;
}
