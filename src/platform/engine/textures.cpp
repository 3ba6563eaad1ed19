// Textures: loaded from the resource locations, blank ones to draw into, and render targets.
#include "platform/engine.h"
#include "platform/engine/internal.h"
#include "platform/engine/picture_header.h"
#include "platform/pixels.h"

using namespace kengine;

namespace {

// SideOk keeps each side between 1 and this.
constexpr int64_t kMaxTextureSide = 16384;

// Each hook stays null until it is set, and every use checks it first.
TextureDecoder g_decoder = nullptr;
TextureProbe g_probe = nullptr;
TextureLockHook g_lock_hook = nullptr;
TextureReleaseHook g_release_hook = nullptr;

// Ends a lock on this texture and hands the record to the release hook, but leaves it in the map
// for the caller to overwrite or erase.
void Release(int64_t t) {
  if (engine_model().locked_texture == t) engine_model().locked_texture = -1;
  auto it = engine_model().textures.find(t);
  if (it != engine_model().textures.end() && g_release_hook) g_release_hook(&it->second);
}

TextureRecord* Find(int64_t t) { return FindIn(engine_model().textures, t); }

// Release runs on the old record before the new one takes its place, so the hook always sees what
// is being replaced.
void Store(int64_t t, TextureRecord r) {
  r.serial = NewSerial();
  Release(t);
  engine_model().textures[t] = std::move(r);
}

bool SideOk(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxTextureSide && height <= kMaxTextureSide;
}

}  // namespace

void kengine::set_texture_decoder(TextureDecoder decoder) { g_decoder = decoder; }
void kengine::set_texture_probe(TextureProbe probe) { g_probe = probe; }

bool kengine::PictureReadable(const std::string& name, const std::string& bytes, int& width,
                              int& height, std::string& fault) {
  // Without a probe, a PNG or JPEG that passes the header check is accepted.
  const PictureFormat format = PictureFormatOf(bytes, name);
  if (!CheckPictureHeader(bytes, format, width, height, fault)) return false;
  if (format != PictureFormat::kPng && format != PictureFormat::kJpeg) {
    // Other formats keep 0 x 0 until the image family decodes them.
    width = height = 0;
    return true;
  }
  return !g_probe || g_probe(bytes, fault);
}

void kengine::ReleaseAllTexturePixels() {
  if (!g_release_hook) return;
  // Records stay in the map and the lock is kept.
  for (auto& entry : engine_model().textures) g_release_hook(&entry.second);
}

void kengine::set_texture_draw_hooks(TextureLockHook lock, TextureReleaseHook release) {
  g_lock_hook = lock;
  g_release_hook = release;
}

bool kengine::decode_texture_file(const TextureRecord& r, int& width, int& height,
                                  std::vector<uint8_t>& rgba) {
  std::string bytes;
  // Fails for any texture not from a file; the decoded bytes must come to width × height × 4, so a
  // 2 × 3 picture needs 24.
  return r.source == TextureSource::kFile && g_decoder && ReadResource(r.file, bytes) &&
         g_decoder(bytes, width, height, rgba) && SideOk(width, height) &&
         rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

// Pixels are made on first use: cached pixels are kept when their size fits the record's sides, a
// file is decoded, and anything else turns opaque black. The record is returned even when decoding
// fails.
TextureRecord* kengine::texture_pixels(int64_t t) {
  TextureRecord* r = Find(t);
  if (!r) return nullptr;
  size_t want = static_cast<size_t>(r->width) * static_cast<size_t>(r->height) * 4;
  if (!r->rgba.empty() && r->rgba.size() == want) return r;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (decode_texture_file(*r, w, h, rgba)) {
    r->width = w;
    r->height = h;
    r->rgba = std::move(rgba);
  } else {
    FillOpaqueBlack(*r);
  }
  return r;
}

// The bytes are read here only to check the header, and pixels wait for texture_pixels. When 0 is
// returned, any texture already under this number is left as it was.
int LoadTexture(int64_t t, const std::string& file) {
  if (!ValidNumber(t)) return 0;
  std::string bytes;
  if (!ReadResource(file, bytes)) return 0;
  TextureRecord r;
  r.source = TextureSource::kFile;
  r.file = file;
  std::string fault;
  if (!PictureReadable(file, bytes, r.width, r.height, fault)) {
    EngineLog("texture " + file + ": " + fault);
    return 0;
  }
  Store(t, std::move(r));
  return 1;
}

// Copying onto itself is refused, and the copy gets a new serial through Store.
void CopyTexture(int64_t src, int64_t t) {
  const TextureRecord* s = Find(src);
  if (!s || src == t || !ValidNumber(t)) return;
  TextureRecord copy = *s;
  copy.dirty = true;
  Store(t, std::move(copy));
}

void CreateTexture(int64_t t, int64_t width, int64_t height) {
  if (!ValidNumber(t) || !SideOk(width, height)) return;
  TextureRecord r;
  r.source = TextureSource::kBlank;
  r.width = static_cast<int>(width);
  r.height = static_cast<int>(height);
  Store(t, std::move(r));
  // A blank texture has no file, so this fills it with opaque black pixels.
  texture_pixels(t);
  Find(t)->dirty = true;
}

// The last argument is ignored, and a handle that is not a camera is stored as 0.
void CreateRenderTexture3(int64_t t, int64_t camera, int64_t width, int64_t height, int64_t) {
  if (!ValidNumber(t) || !SideOk(width, height)) return;
  TextureRecord r;
  r.source = TextureSource::kRender;
  r.camera = HandleKind(camera) == EngineKind::kCamera ? camera : 0;
  r.width = static_cast<int>(width);
  r.height = static_cast<int>(height);
  Store(t, std::move(r));
}

// 0 when no texture has this number.
int64_t TextureID(int64_t t) { return Find(t) ? MakeHandle(EngineKind::kTexture, t) : 0; }

void LockTexture(int64_t t) {
  TextureRecord* r = texture_pixels(t);
  // A missing texture leaves no texture locked; the lock hook runs after the record is marked
  // dirty.
  engine_model().locked_texture = r ? t : -1;
  if (!r) return;
  r->dirty = true;
  if (g_lock_hook) g_lock_hook(t, r);
}

void kengine::unlock_texture() { engine_model().locked_texture = -1; }

int IsTexture(int64_t t) { return Find(t) ? 1 : 0; }

void FreeTexture(int64_t t) {
  // Release must run before the erase so the hook still sees the record.
  Release(t);
  engine_model().textures.erase(t);
}
