// The OGRE side of the window backend: the assets (textures, materials, meshes) and the scene
// objects made from the shared engine model, and the sprite layer. Records are matched by their
// serial (the same for the life of an object), mesh data also by revision; what vanished from the
// model is destroyed. Nothing is ever read back from OGRE into the model.
#pragma once

#include <Ogre.h>
#include <OgreCodec.h>
#include <OgreScriptCompiler.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/model.h"
#include "platform/media/sprites.h"

namespace kwindow {

// --- conversions from the model's values ---
Ogre::ColourValue ToColour(int64_t colour);  // r + g·256 + b·65536 + a·16777216
Ogre::ColourValue ToOpaqueColour(int64_t colour);
inline Ogre::Vector3 ToVector(const kengine::Vec3& v) { return {v.x, v.y, v.z}; }
inline Ogre::Quaternion ToQuat(const kengine::Quat& q) { return {q.w, q.x, q.y, q.z}; }

// Quads given in screen space (-1..1 both ways, y up) drawn by a 2D pass: identity transforms,
// so nothing of the 3D scene's camera or objects applies to them.
class ScreenQuads : public Ogre::Renderable {
 public:
  ScreenQuads() {
    setUseIdentityProjection(true);
    setUseIdentityView(true);
  }
  Ogre::RenderOperation operation;
  Ogre::MaterialPtr material;
  const Ogre::MaterialPtr& getMaterial() const override { return material; }
  void getRenderOperation(Ogre::RenderOperation& op) override { op = operation; }
  void getWorldTransforms(Ogre::Matrix4* xform) const override { *xform = Ogre::Matrix4::IDENTITY; }
  Ogre::Real getSquaredViewDepth(const Ogre::Camera*) const override { return 0; }
  const Ogre::LightList& getLights() const override { return lights_; }
  // Draws vertices first .. first + count - 1 of the operation with the pass into the viewport.
  void Draw(Ogre::SceneManager* scene, Ogre::Viewport* viewport, const Ogre::MaterialPtr& with,
            size_t first, size_t count);

 private:
  Ogre::LightList lights_;
};

// Passes OGRE's log on: errors to the platform log (a bounded number, and only those of the
// game's thread: OGRE's worker threads must not write the game's log), everything to "ogre.log"
// in the working folder once the engine was started with its own-log flag. OGRE is built without
// locks but logs from its worker threads too, so the relay locks itself.
class OgreLogRelay : public Ogre::LogListener {
 public:
  OgreLogRelay() : main_thread_(std::this_thread::get_id()) {}
  ~OgreLogRelay() override;
  void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool mask_debug,
                     const Ogre::String& log_name, bool& skip) override;

 private:
  std::vector<std::string> early_;  // lines before the engine start said whether to keep them
  FILE* file_ = nullptr;
  bool decided_ = false;
  int errors_passed_ = 0;
  std::thread::id main_thread_;
  std::mutex mutex_;
};

// The OGRE mesh of a loaded mesh (with its skeleton), built from the checked contents of its file
// in the resource group given.
Ogre::MeshPtr BuildFileMesh(const kengine::MeshData& m, const std::string& name,
                            const std::string& group);
// Takes a mesh out of OGRE's keeping, with the skeleton made for it.
void RemoveMesh(const Ogre::MeshPtr& mesh);

// PNG and JPEG files that OGRE reads itself (textures named by material and particle scripts)
// go through the game's own picture decoder, as the model's file textures do; DDS, BMP and TGA
// files reach OGRE's codecs only after their header passed the engine's check, and every other
// codec refuses. OGRE's codecs are replaced while this lives, and put back when it goes.
class PictureCodecs {
 public:
  PictureCodecs();
  ~PictureCodecs();
  PictureCodecs(const PictureCodecs&) = delete;
  PictureCodecs& operator=(const PictureCodecs&) = delete;

 private:
  std::vector<std::unique_ptr<Ogre::Codec>> codecs_;
  std::vector<Ogre::Codec*> replaced_;
};

// Stands in for OGRE's script compiler where the resource groups read their scripts (from its
// making to its end): each script reaches the compiler as the engine model read it, without the
// entries it refuses (kengine::CheckScriptEntries; the engine model logs them), so one entry's
// fault costs no other entry and nothing nested without end reaches the compiler; a fault the
// compiler still throws on is logged and costs only the rest of its script. After the compiler has
// substituted a script's variables, the particle systems holding a value no emitter can run
// (kengine::ParticleSystemFault's checks) are taken out too: OGRE's setters assert on such values.
class ScriptGate : public Ogre::ScriptLoader, public Ogre::ScriptCompilerListener {
 public:
  ScriptGate();
  ~ScriptGate() override;
  ScriptGate(const ScriptGate&) = delete;
  ScriptGate& operator=(const ScriptGate&) = delete;

  const Ogre::StringVector& getScriptPatterns() const override;
  void parseScript(Ogre::DataStreamPtr& stream, const Ogre::String& group) override;
  Ogre::Real getLoadingOrder() const override;
  bool postConversion(Ogre::ScriptCompiler* compiler,
                      const Ogre::AbstractNodeListPtr& nodes) override;
};

// Texture shadows as depth maps (depth_shadows.cpp), so that casters receive shadows too.
// The caster and receiver materials are made once the window's GL context exists (throws when
// the programs do not compile); UseDepthShadows sets a scene up for them; the fog of the scene
// goes to the receiver's program, which fades the light it adds by it.
void MakeDepthShadowMaterials();
void UseDepthShadows(Ogre::SceneManager* scene);
void SetDepthShadowFog(const kengine::SceneSettings& s);

// Materials asking for anisotropic texture filtering get trilinear filtering on a renderer whose
// anisotropic filter visits every texel under a pixel without a bound: Mesa's software rasterizer
// (llvmpipe) spends minutes on a single frame with a surface seen almost edge-on. Decided from the
// OpenGL renderer's name once the window's context exists, before any material is made.
void DecideAnisotropy(const std::string& renderer);

// Resource locations of the model become OGRE resource groups; materials, textures and meshes of
// the model become OGRE resources in a group of the mirror's own.
class MirrorAssets {
 public:
  static constexpr const char* kGroup = "KestrovMirror";
  MirrorAssets();
  ~MirrorAssets();

  // Registers new resource locations (each batch its own group, parsed at once).
  void SyncLocations();
  // True when the model's locations were reset since they were registered.
  bool LocationsReset() const;
  // Forgets the registered locations with everything their scripts defined.
  void DropLocations();
  // Starts a sync: textures of the model are made, refreshed or dropped.
  void SyncTextures();
  // The texture that number t shows now; null when it holds none.
  Ogre::TexturePtr Texture(int64_t t);
  // The OGRE material of a model material, made or brought up to date on first use in a sync.
  Ogre::MaterialPtr Material(const std::shared_ptr<kengine::MaterialData>& m);
  // The OGRE mesh of model mesh data; null for data with no triangles. The generation changes
  // when the OGRE mesh had to be replaced (entities made from the old one must be remade).
  Ogre::MeshPtr Mesh(const std::shared_ptr<kengine::MeshData>& m, uint64_t* generation);
  // Ends a sync: drops materials and meshes whose model data are gone.
  void EndSync();
  // The scene's fog changed: passes that add their colour take it again, faded toward black.
  void RefogMaterials();

  // Render textures: each shows a camera; called once the cameras are mirrored.
  using CameraLookup = Ogre::Camera* (*)(void* context, int64_t camera_handle);
  void BindRenderTextures(CameraLookup lookup, void* context);
  void UpdateRenderTextures();
  void ForgetCamera(const Ogre::Camera* camera);

 private:
  struct TextureMirror {
    uint64_t serial = 0;
    Ogre::TexturePtr texture;
    uint64_t identity = 0;  // changes whenever the OGRE texture object is replaced
    bool failed = false;
    Ogre::RenderTexture* target = nullptr;  // render textures
    Ogre::Camera* camera = nullptr;
  };
  struct MaterialMirror {
    std::weak_ptr<kengine::MaterialData> data;
    Ogre::MaterialPtr material;
    kengine::MaterialData applied;
    std::vector<uint64_t> layer_textures;  // identities of the layer textures when applied
    uint64_t sync = 0;
    bool made = false;  // built from the values alone (no script material under it)
  };
  struct MeshMirror {
    std::weak_ptr<kengine::MeshData> data;
    Ogre::MeshPtr mesh;
    uint64_t revision = 0;
    uint64_t generation = 0;
    size_t vertices = 0, indices = 0;
  };

  void DropTexture(TextureMirror& t);
  void UploadTexture(int64_t number, kengine::TextureRecord& record, TextureMirror& t);
  void Apply(const kengine::MaterialData& m, MaterialMirror& mirror);
  void ApplyLayers(const kengine::MaterialData& m, const kengine::MaterialData& was,
                   const std::vector<uint64_t>& was_serials, bool all, Ogre::Pass* pass);
  Ogre::TextureUnitState* AddLayerUnit(const kengine::MaterialData& m,
                                       const kengine::MaterialLayer& layer, Ogre::Pass* pass);
  Ogre::MeshPtr BuildMesh(const kengine::MeshData& m, const std::string& name);
  bool RewriteMesh(const kengine::MeshData& m, MeshMirror& mirror);
  Ogre::MeshPtr ImportMesh(const kengine::MeshData& m, const std::string& name);
  std::vector<uint64_t> LayerTextureSerials(const kengine::MaterialData& m);
  uint64_t LayerTextureSerial(const kengine::MaterialLayer& layer) const;
  bool SameLayerTextures(const kengine::MaterialData& m,
                         const std::vector<uint64_t>& serials) const;

  std::vector<std::string> registered_paths_;
  std::vector<std::string> location_groups_;
  std::map<int64_t, TextureMirror> textures_;
  std::unordered_map<uint64_t, MaterialMirror> materials_;
  std::unordered_map<uint64_t, MeshMirror> meshes_;
  std::set<uint64_t> failed_meshes_;
  uint64_t sync_ = 0;
  uint64_t next_generation_ = 1;
};

// The scene objects: entities, node meshes, lights, cameras with the viewports of the frame,
// billboards, particle systems, ribbon trails, lens flares, compositors, static geometry, the
// scene settings and the physics debug drawing.
class SceneMirror {
 public:
  // shadows: OGRE's stencil shadow programs compiled; depth_shadows: the depth shadow materials
  // were made (texture shadows need them).
  SceneMirror(Ogre::SceneManager* scene, Ogre::RenderTarget* frame, bool shadows,
              bool depth_shadows);
  ~SceneMirror();
  SceneMirror(const SceneMirror&) = delete;
  SceneMirror& operator=(const SceneMirror&) = delete;

  void Sync();
  // Renders the render textures and the 3D viewports of the frame target; false when no camera
  // shows on the frame.
  bool Render();
  // A new frame target: the viewports (and their compositors) move to it at the next sync.
  void SetFrame(Ogre::RenderTarget* frame);
  // A camera's viewport is on the frame; the main camera's covers all of it.
  bool Shown() const;
  bool FillsFrame() const;
  MirrorAssets& assets() { return assets_; }

 private:
  struct Placed {
    uint64_t serial = 0;
    Ogre::SceneNode* node = nullptr;
    kengine::WorldTransform placed;  // last set on the node
    bool has_placed = false;
  };
  struct EntityMirror : Placed {
    Ogre::Entity* entity = nullptr;
    uint64_t mesh_serial = 0, mesh_generation = 0;
    std::string material;  // the material set on it; "" = the mesh's own
  };
  struct NodeMirror : Placed {
    std::vector<EntityMirror> meshes;
  };
  struct LightMirror : Placed {
    Ogre::Light* light = nullptr;
    kengine::LightRecord applied;  // the values last set
    bool has_applied = false;
  };
  struct CameraMirror : Placed {
    Ogre::Camera* camera = nullptr;
  };
  struct BillboardMirror : Placed {
    Ogre::BillboardSet* set = nullptr;
    uint64_t revision = 0;  // of the record when the billboards were written
    bool written = false;
    bool located = false;           // a billboard carries an offset on the screen
    kengine::Quat view;             // the main camera's turn the offsets were written for
    kengine::WorldTransform group;  // and the group's transform
  };
  struct EmitterMirror : Placed {
    Ogre::ParticleSystem* system = nullptr;
    kengine::ParticleEmitterRecord applied;  // the values last set
    bool has_applied = false;
  };
  struct EffectMirror {
    uint64_t serial = 0;
    Ogre::RibbonTrail* ribbon = nullptr;
    Ogre::Node* followed = nullptr;
    Ogre::BillboardSet* flare = nullptr;
    Ogre::SceneNode* node = nullptr;
    Ogre::Viewport* viewport = nullptr;  // compositor
    Ogre::CompositorInstance* compositor = nullptr;
    std::unique_ptr<Ogre::CompositorInstance::Listener> listener;
  };
  struct StaticMirror {
    uint64_t serial = 0;
    Ogre::StaticGeometry* geometry = nullptr;
  };
  struct ViewportMirror {
    uint64_t camera_serial = 0;
    Ogre::Viewport* viewport = nullptr;
    float area[4] = {0, 0, 0, 0};  // left, top, width, height as applied
    int64_t back_colour = 0;
  };

  void DropAll();
  std::string Name(const char* kind, int64_t number, uint64_t serial) const;
  Ogre::SceneNode* NewNode();
  void DropNode(Ogre::SceneNode*& node);
  void Place(Placed& m, int64_t handle);

  void SyncEntities();
  void SyncNodes();
  void SyncLights();
  void SyncCameras();
  void SyncViewports();
  void SyncBillboards();
  void WriteBillboards(BillboardMirror& m, const kengine::BillboardGroupRecord& record,
                       const kengine::Quat& view);
  void SyncEmitters();
  void SyncEffects();
  void SyncStaticGeometry();
  void SyncSettings();
  void ApplyShadows(const kengine::SceneSettings& s);
  void SyncDebugLines();
  void DropDebugLines();

  bool MakeEntity(EntityMirror& m, const std::shared_ptr<kengine::MeshData>& mesh,
                  const std::string& name);
  void DropEntity(EntityMirror& m);
  void DressEntity(EntityMirror& m, const std::shared_ptr<kengine::MaterialData>& material,
                   const std::shared_ptr<kengine::MeshData>& mesh);
  void DropCamera(CameraMirror& m);
  void DropEffect(EffectMirror& m);
  void DropViewport(ViewportMirror& v);
  Ogre::SceneNode* NodeOf(int64_t handle);
  Ogre::Camera* CameraOf(int64_t handle);
  static Ogre::Camera* LookupCamera(void* self, int64_t handle);
  // Logs a failed object once by its serial.
  void Failed(uint64_t serial, const std::string& what, const std::exception& e);

  Ogre::SceneManager* scene_;
  Ogre::RenderTarget* frame_;
  MirrorAssets assets_;
  std::map<int64_t, EntityMirror> entities_;
  std::map<int64_t, NodeMirror> nodes_;
  std::map<int64_t, LightMirror> lights_;
  std::map<int64_t, CameraMirror> cameras_;
  std::map<int64_t, BillboardMirror> billboards_;
  std::map<int64_t, EmitterMirror> emitters_;
  std::map<int64_t, EffectMirror> effects_;
  std::map<int64_t, StaticMirror> static_;
  std::map<int, ViewportMirror> viewports_;  // by z-order: 0 main camera, 1 clip camera
  std::set<uint64_t> failed_;
  bool shadows_;  // shadow techniques can be used
  bool depth_shadows_;
  std::set<int64_t> shadow_modes_reported_;
  kengine::SceneSettings applied_settings_;
  bool settings_applied_ = false;
  // The physics debug drawing, written again every frame while a debug mode is on.
  Ogre::ManualObject* debug_lines_ = nullptr;
  Ogre::SceneNode* debug_node_ = nullptr;
  std::vector<kengine::DebugLine> debug_scratch_;
};

// Sprites as screen-space quads over the 3D render, in the order they were drawn. Pictures share
// atlas pages (large ones get a page of their own), so a run of draws from one page with one kind
// of blending is one draw call.
class SpriteLayer {
 public:
  explicit SpriteLayer(Ogre::SceneManager* scene);
  ~SpriteLayer();
  SpriteLayer(const SpriteLayer&) = delete;
  SpriteLayer& operator=(const SpriteLayer&) = delete;

  // Draws the draws (the screen's frame, or its last one) with the screen's sprites.
  void Draw(const ScreenState& screen, const std::vector<SpriteDraw>& draws,
            Ogre::Viewport* viewport);

 private:
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  struct Page {
    Ogre::TexturePtr texture;
    Ogre::MaterialPtr blended, opaque;
    int width = 0, height = 0;
    bool own = false;  // one picture's alone
    int filtering = -1;
    std::vector<Shelf> shelves;
    std::vector<Rect> free;  // places given back, for pictures that fit in them
    int pictures = 0;
  };
  struct SpriteTexture {
    int page = -1;
    Rect place;  // in the page, with a one-pixel border around the picture
    int width = 0, height = 0;
    int failed_width = -1, failed_height = -1;  // the picture the display refused
  };
  SpriteTexture* Prepare(int64_t number, SpriteRecord& record);
  bool Place(SpriteTexture& s, int width, int height);
  int NewPage(int width, int height, bool own);
  void Upload(const SpriteTexture& s, SpriteRecord& record);
  void Release(SpriteTexture& s);
  void EnsureCapacity(size_t quads);

  Ogre::SceneManager* scene_;
  std::vector<std::unique_ptr<Page>> pages_;  // null where a page was dropped
  std::unordered_map<int64_t, SpriteTexture> sprites_;
  std::unique_ptr<Ogre::VertexData> vertices_;
  Ogre::HardwareVertexBufferSharedPtr buffer_;
  ScreenQuads quads_;
  size_t capacity_ = 0;
  Ogre::VertexElementType colour_type_;
  int64_t presents_ = 0;
  uint64_t made_ = 0;
  std::vector<uint8_t> shown_, bordered_;  // scratch for uploads
};

}  // namespace kwindow
