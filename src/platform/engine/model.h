// The engine object model both backends share: every engine object the game makes, kept as a
// plain record under the caller's number, per kind. The headless backend is this model alone; the
// window backend mirrors the records into its renderer before each frame (objects carry a serial
// that stays the same for the life of an object, and mesh and texture data a revision). Tests
// read the records through engine_model().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/pixels.h"

namespace kengine {

enum class EngineKind : int64_t {
  kNone = 0,
  kEntity,
  kMesh,
  kMaterial,
  kTexture,
  kLight,
  kCamera,
  kNode,
  kBillboardGroup,
  kParticleEmitter,
  kEffect,
  kStaticGeometry,
};

// A handle is the kind in the high bits and the number below; 0 is no handle.
constexpr int kHandleShift = 40;
constexpr int64_t kMaxEngineNumber = (int64_t{1} << kHandleShift) - 1;
// Numbers picked for −1 come from here up; the game never uses them.
constexpr int64_t kAutoNumberBase = 1000000;

inline int64_t MakeHandle(EngineKind kind, int64_t number) {
  return (static_cast<int64_t>(kind) << kHandleShift) | number;
}
inline EngineKind HandleKind(int64_t handle) {
  int64_t k = handle >> kHandleShift;
  return (k > 0 && k <= static_cast<int64_t>(EngineKind::kStaticGeometry))
             ? static_cast<EngineKind>(k)
             : EngineKind::kNone;
}
inline int64_t HandleNumber(int64_t handle) { return handle & kMaxEngineNumber; }

// Where an object sits: local values, relative to its parent when it hangs on an entity or a node
// (position scaled and turned by the parent, as a scene graph does), world values otherwise.
struct Placement {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
  int64_t parent = 0;  // handle of the entity or node it hangs on; 0 = none
};

struct WorldTransform {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
};

struct Bounds {
  Vec3 min, max;
};

// --- materials and textures ----------------------------------------------------------------

struct MaterialLayer {
  int64_t texture = 0;       // texture number (replacing that texture shows here); 0 = none
  std::string texture_name;  // a texture file named by a material script instead
  int64_t blend = 0;         // 0 replace, 1 add, 2 modulate, 3 alpha blend, −1 engine default
  int64_t option = 0;
  float scroll_u = 0, scroll_v = 0;  // continuous scroll speed
  float offset_u = 0, offset_v = 0;  // texture offset set each frame by the caller
  float rotation = 0;                // degrees
};

// Colours are kept as given: r + g·256 + b·65536 (+ a·16777216).
struct MaterialData {
  uint64_t serial = 0;
  std::string script;  // the script material it was copied from, "" for a made one
  int64_t diffuse = 0xFFFFFFFF, specular = 0, ambient = 0xFFFFFFFF, emissive = 0;
  float shininess = 0;
  int64_t blending = 0;  // 0 opaque, 1 additive, 3 alpha blend, 4 colour blend
  int64_t culling = 2;   // 1 none, 2 clockwise, 3 anticlockwise
  bool depth_write = true;
  bool lighting = true;
  float scale_u = 1, scale_v = 1;
  int64_t filtering = 1;  // 0 none, 1 bilinear, 2 trilinear, 3 anisotropic
  int64_t anisotropy = 1;
  int64_t shading = 2;
  std::vector<MaterialLayer> layers;
};

enum class TextureSource { kFile, kBlank, kRender };

// A texture's pixels are RGBA bytes, rows top to bottom. A file texture gets its pixels only when
// it is first drawn into (decoded through the hook below); `dirty` tells the window backend to
// upload them again.
// The pixels (width, height, rgba, dirty) are what 2D drawing writes into.
struct TextureRecord : PixelTarget {
  uint64_t serial = 0;
  TextureSource source = TextureSource::kBlank;
  std::string file;    // resource name of a file texture
  int64_t camera = 0;  // the camera a render texture shows
};

// --- meshes ----------------------------------------------------------------------------------

enum class MeshShape { kEmpty, kFile, kCube, kPlane, kCylinder, kSphere, kBuilt };

struct MeshAnimation {
  std::string name;
  float length = 0;  // seconds
};

struct MeshFileData;  // platform/engine/mesh_file.h

// Geometry is shared: entities and node attachments hold the same data, so rebuilding a mesh
// (UpdateMesh) shows on all of them; CopyMesh makes an independent copy.
struct MeshData {
  uint64_t serial = 0;
  uint64_t revision = 0;  // raised whenever the vertices change
  MeshShape shape = MeshShape::kEmpty;
  std::string file;  // resource name of a loaded mesh
  Bounds bounds;
  std::vector<Vec3> positions;  // for file meshes: what the collision and pick tests need
  std::vector<Vec3> normals;
  std::vector<float> uvs;         // two per vertex
  std::vector<uint32_t> indices;  // triangle list
  std::vector<std::string> submesh_materials;
  std::string skeleton;
  std::vector<MeshAnimation> animations;
  std::shared_ptr<MaterialData> material;  // SetMeshMaterial
  bool tangents = false, shadow_volume = false;
  // A loaded mesh: what its file holds for drawing, checked (copies share it).
  std::shared_ptr<const MeshFileData> file_data;
  bool materials_checked = false;  // its file's material names were looked up
};

// --- scene objects ---------------------------------------------------------------------------

struct AnimationState {
  std::string name;
  float length = 0, time = 0;
  bool playing = false;
  int64_t flags = 0;
};

// Kept for tests and the window backend; the physics world holds the live body.
struct BodyInfo {
  int64_t type = 0;  // 0 = no body
  float mass = 0, elasticity = 0, friction = 0;
  bool disabled = false;
  Vec3 linear_factor{1, 1, 1};
};

struct EntityRecord {
  uint64_t serial = 0;
  Placement place;
  int64_t mesh_number = 0;
  std::shared_ptr<MeshData> mesh;
  std::shared_ptr<MaterialData> material;  // null: the mesh's own materials
  bool hidden = false;
  // Added to a static geometry, which draws it in its place while the entity itself is hidden:
  // a camera pick still finds it where the player sees it.
  bool batched = false;
  bool cast_shadows = true;
  int64_t render_mode = 0;
  int64_t pick_mask = 0;
  std::vector<int64_t> children;  // handles of what hangs on it
  std::vector<AnimationState> animations;
  BodyInfo body;
  int64_t body_group = 0;  // its body, now or made later, passes through those of its group
};

struct NodeRecord {
  uint64_t serial = 0;
  Placement place;
  std::vector<int64_t> children;
  std::vector<std::shared_ptr<MeshData>> meshes;  // meshes hung on the node directly
};

enum class LightKind : int64_t { kPoint = 1, kDirectional = 2, kSpot = 3 };

struct LightRecord {
  uint64_t serial = 0;
  Placement place;
  LightKind kind = LightKind::kPoint;
  int64_t diffuse = 0, specular = 0;
  float range = 100000, strength = 1;
  bool shadows = true;
  bool hidden = false;
  Vec3 direction{0, 0, -1};  // in the space of the parent (world when unattached)
  float spot_inner = 30, spot_outer = 40, spot_falloff = 1;
};

struct CameraRecord {
  uint64_t serial = 0;
  Placement place;
  float viewport_x = 0, viewport_y = 0, viewport_w = 100, viewport_h = 100;  // screen percent
  float fov = 45;                                                            // vertical, degrees
  float near_clip = 1, far_clip = 100000;
  int64_t back_colour = 0;
};

struct Billboard {
  Vec3 position;  // offset inside the group
  float width = 0, height = 0;
  float locate_x = 0, locate_y = 0;  // 2D offset set by BillboardLocate
};

struct BillboardGroupRecord {
  uint64_t serial = 0;
  uint64_t revision = 0;  // raised whenever a billboard is added, resized or located
  Placement place;
  std::shared_ptr<MaterialData> material;
  float width = 0, height = 0;  // default size of new billboards
  bool hidden = false;
  std::vector<Billboard> billboards;
};

struct ParticleEmitterRecord {
  uint64_t serial = 0;
  Placement place;
  std::string script;
  bool hidden = false;
  bool disabled = false;  // stopped emitting
  bool has_direction = false;
  Vec3 direction;
  bool has_velocity = false;
  float velocity_min = 0, velocity_max = 0;
};

enum class EffectKind { kRibbon, kLensFlare, kCompositor };

struct RibbonChain {
  int64_t colour = 0xFFFFFFFF, fade_colour = 0;
  float width = 1, fade_width = 0;
};

struct CompositorParameter {
  int64_t technique = 0, pass = 0;
  std::string name;
  int64_t type = 0;
  float values[4] = {0, 0, 0, 0};
};

struct EffectRecord {
  uint64_t serial = 0;
  EffectKind kind = EffectKind::kRibbon;
  std::shared_ptr<MaterialData> material;  // ribbon
  int64_t chains = 0, elements = 0;
  float length = 0;
  std::vector<RibbonChain> chain_values;
  int64_t node = 0;    // handle the ribbon follows or the flare sits on
  int64_t camera = 0;  // handle of the flare's or compositor's camera
  float burst_size = 0, halo_size = 0;
  std::shared_ptr<MaterialData> halo_material, circle_material, burst_material;
  std::string compositor;
  std::vector<CompositorParameter> parameters;
};

struct StaticGeometryPiece {
  int64_t entity = 0;  // the entity the piece was copied from
  std::shared_ptr<MeshData> mesh;
  std::shared_ptr<MaterialData> material;
  Vec3 position, scale{1, 1, 1}, rotation;  // rotation as pitch, yaw, roll
};

struct StaticGeometryRecord {
  uint64_t serial = 0;
  Vec3 region;
  bool cast_shadows = false;
  bool built = false;
  std::vector<StaticGeometryPiece> pieces;
};

// --- the world -------------------------------------------------------------------------------

struct ResourceLocation {
  std::string path;  // as mapped to this system
  int64_t kind = 0;  // 0 folder, 1 zip archive
  // Lower-cased relative path and lower-cased base name to the entry's stored path.
  std::map<std::string, std::string> by_path, by_name;
};

struct CollisionEntry {
  int64_t first = 0, second = 0;  // entity numbers
  Vec3 contact;
  Vec3 impulse;
};

struct SceneSettings {
  int64_t ambient = 0;
  bool fog = false;
  int64_t fog_colour = 0;
  float fog_density = 0, fog_start = 0, fog_end = 0;
  int64_t shadow_mode = 0;
  float shadow_far = 0;
  int64_t shadow_colour = 0, shadow_texture_size = 0;
};

struct EngineModel {
  // Engine start and figures.
  bool started = false;
  int64_t start_flags = 0, interface_version = 0;
  int64_t antialiasing = 0;
  int screen_width = 1024, screen_height = 768;
  int64_t render_rate = 60;  // what RenderWorld returns; the window backend measures it
  float fps_max = 60, fps_average = 60;
  int64_t frames_rendered = 0;
  int64_t last_triangles = 0, last_batches = 0;  // visible entities at the last render
  int64_t last_render_ms = -1;

  // Resources and the names the scripts define.
  std::vector<ResourceLocation> locations;
  std::map<std::string, MaterialData> script_materials;
  std::set<std::string> missing_materials;  // named by a shown mesh file, already logged
  std::set<std::string> particle_scripts, compositor_scripts;

  // Objects by kind and number.
  std::map<int64_t, EntityRecord> entities;
  std::map<int64_t, std::shared_ptr<MeshData>> meshes;
  std::map<int64_t, std::shared_ptr<MaterialData>> materials;
  std::map<int64_t, TextureRecord> textures;
  std::map<int64_t, LightRecord> lights;
  std::map<int64_t, CameraRecord> cameras;
  std::map<int64_t, NodeRecord> nodes;
  std::map<int64_t, BillboardGroupRecord> billboard_groups;
  std::map<int64_t, ParticleEmitterRecord> emitters;
  std::map<int64_t, EffectRecord> effects;
  std::map<int64_t, StaticGeometryRecord> static_geometry;
  uint64_t next_serial = 1;

  // The mesh being built vertex by vertex.
  int64_t open_mesh = -1;
  bool open_mesh_update = false;
  MeshData open_data;
  bool open_mesh_overflow = false;

  // The texture LockTexture opened for 2D drawing; −1 none.
  int64_t locked_texture = -1;

  SceneSettings scene;

  // Physics switches and the last collision report.
  bool physics_enabled = false, collisions_enabled = false;
  int64_t world_debug = 0;
  std::vector<CollisionEntry> collisions;
  int64_t collision_cursor = -1;
  Vec3 vector_register;

  // The hit point of the last ray cast or camera pick.
  Vec3 pick{-1.0e9f, -1.0e9f, -1.0e9f};
};

EngineModel& engine_model();
// Frees every object and the physics world and puts the model back to its start values.
void engine_model_reset();

// World transform of any placed object by handle (identity for a handle that holds nothing).
WorldTransform world_transform(int64_t handle);
Bounds entity_world_box(int64_t entity);  // axis-aligned box around the turned, scaled bounds

// The 2D drawing family: the pixels of a texture (nullptr when t holds none). A file texture is
// decoded on first use when a decoder is set; otherwise it starts black.
TextureRecord* texture_pixels(int64_t t);
using TextureDecoder = bool (*)(const std::string& bytes, int& width, int& height,
                                std::vector<uint8_t>& rgba);
void set_texture_decoder(TextureDecoder decoder);
// Whether the decoder reads a PNG or JPEG's pixel data to its end (fault says why not), without
// keeping the pixels: textures and the pictures scripts name are loaded only when it does.
using TextureProbe = bool (*)(const std::string& bytes, std::string& fault);
void set_texture_probe(TextureProbe probe);
// The pixels of a file texture as that decoder reads them, without keeping them in the record:
// both backends show a file texture from these. False for a texture that is no file, a file gone
// from the locations, or one the decoder does not read.
bool decode_texture_file(const TextureRecord& r, int& width, int& height,
                         std::vector<uint8_t>& rgba);
void unlock_texture();  // the end of 2D drawing into the locked texture
// The 2D drawing family's side of LockTexture: begin drawing into the pixels, and forget pixels
// that are about to be freed or replaced.
using TextureLockHook = void (*)(int64_t t, PixelTarget* pixels);
using TextureReleaseHook = void (*)(const PixelTarget* pixels);
void set_texture_draw_hooks(TextureLockHook lock, TextureReleaseHook release);

// Reads a file from the registered resource locations by name (relative path or base name,
// without regard to case). False when no location has it.
bool read_resource(const std::string& name, std::string& bytes);

// A line of the physics debug drawing: world units, colour r + g·256 + b·65536.
struct DebugLine {
  Vec3 from, to;
  int64_t colour = 0;
};
// The physics debug drawing of the world_debug mode, as lines: 1 the bodies' shapes as wire
// frames, 2 their bounding boxes; nothing in other modes or without bodies. At most max_lines
// (the rest is left out). The headless backend keeps only the mode; the window backend draws
// these.
void physics_debug_lines(std::vector<DebugLine>& out, size_t max_lines);

}  // namespace kengine
