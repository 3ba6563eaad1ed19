// Effects: ribbon trails that follow a node, lens flares, and compositors on a camera.
#include <algorithm>

#include "platform/engine.h"
#include "platform/engine/internal.h"

using namespace kengine;

namespace {

// This is the upper bound for a ribbon's chain count. CreateRibbonEffect clamps the request into
// 1..64, so asking for 100 gives 64 and asking for 0 gives 1.
constexpr int64_t kMaxRibbonChains = 64;

EffectRecord* Find(int64_t eff) { return FindIn(engine_model().effects, eff); }

// Returns the chain slot of a ribbon effect, or nullptr when the effect is missing, is not a
// ribbon, or the index is outside 0..chains-1. The colour and width setters then do nothing.
RibbonChain* Chain(int64_t eff, int64_t chain) {
  EffectRecord* r = Find(eff);
  if (!r || r->kind != EffectKind::kRibbon || chain < 0 ||
      chain >= static_cast<int64_t>(r->chain_values.size()))
    return nullptr;
  return &r->chain_values[static_cast<size_t>(chain)];
}

// An eff of -1 asks for a free automatic number. A number outside the valid range stores nothing
// and returns 0. Storing over a number that is already used replaces that effect and gives it a
// fresh serial. It returns the number used.
int64_t Store(int64_t eff, EffectRecord r) {
  if (eff == -1) eff = AutoNumber(engine_model().effects);
  if (!ValidNumber(eff)) return 0;
  r.serial = NewSerial();
  engine_model().effects[eff] = std::move(r);
  return eff;
}

// Keeps a handle only when it is of the expected kind and gives 0 otherwise, so a wrong-kind
// handle leaves the effect unattached.
int64_t HandleOf(int64_t handle, EngineKind kind) {
  return HandleKind(handle) == kind ? handle : 0;
}

}  // namespace

int64_t CreateRibbonEffect(int64_t eff, int64_t material, int64_t chains, int64_t elements,
                           float length) {
  EffectRecord r;
  r.kind = EffectKind::kRibbon;
  r.material = MaterialFromHandle(material);
  r.chains = std::clamp<int64_t>(chains, 1, kMaxRibbonChains);
  r.elements = std::max<int64_t>(elements, 1);
  r.length = length;
  // Each chain gets one slot, so Chain's bounds check against chain_values matches r.chains.
  r.chain_values.resize(static_cast<size_t>(r.chains));
  // Of the creators, only the ribbon one returns the number; the lens flare and compositor
  // creators drop it.
  return Store(eff, std::move(r));
}

void RibbonEffectColor(int64_t eff, int64_t chain, int64_t colour, int64_t fade_colour) {
  if (RibbonChain* c = Chain(eff, chain)) {
    c->colour = colour;
    c->fade_colour = fade_colour;
  }
}

void RibbonEffectWidth(int64_t eff, int64_t chain, float width, float fade_width) {
  if (RibbonChain* c = Chain(eff, chain)) {
    c->width = width;
    c->fade_width = fade_width;
  }
}

void AttachRibbonEffect(int64_t eff, int64_t node) {
  EffectRecord* r = Find(eff);
  if (r && r->kind == EffectKind::kRibbon) r->node = HandleOf(node, EngineKind::kNode);
}

void CreateLensFlareEffect(int64_t eff, int64_t camera, int64_t node, float burst_size,
                           float halo_size, int64_t halo_material, int64_t circle_material,
                           int64_t burst_material) {
  EffectRecord r;
  r.kind = EffectKind::kLensFlare;
  r.camera = HandleOf(camera, EngineKind::kCamera);
  r.node = HandleOf(node, EngineKind::kNode);
  r.burst_size = burst_size;
  r.halo_size = halo_size;
  r.halo_material = MaterialFromHandle(halo_material);
  r.circle_material = MaterialFromHandle(circle_material);
  r.burst_material = MaterialFromHandle(burst_material);
  Store(eff, std::move(r));
}

int IsEffect(int64_t eff) { return Find(eff) ? 1 : 0; }
// Erasing a number that is not in the map does nothing.
void FreeEffect(int64_t eff) { engine_model().effects.erase(eff); }

void CreateCompositorEffect(int64_t eff, int64_t camera, const std::string& compositor) {
  // An unknown compositor name creates nothing and leaves any existing effect at eff as it was.
  if (!engine_model().compositor_scripts.count(compositor)) return;
  EffectRecord r;
  r.kind = EffectKind::kCompositor;
  r.camera = HandleOf(camera, EngineKind::kCamera);
  r.compositor = compositor;
  Store(eff, std::move(r));
}

void CompositorEffectParameter(int64_t eff, int64_t technique, int64_t pass,
                               const std::string& name, int64_t type, float a, float b, float c,
                               float d) {
  EffectRecord* r = Find(eff);
  if (!r || r->kind != EffectKind::kCompositor) return;
  // A parameter is keyed by technique, pass and name. Setting the same one again overwrites its
  // type and values in place instead of adding a duplicate.
  CompositorParameter p{technique, pass, name, type, {a, b, c, d}};
  for (CompositorParameter& q : r->parameters)
    if (q.technique == technique && q.pass == pass && q.name == name) {
      q = p;
      return;
    }
  r->parameters.push_back(p);
}
