// The model's resource locations, textures, materials and meshes as OGRE resources.
#include <algorithm>
#include <cstdio>

#include "platform/engine/picture_header.h"
#include "platform/platform.h"
#include "platform/window/ogre_mirror.h"

namespace kwindow {

using kengine::EngineModel;
using kengine::MaterialData;
using kengine::MaterialLayer;
using kengine::MeshData;
using kengine::MeshShape;
using kengine::TextureRecord;
using kengine::TextureSource;

// --- conversions -----------------------------------------------------------------------------

Ogre::ColourValue ToOpaqueColour(int64_t colour) {
  auto channel = [colour](int shift) {
    return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
  };
  return Ogre::ColourValue(channel(0), channel(8), channel(16), 1.0f);
}

Ogre::ColourValue ToColour(int64_t colour) {
  Ogre::ColourValue c = ToOpaqueColour(colour);
  // Callers pass plain RGB values for full opacity, so a missing alpha byte means opaque.
  int64_t alpha = (colour >> 24) & 0xFF;
  c.a = alpha == 0 ? 1.0f : static_cast<float>(alpha) / 255.0f;
  return c;
}

// --- OGRE's log --------------------------------------------------------------------------------

namespace {

constexpr int kMaxErrorsPassed = 40;
constexpr size_t kMaxEarlyLines = 2000;
constexpr int64_t kOwnLogFlag = 1;

}  // namespace

OgreLogRelay::~OgreLogRelay() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) std::fclose(file_);
}

void OgreLogRelay::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool,
                                 const Ogre::String&, bool&) {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool game_thread = std::this_thread::get_id() == main_thread_;
  if (level >= Ogre::LML_CRITICAL && errors_passed_ <= kMaxErrorsPassed && game_thread) {
    ++errors_passed_;
    platform_log(errors_passed_ > kMaxErrorsPassed ? "ogre: further engine errors are not shown"
                                                   : "ogre: " + message);
  }
  // Whether the engine keeps its own log is known once the game started the engine.
  if (!decided_ && game_thread && kengine::engine_model().started) {
    const EngineModel& model = kengine::engine_model();
    decided_ = true;
    if (model.start_flags & kOwnLogFlag) {
      file_ = std::fopen("ogre.log", "w");
      for (const std::string& line : early_)
        if (file_) std::fprintf(file_, "%s\n", line.c_str());
    }
    early_.clear();
  }
  if (!decided_) {
    if (early_.size() < kMaxEarlyLines) early_.push_back(message);
  } else if (file_) {
    std::fprintf(file_, "%s\n", message.c_str());
    std::fflush(file_);
  }
}

// --- assets ------------------------------------------------------------------------------------

namespace {

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Ogre::DataStreamPtr StreamOf(const std::string& name, std::string& bytes) {
  return Ogre::DataStreamPtr(
      new Ogre::MemoryDataStream(name, bytes.data(), bytes.size(), false, true));
}

uint64_t g_texture_identity = 0;

Ogre::SceneBlendType BlendOf(int64_t mode) {
  switch (mode) {
    case 1:
      return Ogre::SBT_ADD;
    case 3:
      return Ogre::SBT_TRANSPARENT_ALPHA;
    case 4:
      return Ogre::SBT_TRANSPARENT_COLOUR;
    default:
      return Ogre::SBT_REPLACE;
  }
}

Ogre::CullingMode CullingOf(int64_t mode) {
  switch (mode) {
    case 1:
      return Ogre::CULL_NONE;
    case 3:
      return Ogre::CULL_ANTICLOCKWISE;
    default:
      return Ogre::CULL_CLOCKWISE;
  }
}

Ogre::ShadeOptions ShadingOf(int64_t mode) {
  switch (mode) {
    case 1:
      return Ogre::SO_FLAT;
    case 4:
      return Ogre::SO_PHONG;
    default:
      return Ogre::SO_GOURAUD;
  }
}

Ogre::LayerBlendOperation LayerBlendOf(int64_t blend) {
  switch (blend) {
    case 0:
      return Ogre::LBO_REPLACE;
    case 1:
      return Ogre::LBO_ADD;
    case 3:
      return Ogre::LBO_ALPHA_BLEND;
    default:
      return Ogre::LBO_MODULATE;
  }
}

bool g_anisotropy_unbounded = false;

void ApplyFiltering(Ogre::TextureUnitState* unit, int64_t mode, int64_t anisotropy) {
  if (mode == 3 && g_anisotropy_unbounded) mode = 2;
  switch (mode) {
    case 0:
      unit->setTextureFiltering(Ogre::TFO_NONE);
      break;
    case 2:
      unit->setTextureFiltering(Ogre::TFO_TRILINEAR);
      break;
    case 3:
      unit->setTextureFiltering(Ogre::TFO_ANISOTROPIC);
      unit->setTextureAnisotropy(static_cast<unsigned>(std::clamp<int64_t>(anisotropy, 1, 8)));
      break;
    default:
      unit->setTextureFiltering(Ogre::TFO_BILINEAR);
      break;
  }
}

// The texture coordinates are multiplied by the material's scale, so a scale of 4 repeats the
// texture four times; OGRE's scale enlarges the texture, hence the inverse.
void ApplyScale(Ogre::TextureUnitState* unit, float u, float v) {
  unit->setTextureScale(u != 0 ? 1.0f / u : 1.0f, v != 0 ? 1.0f / v : 1.0f);
}

bool SameLayer(const MaterialLayer& a, const MaterialLayer& b) {
  return a.texture == b.texture && a.texture_name == b.texture_name && a.blend == b.blend &&
         a.scroll_u == b.scroll_u && a.scroll_v == b.scroll_v && a.offset_u == b.offset_u &&
         a.offset_v == b.offset_v && a.rotation == b.rotation;
}

bool SameLayers(const MaterialData& a, const MaterialData& b) {
  return std::equal(a.layers.begin(), a.layers.end(), b.layers.begin(), b.layers.end(), SameLayer);
}

bool SameColours(const MaterialData& a, const MaterialData& b) {
  return a.lighting == b.lighting && a.diffuse == b.diffuse && a.ambient == b.ambient &&
         a.specular == b.specular && a.emissive == b.emissive && a.shininess == b.shininess;
}

// Each pass 0 of every technique: script materials may carry fallback techniques.
template <typename Fn>
void ForFirstPasses(const Ogre::MaterialPtr& material, Fn fn) {
  for (Ogre::Technique* t : material->getTechniques())
    if (t->getNumPasses() > 0) fn(t->getPass(0));
}

// A pass that adds its colour to what lies behind it (additive, or colour blending where black
// is transparent) must fade toward black in the fog: the scene's fog colour would show its black
// parts as a lit square.
void FogAddingPass(Ogre::Pass* pass) {
  const Ogre::SceneBlendFactor source = pass->getSourceBlendFactor();
  const Ogre::SceneBlendFactor dest = pass->getDestBlendFactor();
  const bool adds =
      (dest == Ogre::SBF_ONE && source != Ogre::SBF_ZERO) ||
      (source == Ogre::SBF_SOURCE_COLOUR && dest == Ogre::SBF_ONE_MINUS_SOURCE_COLOUR);
  const kengine::SceneSettings& s = kengine::engine_model().scene;
  if (!adds || !s.fog) {
    // Only undoes an override of ours: a script's own fog setting stays.
    if (pass->getFogOverride() && pass->getFogColour() == Ogre::ColourValue::Black)
      pass->setFog(false);
    return;
  }
  pass->setFog(true, s.fog_end > s.fog_start ? Ogre::FOG_LINEAR : Ogre::FOG_EXP,
               Ogre::ColourValue::Black, s.fog_density, s.fog_start, s.fog_end);
}

}  // namespace

void DecideAnisotropy(const std::string& renderer) {
  g_anisotropy_unbounded = renderer.find("llvmpipe") != std::string::npos;
  if (g_anisotropy_unbounded)
    platform_log("ogre: anisotropic texture filtering is trilinear on the renderer " + renderer +
                 ", whose anisotropic filter has no bound on its samples");
}

MirrorAssets::MirrorAssets() = default;

MirrorAssets::~MirrorAssets() {
  try {
    for (auto& entry : textures_) DropTexture(entry.second);
    textures_.clear();
    for (auto& entry : materials_)
      Ogre::MaterialManager::getSingleton().remove(entry.second.material);
    materials_.clear();
    DropLocations();
    for (auto& entry : meshes_)
      if (entry.second.mesh) RemoveMesh(entry.second.mesh);
    meshes_.clear();
  } catch (const std::exception& e) {
    platform_log(std::string("ogre: releasing resources: ") + e.what());
  }
}

bool MirrorAssets::LocationsReset() const {
  const auto& locations = kengine::engine_model().locations;
  if (locations.size() < registered_paths_.size()) return true;
  for (size_t i = 0; i < registered_paths_.size(); ++i)
    if (locations[i].path != registered_paths_[i]) return true;
  return false;
}

void MirrorAssets::DropLocations() {
  Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
  // Meshes read from a location and copies of its script materials belong to its group: they
  // go before the group does.
  auto in_locations = [this](const Ogre::ResourcePtr& r) {
    return r && std::find(location_groups_.begin(), location_groups_.end(), r->getGroup()) !=
                    location_groups_.end();
  };
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    auto next = std::next(it);
    if (in_locations(it->second.mesh)) {
      RemoveMesh(it->second.mesh);
      meshes_.erase(it);
    }
    it = next;
  }
  for (auto it = materials_.begin(); it != materials_.end();) {
    auto next = std::next(it);
    if (in_locations(it->second.material)) {
      Ogre::MaterialManager::getSingleton().remove(it->second.material);
      materials_.erase(it);
    }
    it = next;
  }
  for (const std::string& group : location_groups_) {
    Ogre::ParticleSystemManager::getSingleton().removeTemplatesByResourceGroup(group);
    groups.destroyResourceGroup(group);
  }
  location_groups_.clear();
  registered_paths_.clear();
}

void MirrorAssets::SyncLocations() {
  const auto& locations = kengine::engine_model().locations;
  if (locations.size() <= registered_paths_.size()) return;
  Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
  // A batch of new locations becomes a group of its own: a group parses its scripts once.
  static int made = 0;
  const std::string group = "KestrovLocations" + std::to_string(++made);
  groups.createResourceGroup(group, true);
  location_groups_.push_back(group);
  for (size_t i = registered_paths_.size(); i < locations.size(); ++i) {
    const kengine::ResourceLocation& l = locations[i];
    registered_paths_.push_back(l.path);
    try {
      groups.addResourceLocation(l.path, l.kind == 1 ? "Zip" : "FileSystem", group, true);
    } catch (const Ogre::Exception& e) {
      platform_log("ogre: resource location " + l.path + " refused: " + e.getDescription());
    }
  }
  try {
    groups.initialiseResourceGroup(group);
  } catch (const Ogre::Exception& e) {
    platform_log("ogre: scripts of " + group + ": " + e.getDescription());
  }
}

// --- textures ----------------------------------------------------------------------------------

void MirrorAssets::DropTexture(TextureMirror& t) {
  if (t.target) t.target->removeAllViewports();
  if (t.texture) Ogre::TextureManager::getSingleton().remove(t.texture);
  t = TextureMirror();
}

void MirrorAssets::UploadTexture(int64_t number, TextureRecord& record, TextureMirror& t) {
  Ogre::TextureManager& manager = Ogre::TextureManager::getSingleton();
  const std::string name =
      "kestrov/texture/" + std::to_string(number) + "/" + std::to_string(record.serial);
  // Pixels given as RGBA rows go into a texture of that size made by hand (mipmaps follow).
  auto upload = [&](const std::string& as, int width, int height, uint8_t* rgba) {
    if (!t.texture || t.texture->getWidth() != static_cast<uint32_t>(width) ||
        t.texture->getHeight() != static_cast<uint32_t>(height) || t.texture->getName() != as) {
      if (t.texture) manager.remove(t.texture);
      t.texture = manager.createManual(as, kGroup, Ogre::TEX_TYPE_2D, static_cast<uint32_t>(width),
                                       static_cast<uint32_t>(height), Ogre::MIP_UNLIMITED,
                                       Ogre::PF_BYTE_RGBA, Ogre::TU_DEFAULT | Ogre::TU_AUTOMIPMAP);
      t.identity = ++g_texture_identity;
    }
    Ogre::PixelBox box(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                       Ogre::PF_BYTE_RGBA, rgba);
    t.texture->getBuffer()->blitFromMemory(box);
    record.dirty = false;
  };
  const size_t want = static_cast<size_t>(record.width) * static_cast<size_t>(record.height) * 4;
  if (record.width > 0 && record.height > 0 && record.rgba.size() == want) {
    // Pixels the game drew: they are the truth from now on.
    upload(name + "/drawn", record.width, record.height, record.rgba.data());
    return;
  }
  if (record.source != TextureSource::kFile || t.texture) return;
  // A file texture nobody drew into: the pixels the headless backend would draw into, read by
  // the same decoder.
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  if (kengine::decode_texture_file(record, width, height, rgba)) {
    upload(name, width, height, rgba.data());
    return;
  }
  // A PNG or JPEG by its header that did not decode (the decoder said why), or a file that went
  // away since the game loaded it: no retry every frame.
  std::string bytes;
  if (record.width > 0 || !kengine::read_resource(record.file, bytes)) {
    t.failed = true;
    return;
  }
  // Other formats are read by OGRE's codecs, once their header has been checked again (the file
  // may have changed since the game loaded it); the codec goes by the format, not the name.
  const kengine::PictureFormat format = kengine::PictureFormatOf(bytes, record.file);
  int width_claimed = 0, height_claimed = 0;
  std::string fault;
  if (!kengine::CheckPictureHeader(bytes, format, width_claimed, height_claimed, fault)) {
    platform_log("engine: texture " + record.file + ": " + fault);
    t.failed = true;
    return;
  }
  Ogre::Image image;
  image.load(StreamOf(record.file, bytes), kengine::PictureFormatName(format));
  t.texture = manager.loadImage(name, kGroup, image);
  t.identity = ++g_texture_identity;
  record.dirty = false;
}

void MirrorAssets::SyncTextures() {
  ++sync_;
  auto& model = kengine::engine_model().textures;
  for (auto it = textures_.begin(); it != textures_.end();) {
    auto next = std::next(it);
    if (!model.count(it->first)) {
      DropTexture(it->second);
      textures_.erase(it);
    }
    it = next;
  }
  for (auto& [number, record] : model) {
    TextureMirror& t = textures_[number];
    if (t.serial != record.serial) {
      DropTexture(t);
      t.serial = record.serial;
    }
    try {
      if (record.source == TextureSource::kRender) {
        if (!t.texture) {
          t.texture = Ogre::TextureManager::getSingleton().createManual(
              "kestrov/render/" + std::to_string(number) + "/" + std::to_string(record.serial),
              kGroup, Ogre::TEX_TYPE_2D, static_cast<uint32_t>(record.width),
              static_cast<uint32_t>(record.height), 0, Ogre::PF_R8G8B8, Ogre::TU_RENDERTARGET);
          t.target = t.texture->getBuffer()->getRenderTarget();
          t.target->setAutoUpdated(false);
          t.identity = ++g_texture_identity;
        }
      } else if ((!t.texture && !t.failed) || record.dirty) {
        UploadTexture(number, record, t);
      }
    } catch (const Ogre::Exception& e) {
      if (!t.failed)
        platform_log("ogre: texture " + std::to_string(number) + ": " + e.getDescription());
      t.failed = true;
      record.dirty = false;
    }
  }
}

Ogre::TexturePtr MirrorAssets::Texture(int64_t t) {
  auto it = textures_.find(t);
  return it == textures_.end() ? Ogre::TexturePtr() : it->second.texture;
}

void MirrorAssets::BindRenderTextures(CameraLookup lookup, void* context) {
  const auto& cameras = kengine::engine_model().cameras;
  for (auto& [number, t] : textures_) {
    if (!t.target) continue;
    const TextureRecord& record = kengine::engine_model().textures.at(number);
    Ogre::Camera* camera = lookup(context, record.camera);
    if (camera != t.camera) {
      t.target->removeAllViewports();
      t.camera = camera;
      if (camera) t.target->addViewport(camera)->setOverlaysEnabled(false);
    }
    // The camera's sky colour fills what it does not see.
    auto shown = cameras.find(kengine::HandleNumber(record.camera));
    if (t.camera && shown != cameras.end())
      t.target->getViewport(0)->setBackgroundColour(ToOpaqueColour(shown->second.back_colour));
  }
}

void MirrorAssets::UpdateRenderTextures() {
  for (auto& entry : textures_)
    if (entry.second.target && entry.second.camera) entry.second.target->update(false);
}

void MirrorAssets::ForgetCamera(const Ogre::Camera* camera) {
  for (auto& entry : textures_)
    if (entry.second.camera == camera) {
      entry.second.target->removeAllViewports();
      entry.second.camera = nullptr;
    }
}

// --- materials ---------------------------------------------------------------------------------

std::vector<uint64_t> MirrorAssets::LayerTextureSerials(const MaterialData& m) {
  std::vector<uint64_t> out;
  for (const MaterialLayer& layer : m.layers) out.push_back(LayerTextureSerial(layer));
  return out;
}

uint64_t MirrorAssets::LayerTextureSerial(const MaterialLayer& layer) const {
  auto it = textures_.find(layer.texture);
  return it == textures_.end() ? 0 : it->second.identity;
}

bool MirrorAssets::SameLayerTextures(const MaterialData& m,
                                     const std::vector<uint64_t>& serials) const {
  if (m.layers.size() != serials.size()) return false;
  for (size_t i = 0; i < serials.size(); ++i)
    if (LayerTextureSerial(m.layers[i]) != serials[i]) return false;
  return true;
}

// A texture unit for the layer, added to the pass; null for a layer that shows nothing (its
// texture is gone, or it names none).
Ogre::TextureUnitState* MirrorAssets::AddLayerUnit(const MaterialData& m,
                                                   const MaterialLayer& layer, Ogre::Pass* pass) {
  Ogre::TextureUnitState* unit = nullptr;
  if (layer.texture > 0) {
    Ogre::TexturePtr texture = Texture(layer.texture);
    if (!texture) return nullptr;
    unit = pass->createTextureUnitState();
    unit->setTexture(texture);
  } else if (!layer.texture_name.empty()) {
    unit = pass->createTextureUnitState(layer.texture_name);
  } else {
    return nullptr;
  }
  // The first layer is lit; later layers combine with what is below them. An added or
  // alpha-blended layer changes the colour only: its alpha says how much of the layer shows, not
  // how much of the surface (a glow over an opaque body must not make the body transparent).
  if (pass->getNumTextureUnitStates() > 1) {
    unit->setColourOperation(LayerBlendOf(layer.blend));
    if (layer.blend == 1 || layer.blend == 3)
      unit->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_CURRENT, Ogre::LBS_TEXTURE);
  }
  if (layer.scroll_u != 0 || layer.scroll_v != 0)
    unit->setScrollAnimation(layer.scroll_u, layer.scroll_v);
  unit->setTextureScroll(layer.offset_u, layer.offset_v);
  unit->setTextureRotate(Ogre::Degree(layer.rotation));
  ApplyScale(unit, m.scale_u, m.scale_v);
  ApplyFiltering(unit, m.filtering, m.anisotropy);
  return unit;
}

// The layers up to the first one made differently (another texture or blend) keep their texture
// units, and only what moves on them is set again: a scrolled or turned layer costs no rebuild of
// the material. From that layer on the units are made again.
void MirrorAssets::ApplyLayers(const MaterialData& m, const MaterialData& was,
                               const std::vector<uint64_t>& was_serials, bool all,
                               Ogre::Pass* pass) {
  size_t kept = 0;
  unsigned short units = 0;
  if (!all)
    for (; kept < m.layers.size() && kept < was.layers.size() && kept < was_serials.size();
         ++kept) {
      const MaterialLayer& now = m.layers[kept];
      const MaterialLayer& before = was.layers[kept];
      const uint64_t serial = LayerTextureSerial(now);
      if (now.texture != before.texture || now.texture_name != before.texture_name ||
          now.blend != before.blend || serial != was_serials[kept])
        break;
      const bool shown = now.texture > 0 ? serial != 0 : !now.texture_name.empty();
      if (!shown) continue;
      if (units >= pass->getNumTextureUnitStates()) break;
      Ogre::TextureUnitState* unit = pass->getTextureUnitState(units++);
      if (now.scroll_u != before.scroll_u || now.scroll_v != before.scroll_v)
        unit->setScrollAnimation(now.scroll_u, now.scroll_v);
      if (now.offset_u != before.offset_u || now.offset_v != before.offset_v)
        unit->setTextureScroll(now.offset_u, now.offset_v);
      if (now.rotation != before.rotation) unit->setTextureRotate(Ogre::Degree(now.rotation));
      if (was.filtering != m.filtering || was.anisotropy != m.anisotropy)
        ApplyFiltering(unit, m.filtering, m.anisotropy);
      if (was.scale_u != m.scale_u || was.scale_v != m.scale_v)
        ApplyScale(unit, m.scale_u, m.scale_v);
    }
  const bool rebuilt = kept < m.layers.size() || kept < was.layers.size() || all;
  if (!rebuilt) return;
  while (pass->getNumTextureUnitStates() > units)
    pass->removeTextureUnitState(static_cast<unsigned short>(pass->getNumTextureUnitStates() - 1));
  for (size_t i = kept; i < m.layers.size(); ++i) AddLayerUnit(m, m.layers[i], pass);
}

// Made materials get every value; copies of script materials only what the game changed since
// the copy, so the script's own passes, programs and texture units stay as written.
void MirrorAssets::Apply(const MaterialData& m, MaterialMirror& mirror) {
  const MaterialData& was = mirror.applied;
  const bool all = mirror.made;
  const bool colours = all || !SameColours(was, m);
  // Unlit surfaces take no light, so no shadow darkens them either (a sky dome stays its colour).
  if (all || was.lighting != m.lighting) mirror.material->setReceiveShadows(m.lighting);
  ForFirstPasses(mirror.material, [&](Ogre::Pass* pass) {
    if (colours) {
      Ogre::ColourValue diffuse = ToColour(m.diffuse);
      if (m.lighting) {
        pass->setLightingEnabled(true);
        pass->setDiffuse(diffuse);
        pass->setAmbient(ToOpaqueColour(m.ambient));
        pass->setSpecular(ToOpaqueColour(m.specular));
        pass->setSelfIllumination(ToOpaqueColour(m.emissive));
        pass->setShininess(m.shininess);
      } else {
        // Unlit: the diffuse colour as it is, whatever the lights do; alpha stays diffuse's.
        pass->setLightingEnabled(true);
        pass->setDiffuse(0, 0, 0, diffuse.a);
        pass->setAmbient(0, 0, 0);
        pass->setSpecular(0, 0, 0, 1);
        pass->setSelfIllumination(diffuse.r, diffuse.g, diffuse.b);
      }
    }
    if (all || was.blending != m.blending) pass->setSceneBlending(BlendOf(m.blending));
    FogAddingPass(pass);
    if (all || was.culling != m.culling) pass->setCullingMode(CullingOf(m.culling));
    if (all || was.depth_write != m.depth_write) pass->setDepthWriteEnabled(m.depth_write);
    if (all || was.shading != m.shading) pass->setShadingMode(ShadingOf(m.shading));
    ApplyLayers(m, was, mirror.layer_textures, all, pass);
  });
}

Ogre::MaterialPtr MirrorAssets::Material(const std::shared_ptr<MaterialData>& m) {
  if (!m) return {};
  MaterialMirror& mirror = materials_[m->serial];
  if (mirror.material && mirror.sync == sync_) return mirror.material;
  mirror.data = m;
  mirror.sync = sync_;
  if (!mirror.material) {
    const std::string name = "kestrov/material/" + std::to_string(m->serial);
    Ogre::MaterialPtr script;
    if (!m->script.empty()) script = Ogre::MaterialManager::getSingleton().getByName(m->script);
    const auto& scripts = kengine::engine_model().script_materials;
    auto baseline = scripts.find(m->script);
    if (script && baseline != scripts.end()) {
      // The copy stays in the script's group, where the textures it names are found.
      mirror.material = script->clone(name);
      mirror.applied = baseline->second;
      mirror.layer_textures = LayerTextureSerials(baseline->second);
      mirror.made = false;
    } else {
      mirror.material = Ogre::MaterialManager::getSingleton().create(name, kGroup);
      mirror.made = true;
    }
    Apply(*m, mirror);
    mirror.made = false;
  } else if (!SameColours(mirror.applied, *m) || !SameLayers(mirror.applied, *m) ||
             mirror.applied.blending != m->blending || mirror.applied.culling != m->culling ||
             mirror.applied.depth_write != m->depth_write || mirror.applied.shading != m->shading ||
             mirror.applied.filtering != m->filtering ||
             mirror.applied.anisotropy != m->anisotropy || mirror.applied.scale_u != m->scale_u ||
             mirror.applied.scale_v != m->scale_v ||
             !SameLayerTextures(*m, mirror.layer_textures)) {
    Apply(*m, mirror);
  } else {
    return mirror.material;
  }
  mirror.applied = *m;
  mirror.layer_textures = LayerTextureSerials(*m);
  mirror.material->load();
  return mirror.material;
}

// --- meshes ------------------------------------------------------------------------------------

namespace {

struct Vertex {
  float position[3], normal[3], uv[2];
};

void FillVertices(const MeshData& m, Vertex* out) {
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const kengine::Vec3& p = m.positions[i];
    kengine::Vec3 n = i < m.normals.size() ? m.normals[i] : kengine::Vec3{0, 1, 0};
    float u = 2 * i + 1 < m.uvs.size() ? m.uvs[2 * i] : 0;
    float v = 2 * i + 1 < m.uvs.size() ? m.uvs[2 * i + 1] : 0;
    out[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}};
  }
}

void FillIndices(const MeshData& m, Ogre::HardwareIndexBuffer* buffer) {
  void* data = buffer->lock(Ogre::HardwareBuffer::HBL_DISCARD);
  if (buffer->getType() == Ogre::HardwareIndexBuffer::IT_16BIT) {
    auto* out = static_cast<uint16_t*>(data);
    for (size_t i = 0; i < m.indices.size(); ++i) out[i] = static_cast<uint16_t>(m.indices[i]);
  } else {
    std::copy(m.indices.begin(), m.indices.end(), static_cast<uint32_t*>(data));
  }
  buffer->unlock();
}

void SetBounds(Ogre::Mesh* mesh, const MeshData& m) {
  Ogre::AxisAlignedBox box(ToVector(m.bounds.min), ToVector(m.bounds.max));
  mesh->_setBounds(box, false);
  mesh->_setBoundingSphereRadius(
      std::max({kengine::Length(m.bounds.min), kengine::Length(m.bounds.max), 0.001f}));
}

}  // namespace

Ogre::MeshPtr MirrorAssets::BuildMesh(const MeshData& m, const std::string& name) {
  const bool rewritten = m.shape == MeshShape::kBuilt;
  const auto usage = rewritten ? Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY
                               : Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY;
  Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, kGroup);
  Ogre::SubMesh* sub = mesh->createSubMesh();
  sub->useSharedVertices = false;
  sub->vertexData = new Ogre::VertexData();
  Ogre::VertexDeclaration* declaration = sub->vertexData->vertexDeclaration;
  declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
  declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
  declaration->addElement(0, 24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
  Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
  auto vertices = buffers.createVertexBuffer(sizeof(Vertex), m.positions.size(), usage);
  FillVertices(m, static_cast<Vertex*>(vertices->lock(Ogre::HardwareBuffer::HBL_DISCARD)));
  vertices->unlock();
  sub->vertexData->vertexBufferBinding->setBinding(0, vertices);
  sub->vertexData->vertexCount = m.positions.size();
  auto type = m.positions.size() > 65535 ? Ogre::HardwareIndexBuffer::IT_32BIT
                                         : Ogre::HardwareIndexBuffer::IT_16BIT;
  auto indices = buffers.createIndexBuffer(type, m.indices.size(), usage);
  FillIndices(m, indices.get());
  sub->indexData->indexBuffer = indices;
  sub->indexData->indexCount = m.indices.size();
  sub->indexData->indexStart = 0;
  sub->setMaterialName("BaseWhite");
  SetBounds(mesh.get(), m);
  mesh->load();
  return mesh;
}

// Water and other rebuilt meshes keep their counts: their buffers are written again in place.
bool MirrorAssets::RewriteMesh(const MeshData& m, MeshMirror& mirror) {
  if (!mirror.mesh || mirror.mesh->getNumSubMeshes() != 1 ||
      mirror.vertices != m.positions.size() || mirror.indices != m.indices.size())
    return false;
  Ogre::SubMesh* sub = mirror.mesh->getSubMesh(0);
  // Under stencil shadows OGRE splits the positions off into a buffer of their own when it loads
  // the mesh; the one buffer of whole vertices is gone, so the mesh is built again instead.
  const Ogre::VertexBufferBinding* binding = sub->vertexData->vertexBufferBinding;
  if (binding->getBufferCount() != 1 || binding->getBuffer(0)->getVertexSize() != sizeof(Vertex))
    return false;
  auto vertices = sub->vertexData->vertexBufferBinding->getBuffer(0);
  FillVertices(m, static_cast<Vertex*>(vertices->lock(Ogre::HardwareBuffer::HBL_DISCARD)));
  vertices->unlock();
  FillIndices(m, sub->indexData->indexBuffer.get());
  SetBounds(mirror.mesh.get(), m);
  return true;
}

// In the group that holds the file, where the materials beside it are found.
Ogre::MeshPtr MirrorAssets::ImportMesh(const MeshData& m, const std::string& name) {
  if (!m.file_data) return {};
  std::string group = kGroup;
  try {
    group =
        Ogre::ResourceGroupManager::getSingleton().findGroupContainingResource(BaseName(m.file));
  } catch (const Ogre::Exception&) {
  }
  return BuildFileMesh(m, name, group);
}

Ogre::MeshPtr MirrorAssets::Mesh(const std::shared_ptr<MeshData>& m, uint64_t* generation) {
  if (!m || failed_meshes_.count(m->serial)) return {};
  const bool from_file = m->shape == MeshShape::kFile;
  if (!from_file && (m->positions.empty() || m->indices.empty())) return {};
  MeshMirror& mirror = meshes_[m->serial];
  mirror.data = m;
  try {
    const std::string name =
        "kestrov/mesh/" + std::to_string(m->serial) + "/" + std::to_string(m->revision);
    if (!mirror.mesh) {
      mirror.mesh = from_file ? ImportMesh(*m, name) : BuildMesh(*m, name);
      if (!mirror.mesh) {
        failed_meshes_.insert(m->serial);
        meshes_.erase(m->serial);
        return {};
      }
      mirror.generation = next_generation_++;
    } else if (mirror.revision != m->revision && !RewriteMesh(*m, mirror)) {
      RemoveMesh(mirror.mesh);
      mirror.mesh = BuildMesh(*m, name);
      mirror.generation = next_generation_++;
    }
    mirror.revision = m->revision;
    mirror.vertices = m->positions.size();
    mirror.indices = m->indices.size();
  } catch (const Ogre::Exception& e) {
    platform_log("ogre: mesh " + (from_file ? m->file : std::to_string(m->serial)) + ": " +
                 e.getDescription());
    failed_meshes_.insert(m->serial);
    meshes_.erase(m->serial);
    return {};
  }
  if (generation) *generation = mirror.generation;
  return mirror.mesh;
}

void MirrorAssets::RefogMaterials() {
  for (auto& entry : materials_)
    if (entry.second.material) ForFirstPasses(entry.second.material, FogAddingPass);
}

void MirrorAssets::EndSync() {
  for (auto it = materials_.begin(); it != materials_.end();) {
    auto next = std::next(it);
    if (it->second.data.expired()) {
      Ogre::MaterialManager::getSingleton().remove(it->second.material);
      materials_.erase(it);
    }
    it = next;
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    auto next = std::next(it);
    if (it->second.data.expired()) {
      if (it->second.mesh) RemoveMesh(it->second.mesh);
      meshes_.erase(it);
    }
    it = next;
  }
}

}  // namespace kwindow
