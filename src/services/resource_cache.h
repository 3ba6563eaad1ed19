// Caches of sprites, engine textures, engine meshes and sounds by name. A sprite is loaded once
// and shared; a texture or mesh is copied into a fresh engine number for every request; a sound is
// loaded again for every request, so that each user owns a copy it can play, loop and stop alone,
// and the name stands for the copy loaded last.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct LoadedSound {
  int64_t sound;    // sound number
  int64_t volume;   // percent, from the sound's definition
  float hear_dist;  // file units, from the sound's definition
};

struct ResourceCacheState {
  // Sprite file name without its folders -> sprite number; -1 for a file that failed to load, so
  // that it is neither loaded nor logged again.
  Map<int64_t> CachedSprites;
  // Texture and mesh file names as given -> the engine number last loaded for them. Both belong to
  // the current scene: the scene teardown frees the numbers and empties the maps.
  Map<int64_t> CachedTextures;
  Map<int64_t> CachedMeshes;
  Map<LoadedSound> LoadedSounds;  // sound name -> its last loaded copy; never emptied
  // The per-scene engine counters, shared with every other maker of scene textures and meshes;
  // the teardown frees the scene numbers 1 ... counter and starts them again at 1.
  int64_t texture_number = 0;
  int64_t mesh_number = 0;
};
extern ResourceCacheState resource_cache;

// Name may hold folders below the sprite folder ("town\dialog_win.png"); the cache key is the file
// name alone. Flags -1 is a plain load, otherwise the extended load with those flags (8 keeps the
// picture's alpha). The sprite number, or -1 when the file cannot be loaded.
int64_t FetchSprite(const std::string& name, int64_t flags);
// A new engine number holding the texture: a copy of the cached one, or with reload 1 (or on the
// first request) a load from the file, which then becomes the source of later copies. -1 on
// failure.
int64_t FetchTexture(const std::string& file, int64_t reload);
// The same into the given number, which is not recorded in the cache. 1, or -1 on failure.
int64_t FetchTextureInto(int64_t texture, const std::string& file, int64_t reload);
int64_t FetchMesh(const std::string& file, int64_t reload);
int64_t FetchMeshInto(int64_t mesh, const std::string& file, int64_t reload);
// Loads the configured sound of the name under a new sound number and records it in
// LoadedSounds; the second argument has no effect. -1 when the name is not configured or its file
// cannot be loaded.
int64_t FetchSound(const std::string& name, int64_t unused);

// The per-scene counters skip the numbers that outlive a scene: the interface textures
// (2001 ... 2003), the instance, shot and ring pools (2500 ... 4000), and the region of the actor
// models and the shared muzzle-flash texture (8000 ... 99999).
int64_t TakeSceneTextureNumber();
int64_t TakeSceneMeshNumber();
// Whether the per-scene counter can hand out the number; the teardown frees only these.
bool IsSceneTextureNumber(int64_t n);
bool IsSceneMeshNumber(int64_t n);
