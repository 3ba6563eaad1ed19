// Caches of sprites, engine textures, engine meshes and sounds by name. A sprite is loaded once
// and shared; a texture or mesh is copied into a fresh engine number for every request; a sound
// gets a fresh number for every request, so that each user owns a copy it can play, loop and stop
// alone, and the name stands for the copy made last. Only a sound's first request reads its file;
// later ones share the samples of a copy that still exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/resource_cache.h"

// Name may hold folders below the sprite folder ("town\dialog_win.png"); the cache key is the file
// name alone. Flags -1 is a plain load, otherwise the extended load with those flags (8 keeps the
// picture's alpha). The sprite number, or -1 when the file cannot be loaded.
int64_t FetchSprite(const std::string& name, int64_t flags);
inline constexpr int64_t kSpritePlainLoad = -1;
// The sprite already cached under the name's file name, or -1: nothing is loaded.
int64_t FindCachedSprite(const std::string& name);
// A new engine number holding the texture: a copy of the cached one, or with reload 1 (or on the
// first request) a load from the file, which then becomes the source of later copies. -1 on
// failure.
int64_t FetchTexture(const std::string& file, int64_t reload);
// The same into the given number, which is not recorded in the cache. 1, or -1 on failure.
int64_t FetchTextureInto(int64_t texture, const std::string& file, int64_t reload);
int64_t FetchMesh(const std::string& file, int64_t reload);
int64_t FetchMeshInto(int64_t mesh, const std::string& file, int64_t reload);
// The mesh of an object type into number mesh, as FetchMeshInto. A type that names no mesh, or is
// not configured, is logged by its name ("! ! Can't load mesh : object type ... !"): there is no
// file name to report.
int64_t FetchTypeMeshInto(int64_t mesh, const std::string& type_name, int64_t reload);
void LogTypeWithoutMesh(const std::string& type_name);
// The configured sound of the name under a new sound number, recorded in LoadedSounds: a copy of
// the samples of the last sound fetched from its file, or while none exists a load of the file;
// the second argument has no effect. -1 when the name is not configured or its file cannot be
// loaded.
int64_t FetchSound(const std::string& name, int64_t unused);
// The same, recorded in LoadedSounds under key: a copy of its own for one user (a positional
// sound source).
int64_t FetchSoundAs(const std::string& name, const std::string& key);
// Forgets the sound recorded under key (its user freed the copy).
void ForgetLoadedSound(const std::string& key);

// The files that fetches of these names will load are read ahead on worker threads, sounds also
// decoded (sprites not cached yet, as FetchSprite names them, whose pixels are decoded when first
// asked for; configured sounds): a caller that knows what comes next hands them over first, and
// the fetches then wait less (first: ahead of the files still waiting, when they are fetched
// sooner). Nothing is logged here.
void ReadSpritesAhead(const std::vector<std::string>& names);
void DecodeSoundsAhead(const std::vector<std::string>& names, bool first = false);

// The sprite and sound folders of the resources file.
void SetSpriteFolder(const std::string& folder);
void SetSoundFolder(const std::string& folder);

// The inventory icon of the object type (its inventory_ico, if any) is fetched and kept for the
// type: an object of the type, or a container entry of it, is being made.
void FetchObjectTypeIcon(const std::string& type_name);
// The icon kept for the object type; 0 while none was fetched.
int64_t ObjectTypeIcon(const std::string& type_name);

// The scene teardown's part: the texture and mesh numbers the scene was given are freed with it.
void ForgetSceneTexturesAndMeshes();
