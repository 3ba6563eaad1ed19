// The state of the resource caches: sprites, engine textures and meshes, and sounds by name, the
// object types' inventory icons, and the folders of the resources file that sprite and sound names
// are relative to.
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
  // Sound name (or a user's own key) -> its last loaded copy; a sound source's copy goes with the
  // source.
  Map<LoadedSound> LoadedSounds;
  // Sound file path -> the sound number last fetched from it, under any name or key: a later fetch
  // copies its samples instead of reading the file again while that sound exists.
  Map<int64_t> SoundSamples;
  // Object type name -> the sprite of its inventory icon, fetched when an object of the type is
  // made; kept for the whole run.
  Map<int64_t> ObjectTypeIcons;
  std::string sprites;  // the sprite folder of the resources file
  std::string sounds;   // the sound folder of the resources file
};
// Owner: services/resource_cache
inline ResourceCacheState resource_cache;
