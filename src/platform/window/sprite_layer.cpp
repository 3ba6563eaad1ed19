// Sprites on the frame: each draw of the frame list is one textured quad, rendered in the order
// the game drew it, with its tint and transparency in the vertex colour. The pictures live in
// shared atlas pages, so the quads of a frame go to the display in a few draw calls.
#include <algorithm>
#include <cmath>
#include <cstring>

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
// A page's texture is whole from the start, filled or not: 512 x 512 (1 MiB) holds a scene's
// interface pictures in a page or two rather than leaving most of a 4 MiB one empty.
constexpr int kPageSize = 512;
constexpr int kLargestShared = 256;  // bigger pictures get a page of their own
constexpr int kBorder = 1;           // the picture's edge repeated around it: no bleeding
constexpr size_t kVerticesPerQuad = 6;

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

// The picture with its border: the outermost pixels once more on every side.
void AddBorder(const std::vector<uint8_t>& picture, int width, int height,
               std::vector<uint8_t>& out) {
  const int w = width + 2 * kBorder, h = height + 2 * kBorder;
  out.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const int from_y = std::clamp(y - kBorder, 0, height - 1);
    for (int x = 0; x < w; ++x) {
      const int from_x = std::clamp(x - kBorder, 0, width - 1);
      std::memcpy(&out[(static_cast<size_t>(y) * w + x) * 4],
                  &picture[(static_cast<size_t>(from_y) * width + from_x) * 4], 4);
    }
  }
}

}  // namespace

SpriteLayer::SpriteLayer(Ogre::SceneManager* scene)
    : scene_(scene), colour_type_(Ogre::VertexElement::getBestColourVertexElementType()) {
  vertices_ = std::make_unique<Ogre::VertexData>();
  Ogre::VertexDeclaration* declaration = vertices_->vertexDeclaration;
  declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
  declaration->addElement(0, 12, colour_type_, Ogre::VES_DIFFUSE);
  declaration->addElement(0, 16, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES);
  quads_.operation.vertexData = vertices_.get();
  quads_.operation.operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
  quads_.operation.useIndexes = false;
}

SpriteLayer::~SpriteLayer() {
  try {
    for (auto& page : pages_) {
      if (!page) continue;
      Ogre::MaterialManager::getSingleton().remove(page->blended);
      Ogre::MaterialManager::getSingleton().remove(page->opaque);
      Ogre::TextureManager::getSingleton().remove(page->texture);
    }
  } catch (const std::exception& e) {
    platform_log(std::string("ogre: releasing the sprites: ") + e.what());
  }
}

int SpriteLayer::NewPage(int width, int height, bool own) {
  auto page = std::make_unique<Page>();
  const std::string name = "kestrov/sprites/" + std::to_string(++made_);
  page->texture = Ogre::TextureManager::getSingleton().createManual(
      name, MirrorAssets::kGroup, Ogre::TEX_TYPE_2D, static_cast<Ogre::uint>(width),
      static_cast<Ogre::uint>(height), 0, Ogre::PF_BYTE_RGBA);
  page->blended = MakeMaterial(name + "/blended", page->texture, true);
  page->opaque = MakeMaterial(name + "/opaque", page->texture, false);
  page->width = width;
  page->height = height;
  page->own = own;
  for (size_t i = 0; i < pages_.size(); ++i)
    if (!pages_[i]) {
      pages_[i] = std::move(page);
      return static_cast<int>(i);
    }
  pages_.push_back(std::move(page));
  return static_cast<int>(pages_.size()) - 1;
}

// A place for a picture of width x height (border included): a place given back that fits, a
// shelf of about its height with room left, a new shelf, or a new page.
bool SpriteLayer::Place(SpriteTexture& s, int width, int height) {
  if (width > kLargestShared || height > kLargestShared) {
    s.page = NewPage(width, height, true);
    s.place = {0, 0, width, height};
    pages_[s.page]->pictures = 1;
    return true;
  }
  auto take = [&](int page, Rect place) {
    s.page = page;
    s.place = place;
    ++pages_[page]->pictures;
    return true;
  };
  for (size_t p = 0; p < pages_.size(); ++p) {
    Page* page = pages_[p].get();
    if (!page || page->own) continue;
    for (size_t i = 0; i < page->free.size(); ++i) {
      const Rect r = page->free[i];
      if (r.width < width || r.height < height) continue;
      page->free.erase(page->free.begin() + static_cast<long>(i));
      return take(static_cast<int>(p), r);
    }
    for (Shelf& shelf : page->shelves)
      if (height <= shelf.height && height * 2 >= shelf.height &&
          page->width - shelf.used >= width) {
        shelf.used += width;
        return take(static_cast<int>(p), {shelf.used - width, shelf.y, width, height});
      }
    const int top =
        page->shelves.empty() ? 0 : page->shelves.back().y + page->shelves.back().height;
    if (page->height - top >= height) {
      page->shelves.push_back({top, height, width});
      return take(static_cast<int>(p), {0, top, width, height});
    }
  }
  const int p = NewPage(kPageSize, kPageSize, false);
  pages_[p]->shelves.push_back({0, height, width});
  return take(p, {0, 0, width, height});
}

void SpriteLayer::Release(SpriteTexture& s) {
  if (s.page >= 0 && static_cast<size_t>(s.page) < pages_.size() && pages_[s.page]) {
    Page& page = *pages_[s.page];
    page.free.push_back(s.place);
    if (--page.pictures <= 0) {
      // An empty page goes: its memory is the point of giving pictures back.
      Ogre::MaterialManager::getSingleton().remove(page.blended);
      Ogre::MaterialManager::getSingleton().remove(page.opaque);
      Ogre::TextureManager::getSingleton().remove(page.texture);
      pages_[s.page].reset();
    }
  }
  s.page = -1;
}

void SpriteLayer::Upload(const SpriteTexture& s, SpriteRecord& record) {
  sprite_display_rgba(record, shown_);
  AddBorder(shown_, s.width, s.height, bordered_);
  const Rect& r = s.place;
  const uint32_t w = static_cast<uint32_t>(s.width + 2 * kBorder),
                 h = static_cast<uint32_t>(s.height + 2 * kBorder);
  Ogre::PixelBox box(w, h, 1, Ogre::PF_BYTE_RGBA, bordered_.data());
  pages_[s.page]->texture->getBuffer()->blitFromMemory(
      box, Ogre::Box(static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y),
                     static_cast<uint32_t>(r.x) + w, static_cast<uint32_t>(r.y) + h));
  record.pixels.dirty = false;
}

void SpriteLayer::EnsureCapacity(size_t quads) {
  if (quads * kVerticesPerQuad <= capacity_) return;
  capacity_ = std::max<size_t>(quads * kVerticesPerQuad, 1536);
  buffer_ = Ogre::HardwareBufferManager::getSingleton().createVertexBuffer(
      sizeof(SpriteVertex), capacity_, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE);
  vertices_->vertexBufferBinding->setBinding(0, buffer_);
}

// The sprite's place in a page, found when the picture appears or changes size and filled again
// whenever its pixels were drawn into.
SpriteLayer::SpriteTexture* SpriteLayer::Prepare(int64_t number, SpriteRecord& record) {
  const PixelTarget& pixels = record.pixels;
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
    return nullptr;
  SpriteTexture& s = sprites_[number];
  if (s.page < 0 && s.failed_width == pixels.width && s.failed_height == pixels.height &&
      !pixels.dirty)
    return nullptr;  // failed before and unchanged since
  if (s.page < 0 || s.width != pixels.width || s.height != pixels.height) {
    Release(s);
    Place(s, pixels.width + 2 * kBorder, pixels.height + 2 * kBorder);
    s.width = pixels.width;
    s.height = pixels.height;
    record.pixels.dirty = true;
  }
  if (record.pixels.dirty) Upload(s, record);
  return &s;
}

void SpriteLayer::Draw(const ScreenState& screen, const std::vector<SpriteDraw>& draws,
                       Ogre::Viewport* viewport) {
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
  items.reserve(draws.size());
  for (const SpriteDraw& d : draws) {
    SpriteRecord* record = sprite_find(d.sprite);
    if (!record || d.clip.width <= 0 || d.clip.height <= 0 || d.width <= 0 || d.height <= 0)
      continue;
    try {
      if (const SpriteTexture* s = Prepare(d.sprite, *record)) items.push_back({&d, s});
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
  for (auto& page : pages_)
    if (page && page->filtering != screen.filtering) {
      SetFiltering(page->blended, screen.filtering);
      SetFiltering(page->opaque, screen.filtering);
      page->filtering = screen.filtering;
    }

  EnsureCapacity(items.size());
  const float width = static_cast<float>(viewport->getActualWidth());
  const float height = static_cast<float>(viewport->getActualHeight());
  auto* out = static_cast<SpriteVertex*>(buffer_->lock(Ogre::HardwareBuffer::HBL_DISCARD));
  for (const Item& item : items) {
    const SpriteDraw& d = *item.draw;
    const SpriteTexture& t = *item.texture;
    const Page& page = *pages_[t.page];
    const float picture_w = static_cast<float>(t.width);
    const float picture_h = static_cast<float>(t.height);
    // The source rectangle keeps the stretch of display size over picture size.
    const float quad_w = static_cast<float>(d.clip.width) * static_cast<float>(d.width) / picture_w;
    const float quad_h =
        static_cast<float>(d.clip.height) * static_cast<float>(d.height) / picture_h;
    const float cx = static_cast<float>(d.x) + quad_w / 2,
                cy = static_cast<float>(d.y) + quad_h / 2;
    const float c = std::cos(d.angle * kDegToRad), s = std::sin(d.angle * kDegToRad);
    const float left = static_cast<float>(t.place.x + kBorder),
                top = static_cast<float>(t.place.y + kBorder);
    const float page_w = static_cast<float>(page.width), page_h = static_cast<float>(page.height);
    const float u0 = (left + static_cast<float>(d.clip.x)) / page_w;
    const float v0 = (top + static_cast<float>(d.clip.y)) / page_h;
    const float u1 = (left + static_cast<float>(d.clip.x + d.clip.width)) / page_w;
    const float v1 = (top + static_cast<float>(d.clip.y + d.clip.height)) / page_h;
    Ogre::ColourValue tint = Ogre::ColourValue::White;
    if (d.mode != SpriteDrawMode::kOpaque) {
      tint = ToOpaqueColour(d.colour);
      tint.a = static_cast<float>(d.alpha) / 255.0f;
    }
    const Ogre::uint32 colour = Ogre::VertexElement::convertColourValue(tint, colour_type_);
    // Corners: top left, bottom left, top right, bottom right. A positive angle turns the sprite
    // clockwise on the screen.
    const float corner[4][4] = {{-quad_w / 2, -quad_h / 2, u0, v0},
                                {-quad_w / 2, quad_h / 2, u0, v1},
                                {quad_w / 2, -quad_h / 2, u1, v0},
                                {quad_w / 2, quad_h / 2, u1, v1}};
    SpriteVertex v[4];
    for (int k = 0; k < 4; ++k) {
      const float x = cx + corner[k][0] * c - corner[k][1] * s,
                  y = cy + corner[k][0] * s + corner[k][1] * c;
      v[k] = {x / width * 2 - 1, 1 - y / height * 2, 0, colour, corner[k][2], corner[k][3]};
    }
    for (int k : {0, 1, 2, 2, 1, 3}) *out++ = v[k];
  }
  buffer_->unlock();

  // One draw call for each run of draws that share a page and a blending.
  size_t first = 0;
  auto material_of = [this](const Item& item) -> const Ogre::MaterialPtr& {
    const Page& page = *pages_[item.texture->page];
    return item.draw->mode == SpriteDrawMode::kOpaque ? page.opaque : page.blended;
  };
  for (size_t i = 1; i <= items.size(); ++i) {
    if (i < items.size() && material_of(items[i]) == material_of(items[first])) continue;
    quads_.Draw(scene_, viewport, material_of(items[first]), first * kVerticesPerQuad,
                (i - first) * kVerticesPerQuad);
    first = i;
  }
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
