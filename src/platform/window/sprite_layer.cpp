// Sprites on the frame: each draw of the frame list is one textured quad, rendered in the order
// the game drew it, with its tint and transparency in the vertex colour.
#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/window/ogre_mirror.h"

namespace kwindow {

namespace {

struct SpriteVertex {
  float x, y, z;
  Ogre::uint32 colour;
  float u, v;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr int64_t kReleaseInterval = 120;  // presents between sweeps of freed sprites

Ogre::MaterialPtr MakeMaterial(const std::string& name, const Ogre::TexturePtr& texture,
                               bool blended) {
  Ogre::MaterialPtr material =
      Ogre::MaterialManager::getSingleton().create(name, MirrorAssets::kGroup);
  Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
  pass->setLightingEnabled(false);
  pass->setDepthCheckEnabled(false);
  pass->setDepthWriteEnabled(false);
  pass->setCullingMode(Ogre::CULL_NONE);
  pass->setFog(true, Ogre::FOG_NONE);
  pass->setSceneBlending(blended ? Ogre::SBT_TRANSPARENT_ALPHA : Ogre::SBT_REPLACE);
  Ogre::TextureUnitState* unit = pass->createTextureUnitState();
  unit->setTexture(texture);
  unit->setTextureAddressingMode(Ogre::TAM_CLAMP);
  material->load();
  return material;
}

void SetFiltering(const Ogre::MaterialPtr& material, int filtering) {
  material->getTechnique(0)->getPass(0)->getTextureUnitState(0)->setTextureFiltering(
      filtering ? Ogre::TFO_BILINEAR : Ogre::TFO_NONE);
}

}  // namespace

SpriteLayer::SpriteLayer(Ogre::SceneManager* scene)
    : scene_(scene), colour_type_(Ogre::VertexElement::getBestColourVertexElementType()) {
  vertices_ = std::make_unique<Ogre::VertexData>();
  Ogre::VertexDeclaration* declaration = vertices_->vertexDeclaration;
  declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
  declaration->addElement(0, 12, colour_type_, Ogre::VES_DIFFUSE);
  declaration->addElement(0, 16, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
}

SpriteLayer::~SpriteLayer() {
  try {
    for (auto& entry : sprites_) Release(entry.second);
  } catch (const std::exception& e) {
    platform_log(std::string("ogre: releasing the sprites: ") + e.what());
  }
}

void SpriteLayer::Release(SpriteTexture& s) {
  if (s.blended) Ogre::MaterialManager::getSingleton().remove(s.blended);
  if (s.opaque) Ogre::MaterialManager::getSingleton().remove(s.opaque);
  if (s.texture) Ogre::TextureManager::getSingleton().remove(s.texture);
  s = SpriteTexture();
}

void SpriteLayer::EnsureCapacity(size_t quads) {
  if (quads * 4 <= capacity_) return;
  capacity_ = std::max<size_t>(quads * 4, 256);
  buffer_ = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
      sizeof(SpriteVertex), capacity_, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE);
  vertices_->vertexBufferBinding->setBinding(0, buffer_);
}

// The sprite's texture, made when the picture appears or changes size and filled again whenever
// its pixels were drawn into.
SpriteLayer::SpriteTexture* SpriteLayer::Prepare(int64_t number, SpriteRecord& record,
                                                 int filtering) {
  const PixelTarget& pixels = record.pixels;
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
    return nullptr;
  SpriteTexture& s = sprites_[number];
  if (!s.texture && s.failed_width == pixels.width && s.failed_height == pixels.height &&
      !pixels.dirty)
    return nullptr;  // failed before and unchanged since
  if (!s.texture || s.width != pixels.width || s.height != pixels.height) {
    Release(s);
    static uint64_t made = 0;
    const std::string name =
        "kestrov/sprite/" + std::to_string(number) + "/" + std::to_string(++made);
    s.texture = Ogre::TextureManager::getSingleton().createManual(
        name, MirrorAssets::kGroup, Ogre::TEX_TYPE_2D, static_cast<Ogre::uint>(pixels.width),
        static_cast<Ogre::uint>(pixels.height), 0, Ogre::PF_BYTE_RGBA);
    s.blended = MakeMaterial(name + "/blended", s.texture, true);
    s.opaque = MakeMaterial(name + "/opaque", s.texture, false);
    s.width = pixels.width;
    s.height = pixels.height;
    record.pixels.dirty = true;
  }
  if (record.pixels.dirty) {
    std::vector<uint8_t> shown;
    sprite_display_rgba(record, shown);
    Ogre::PixelBox box(static_cast<Ogre::uint32>(s.width), static_cast<Ogre::uint32>(s.height), 1,
                       Ogre::PF_BYTE_RGBA, shown.data());
    s.texture->getBuffer()->blitFromMemory(box);
    record.pixels.dirty = false;
  }
  if (s.filtering != filtering) {
    SetFiltering(s.blended, filtering);
    SetFiltering(s.opaque, filtering);
    s.filtering = filtering;
  }
  return &s;
}

void SpriteLayer::Draw(const ScreenState& screen, Ogre::Viewport* viewport) {
  ++presents_;
  if (presents_ % kReleaseInterval == 0)
    for (auto it = sprites_.begin(); it != sprites_.end();) {
      auto next = std::next(it);
      if (!screen.sprites.count(it->first)) {
        Release(it->second);
        sprites_.erase(it);
      }
      it = next;
    }

  struct Item {
    const SpriteDraw* draw;
    const SpriteTexture* texture;
  };
  std::vector<Item> items;
  items.reserve(screen.frame.size());
  for (const SpriteDraw& d : screen.frame) {
    SpriteRecord* record = sprite_find(d.sprite);
    if (!record || d.clip.width <= 0 || d.clip.height <= 0 || d.width <= 0 || d.height <= 0)
      continue;
    try {
      if (const SpriteTexture* s = Prepare(d.sprite, *record, screen.filtering))
        items.push_back({&d, s});
    } catch (const std::exception& e) {
      // One picture the display cannot take (too large, say) must not cost the others.
      SpriteTexture& s = sprites_[d.sprite];
      Release(s);
      s.failed_width = record->pixels.width;
      s.failed_height = record->pixels.height;
      record->pixels.dirty = false;
      platform_log("ogre: sprite " + std::to_string(d.sprite) + ": " + e.what());
    }
  }
  if (items.empty()) return;

  EnsureCapacity(items.size());
  const float width = static_cast<float>(viewport->getActualWidth());
  const float height = static_cast<float>(viewport->getActualHeight());
  auto* out = static_cast<SpriteVertex*>(buffer_->lock(Ogre::HardwareBuffer::HBL_DISCARD));
  for (const Item& item : items) {
    const SpriteDraw& d = *item.draw;
    const float picture_w = static_cast<float>(item.texture->width);
    const float picture_h = static_cast<float>(item.texture->height);
    // The source rectangle keeps the stretch of display size over picture size.
    const float quad_w = static_cast<float>(d.clip.width) * static_cast<float>(d.width) / picture_w;
    const float quad_h =
        static_cast<float>(d.clip.height) * static_cast<float>(d.height) / picture_h;
    const float cx = static_cast<float>(d.x) + quad_w / 2,
                cy = static_cast<float>(d.y) + quad_h / 2;
    const float c = std::cos(d.angle * kDegToRad), s = std::sin(d.angle * kDegToRad);
    const float u0 = static_cast<float>(d.clip.x) / picture_w;
    const float v0 = static_cast<float>(d.clip.y) / picture_h;
    const float u1 = static_cast<float>(d.clip.x + d.clip.width) / picture_w;
    const float v1 = static_cast<float>(d.clip.y + d.clip.height) / picture_h;
    Ogre::ColourValue tint = Ogre::ColourValue::White;
    if (d.mode != SpriteDrawMode::kOpaque) {
      tint = ToOpaqueColour(d.colour);
      tint.a = static_cast<float>(d.alpha) / 255.0f;
    }
    const Ogre::uint32 colour = Ogre::VertexElement::convertColourValue(tint, colour_type_);
    // Corners in strip order: top left, bottom left, top right, bottom right. A positive angle
    // turns the sprite clockwise on the screen.
    const float corner[4][4] = {{-quad_w / 2, -quad_h / 2, u0, v0},
                                {-quad_w / 2, quad_h / 2, u0, v1},
                                {quad_w / 2, -quad_h / 2, u1, v0},
                                {quad_w / 2, quad_h / 2, u1, v1}};
    for (const auto& k : corner) {
      const float x = cx + k[0] * c - k[1] * s, y = cy + k[0] * s + k[1] * c;
      *out++ = {x / width * 2 - 1, 1 - y / height * 2, 0, colour, k[2], k[3]};
    }
  }
  buffer_->unlock();

  quads_.operation.vertexData = vertices_.get();
  quads_.operation.operationType = Ogre::RenderOperation::OT_TRIANGLE_STRIP;
  quads_.operation.useIndexes = false;
  for (size_t i = 0; i < items.size(); ++i)
    quads_.Draw(scene_, viewport,
                items[i].draw->mode == SpriteDrawMode::kOpaque ? items[i].texture->opaque
                                                               : items[i].texture->blended,
                i * 4, 4);
}

void ScreenQuads::Draw(Ogre::SceneManager* scene, Ogre::Viewport* viewport,
                       const Ogre::MaterialPtr& with, size_t first, size_t count) {
  material = with;
  operation.vertexData->vertexStart = first;
  operation.vertexData->vertexCount = count;
  scene->manualRender(this, with->getTechnique(0)->getPass(0), viewport, Ogre::Affine3::IDENTITY,
                      Ogre::Matrix4::IDENTITY, true, false, false);
}

}  // namespace kwindow
