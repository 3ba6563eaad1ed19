/*
 * Keeps name-keyed caches of sprites, engine textures, engine meshes and sounds in the shared
 * resource_cache state, and fills them through engine load and copy calls. A sprite is keyed by
 * its file name alone and loaded at most once; a failed load is cached as -1. Textures and meshes
 * pass through FetchInto, which copies from the number recorded for the file or loads the file
 * again. A sound is found in the sound definitions, copied from recorded samples or loaded, given
 * its volume and recorded in LoadedSounds. The read-ahead calls build the same paths the fetches
 * build, from the folders the two setters store.
 */
#include "services/resource_cache.h"

#include <algorithm>

#include "core/log.h"
#include "core/number_pools.h"
#include "model/defs/object_types.h"
#include "model/defs/sound_light_defs.h"
#include "platform/decode_ahead.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace {

// Keeps only what follows the last slash or backslash, so "town\dialog_win.png" gives
// "dialog_win.png"; files of the same name in two folders share one cache key.
std::string BaseName(const std::string& name) {
  size_t slash = name.find_last_of("\\/");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The engine calls of one kind of cached resource.
struct EngineResource {
  // File name to the engine number recorded for it, which later requests copy from.
  Map<int64_t>& cache;
  int (*load)(int64_t, const std::string&);
  void (*copy)(int64_t, int64_t);
  const char* failure;  // "! ! Can't load " + failure + " : "
};

EngineResource Textures() {
  return {resource_cache.CachedTextures, LoadTexture, CopyTexture, "texture"};
}
EngineResource Meshes() { return {resource_cache.CachedMeshes, LoadMesh, CopyMesh, "mesh"}; }

// Puts the file into number n: a copy of the cached source unless reload is set, else a load.
bool FetchInto(const EngineResource& kind, int64_t n, const std::string& file, int64_t reload,
               bool record) {
  // Any nonzero reload skips the cache and loads the file again.
  if (reload == 0) {
    if (const int64_t* source = kind.cache.Find(file)) {
      // A request for the source's own number needs no copy.
      if (*source != n) kind.copy(*source, n);
      return true;
    }
  }
  // A failed load records nothing, so the next request tries the file again. Only FetchTexture and
  // FetchMesh pass record, so a number handed to an Into call never becomes a copy source.
  if (kind.load(n, file)) {
    if (record) kind.cache.FindOrAdd(file) = n;
    return true;
  }
  WriteLog(std::string("! ! Can't load ") + kind.failure + " : " + file + " !");
  return false;
}

// The files a fetch loads, also what decoding ahead names: a job is found by its exact path.
std::string SpritePath(const std::string& name) { return resource_cache.sprites + "\\" + name; }
std::string SoundPath(const std::string& file) { return resource_cache.sounds + "\\" + file; }

}  // namespace

int64_t FindCachedSprite(const std::string& name) {
  // The same file-name key FetchSprite stores under, so any folder prefix finds the entry.
  const int64_t* cached = resource_cache.CachedSprites.Find(BaseName(name));
  return cached ? *cached : -1;
}

int64_t FetchSprite(const std::string& name, int64_t flags) {
  std::string key = BaseName(name);
  if (const int64_t* cached = resource_cache.CachedSprites.Find(key)) return *cached;
  int64_t n = TakeSpriteNumber();
  std::string path = SpritePath(name);
  // Flags -1 (kSpritePlainLoad) picks the plain load; any other value goes to the extended load.
  bool loaded =
      flags == -1 ? sprite_load(n, path) : sprite_load_ex(n, path, static_cast<int>(flags));
  // A failed load is remembered as the failure value: later requests for the name answer -1
  // without loading or logging again, instead of an empty number that looks like a sprite.
  resource_cache.CachedSprites.FindOrAdd(key) = loaded ? n : -1;
  if (!loaded) {
    WriteLog("! ! Sprite not found : " + path + " !");
    return -1;
  }
  return n;
}

int64_t FetchTexture(const std::string& file, int64_t reload) {
  // A fresh scene number is taken even for a copy. Example: the first FetchTexture("a.png", 0)
  // loads into n1 and records it, the second copies n1 into n2, and one with reload 1 loads into
  // n3, which becomes the source.
  int64_t n = TakeSceneTextureNumber();
  return FetchInto(Textures(), n, file, reload, true) ? n : -1;
}

int64_t FetchTextureInto(int64_t texture, const std::string& file, int64_t reload) {
  // Answers 1 rather than the number, which the caller already holds.
  return FetchInto(Textures(), texture, file, reload, false) ? 1 : -1;
}

int64_t FetchMesh(const std::string& file, int64_t reload) {
  int64_t n = TakeSceneMeshNumber();
  return FetchInto(Meshes(), n, file, reload, true) ? n : -1;
}

int64_t FetchMeshInto(int64_t mesh, const std::string& file, int64_t reload) {
  return FetchInto(Meshes(), mesh, file, reload, false) ? 1 : -1;
}

void LogTypeWithoutMesh(const std::string& type_name) {
  // A known type with an empty mesh name and a type missing from the definitions get different
  // endings.
  WriteLog("! ! Can't load mesh : object type " + type_name +
           (object_types.ObjectTypes.Find(type_name) ? " names none !" : " is not configured !"));
}

int64_t FetchTypeMeshInto(int64_t mesh, const std::string& type_name, int64_t reload) {
  const ObjectType* type = object_types.ObjectTypes.Find(type_name);
  if (!type || type->mesh.empty()) {
    LogTypeWithoutMesh(type_name);
    return -1;
  }
  return FetchMeshInto(mesh, type->mesh, reload);
}

// The name also serves as the LoadedSounds key.
int64_t FetchSound(const std::string& name, int64_t) { return FetchSoundAs(name, name); }

int64_t FetchSoundAs(const std::string& name, const std::string& key) {
  const SoundDef* def = sound_light_defs.SoundDefs.Find(name);
  if (!def) {
    WriteLog("! ! Sound not configured : " + SoundPath(name) + " !");
    return -1;
  }
  int64_t n = ++number_pools.sound_number;
  // Every user gets a sound of its own; only the first reads and decodes the file.
  const std::string path = SoundPath(def->file);
  const int64_t* samples = resource_cache.SoundSamples.Find(path);
  // The recorded samples are copied first. If none are recorded, or the copy fails, the file is
  // loaded instead.
  if (!(samples && sound_copy(*samples, n)) && !sound_load(n, path)) {
    WriteLog("! ! Sound " + SoundPath(name) + " not founded !");
    return -1;
  }
  // The newest sound becomes the sample source, so later requests can still copy after older
  // copies are freed.
  resource_cache.SoundSamples.FindOrAdd(path) = n;
  // The engine gets the volume clamped to 0..100; the record keeps the configured value for later
  // scaling.
  sound_set_volume(n, static_cast<int>(std::clamp<int64_t>(def->volume, 0, 100)));
  resource_cache.LoadedSounds.FindOrAdd(key) = {n, def->volume, def->hear_dist};
  return n;
}

// Drops only the record; the sound number itself is not stopped or freed here.
void ForgetLoadedSound(const std::string& key) { resource_cache.LoadedSounds.Delete(key); }

void ReadSpritesAhead(const std::vector<std::string>& names) {
  std::vector<std::string> paths, keys;
  for (const std::string& name : names) {
    std::string key = BaseName(name);
    // Names already cached, or repeated by file name within this list, are skipped, so each
    // picture is read once.
    if (resource_cache.CachedSprites.Find(key) ||
        std::find(keys.begin(), keys.end(), key) != keys.end())
      continue;
    keys.push_back(std::move(key));
    paths.push_back(SpritePath(name));
  }
  pictures_read_ahead(paths);
}

void DecodeSoundsAhead(const std::vector<std::string>& names, bool first) {
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    const SoundDef* def = sound_light_defs.SoundDefs.Find(name);
    if (!def) continue;
    // Loads of one file after the first share its samples.
    std::string path = SoundPath(def->file);
    // Several names can share one file; its path is queued once.
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  }
  sounds_decode_ahead(paths, first);
}

void SetSpriteFolder(const std::string& folder) { resource_cache.sprites = folder; }
void SetSoundFolder(const std::string& folder) { resource_cache.sounds = folder; }

void FetchObjectTypeIcon(const std::string& type_name) {
  const ObjectType& type = object_types.ObjectTypes.Read(type_name);
  // Flags 8 keeps the picture's alpha. A failed fetch stores -1 for the type.
  if (!type.inventory_ico.empty())
    resource_cache.ObjectTypeIcons.FindOrAdd(type_name) = FetchSprite(type.inventory_ico, 8);
}

int64_t ObjectTypeIcon(const std::string& type_name) {
  return resource_cache.ObjectTypeIcons.Read(type_name);
}

// Sprite and sound records stay. Without this, a later scene would copy from numbers freed with
// this one.
void ForgetSceneTexturesAndMeshes() {
  resource_cache.CachedMeshes.Clear();
  resource_cache.CachedTextures.Clear();
}
