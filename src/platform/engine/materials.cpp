// Materials: colours, blending and texture layers. Entities, meshes and billboard groups share
// the material object they were given, so later changes to it show on all of them; layers name
// textures by number, so replacing a texture shows in every material made from it.
#include <algorithm>

#include "platform/engine.h"
#include "platform/engine/internal.h"

using namespace kengine;

namespace {

MaterialData* Find(int64_t m) {
  auto it = engine_model().materials.find(m);
  return it == engine_model().materials.end() ? nullptr : it->second.get();
}

// The layer keeps the texture's number, not its handle, and only when the handle is of texture
// kind and that texture exists; blend and option are stored as given.
MaterialLayer TextureLayer(int64_t texture, int64_t blend, int64_t option) {
  MaterialLayer layer;
  if (HandleKind(texture) == EngineKind::kTexture &&
      engine_model().textures.count(HandleNumber(texture)))
    layer.texture = HandleNumber(texture);
  layer.blend = blend;
  layer.option = option;
  return layer;
}

// Null for an unknown material or an index outside 0 to size − 1, so index 2 on a two-layer
// material gets null.
MaterialLayer* Layer(int64_t m, int64_t index) {
  MaterialData* d = Find(m);
  if (!d || index < 0 || index >= static_cast<int64_t>(d->layers.size())) return nullptr;
  return &d->layers[static_cast<size_t>(index)];
}

}  // namespace

// An existing material at m is replaced; a valid texture handle becomes layer 0 with blend and
// option 0, while any other value adds no layer.
void CreateMaterial(int64_t m, int64_t texture) {
  if (!ValidNumber(m)) return;
  auto d = NewMaterial();
  if (HandleKind(texture) == EngineKind::kTexture &&
      engine_model().textures.count(HandleNumber(texture)))
    d->layers.push_back(TextureLayer(texture, 0, 0));
  engine_model().materials[m] = d;
}

void CopyMaterial(int64_t src, int64_t dst) {
  const MaterialData* s = Find(src);
  // Copying onto itself or onto an invalid number does nothing; otherwise dst is replaced by
  // CloneMaterial's copy of src.
  if (!s || src == dst || !ValidNumber(dst)) return;
  engine_model().materials[dst] = CloneMaterial(*s);
}

// Returns 0 when no script material has that name or the number is invalid; −1 asks AutoNumber for
// a free number, and the number used is returned.
int64_t GetScriptMaterial(int64_t m, const std::string& script_name) {
  EngineModel& s = engine_model();
  auto it = s.script_materials.find(script_name);
  if (it == s.script_materials.end()) return 0;
  if (m == -1) m = AutoNumber(s.materials);
  if (!ValidNumber(m)) return 0;
  s.materials[m] = CloneMaterial(it->second);
  return m;
}

int64_t MaterialID(int64_t m) { return Find(m) ? MakeHandle(EngineKind::kMaterial, m) : 0; }

void SetMaterialColor(int64_t m, int64_t component, int64_t colour) {
  MaterialData* d = Find(m);
  if (!d) return;
  // Components 0 to 3 are diffuse, specular, ambient and emissive; others change nothing.
  switch (component) {
    case 0:
      d->diffuse = colour;
      break;
    case 1:
      d->specular = colour;
      break;
    case 2:
      d->ambient = colour;
      break;
    case 3:
      d->emissive = colour;
      break;
    default:
      break;
  }
}

void MaterialShininess(int64_t m, float shininess) {
  if (MaterialData* d = Find(m)) d->shininess = shininess;
}

void MaterialBlendingMode(int64_t m, int64_t mode) {
  if (MaterialData* d = Find(m)) d->blending = mode;
}

void MaterialCullingMode(int64_t m, int64_t mode) {
  if (MaterialData* d = Find(m)) d->culling = mode;
}

void SetMaterialAttribute(int64_t m, int64_t attribute, int64_t value) {
  MaterialData* d = Find(m);
  // Only attribute 6 is handled: any nonzero value turns depth writes on, 0 turns them off.
  if (d && attribute == 6) d->depth_write = value != 0;
}

void DisableMaterialLighting(int64_t m, int64_t unlit) {
  // Lighting stays on only when unlit is 0.
  if (MaterialData* d = Find(m)) d->lighting = unlit == 0;
}

void ScaleMaterial(int64_t m, float u, float v) {
  if (MaterialData* d = Find(m)) {
    d->scale_u = u;
    d->scale_v = v;
  }
}

void AddMaterialLayer2(int64_t m, int64_t texture, int64_t blend) {
  AddMaterialLayer3(m, texture, blend, 0);
}

void AddMaterialLayer3(int64_t m, int64_t texture, int64_t blend, int64_t option) {
  if (MaterialData* d = Find(m)) d->layers.push_back(TextureLayer(texture, blend, option));
}

void RemoveMaterialLayer(int64_t m) {
  MaterialData* d = Find(m);
  // Removes the layer added last; a material with no layers is left alone.
  if (d && !d->layers.empty()) d->layers.pop_back();
}

void MaterialFilteringMode(int64_t m, int64_t mode) {
  if (MaterialData* d = Find(m)) d->filtering = mode;
}

void MaterialFilteringMode2(int64_t m, int64_t mode, int64_t anisotropy) {
  if (MaterialData* d = Find(m)) {
    d->filtering = mode;
    // Anisotropy is clamped to 1..8, so 16 becomes 8 and 0 becomes 1.
    d->anisotropy = std::clamp<int64_t>(anisotropy, 1, 8);
  }
}

void MaterialShadingMode(int64_t m, int64_t mode) {
  if (MaterialData* d = Find(m)) d->shading = mode;
}

// The last argument is ignored: this always sets scrolling, mode 1, on layer 0.
void ScrollMaterial(int64_t m, float u, float v, int64_t) { ScrollMaterial2(m, u, v, 1, 0); }

void ScrollMaterial2(int64_t m, float u, float v, int64_t mode, int64_t layer) {
  MaterialLayer* l = Layer(m, layer);
  if (!l) return;
  // Mode 0 sets a fixed offset; any other mode sets the scroll values.
  if (mode == 0) {
    l->offset_u = u;
    l->offset_v = v;
  } else {
    l->scroll_u = u;
    l->scroll_v = v;
  }
}

void RotateMaterial(int64_t m, float angle, int64_t layer) {
  if (MaterialLayer* l = Layer(m, layer)) l->rotation = angle;
}

int IsMaterial(int64_t m) { return Find(m) ? 1 : 0; }
// Erasing a number with no material does nothing.
void FreeMaterial(int64_t m) { engine_model().materials.erase(m); }
