// The scene objects of the engine model as OGRE scene nodes and movable objects. Every object
// gets a node of its own under the root, placed at the world transform the model computes, so
// attachment, hiding and freeing follow the model's rules exactly.
#include <algorithm>
#include <stdexcept>

#include "platform/platform.h"
#include "platform/window/ogre_mirror.h"

namespace kwindow {

using kengine::EngineKind;
using kengine::EngineModel;
using kengine::MakeHandle;

namespace {

// Mirrors the engine model's scene into an OGRE scene manager. Sync walks the model's maps of
// cameras, nodes, entities, lights, billboards, emitters, effects and static geometry, and
// creates, updates or drops a mirror for each numbered record; Render then draws render textures
// and the frame. Each mirror keeps its record's serial, so a number that now holds another object
// is pruned and rebuilt, and most mirrors keep what they last applied so unchanged objects are not
// written again. A failure is logged once per serial, and that object is skipped by later syncs
// until DropAll clears the set. Sync's order matters: cameras come before render textures and
// viewports, and nodes come before the effects that follow them.
constexpr int kMainCamera = 1;
// The clip camera's model number; SyncViewports shows it at z-order 1, over the main camera's
// viewport at z-order 0.
constexpr int kClipCamera = 0;
// Region side used by SyncStaticGeometry when a record gives zero or a negative size on an axis.
constexpr float kDefaultRegion = 1000.0f;
// A debug view of a huge world stops here rather than stalling every frame.
constexpr size_t kMaxDebugLines = 200000;
// Material created once in the mirror's resource group and shared by the debug line object.
constexpr const char* kDebugMaterial = "kestrov/physics_debug";
constexpr uint64_t kDebugSerial = 0;  // what a failure of the debug drawing is logged under

// Every sync step reads the engine's records through this accessor.
EngineModel& Model() { return kengine::engine_model(); }

// Exact float comparison: any change at all, however small, counts as a move and makes Place write
// the node again.
bool SameVec(const kengine::Vec3& a, const kengine::Vec3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool SameTurn(const kengine::Quat& a, const kengine::Quat& b) {
  return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
}

// What the mirror sets on an OGRE light (its place aside).
bool SameLight(const kengine::LightRecord& a, const kengine::LightRecord& b) {
  // Compares every field that SyncLights passes to OGRE, so an equal record means the light can be
  // left alone this sync.
  return a.kind == b.kind && a.diffuse == b.diffuse && a.specular == b.specular &&
         a.range == b.range && a.strength == b.strength && a.shadows == b.shadows &&
         a.hidden == b.hidden && SameVec(a.direction, b.direction) &&
         a.spot_inner == b.spot_inner && a.spot_outer == b.spot_outer &&
         a.spot_falloff == b.spot_falloff;
}

// What the mirror sets on an OGRE particle system (its place aside).
bool SameEmitter(const kengine::ParticleEmitterRecord& a, const kengine::ParticleEmitterRecord& b) {
  // Covers only the fields SyncEmitters writes to the particle system and its emitters; a change
  // to anything else does not make it write again.
  return a.hidden == b.hidden && a.disabled == b.disabled && a.has_direction == b.has_direction &&
         SameVec(a.direction, b.direction) && a.has_velocity == b.has_velocity &&
         a.velocity_min == b.velocity_min && a.velocity_max == b.velocity_max;
}

// Ribbon colours carry their alpha as given: the fade colour is a change per second.
Ogre::ColourValue RawColour(int64_t colour) {
  // Takes the byte at the given shift and scales it to 0..1. For example, 0x80FF0000 gives red 0,
  // green 0, blue 1 and alpha 128/255, about 0.502.
  auto channel = [colour](int shift) {
    return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
  };
  return Ogre::ColourValue(channel(0), channel(8), channel(16), channel(24));
}

// Sets the named constant on the pass's programs where they declare it; type 7 is four floats.
void SetParameter(Ogre::Pass* pass, const kengine::CompositorParameter& p) {
  // Skips a program that lacks the named constant, so one parameter can target a fragment and a
  // vertex program of which only one declares it.
  auto apply = [&p](const Ogre::GpuProgramParametersSharedPtr& params) {
    if (!params || !params->_findNamedConstantDefinition(p.name)) return;
    if (p.type == 7)
      params->setNamedConstant(p.name,
                               Ogre::Vector4(p.values[0], p.values[1], p.values[2], p.values[3]));
    else
      params->setNamedConstant(p.name, p.values[0]);
  };
  if (pass->hasFragmentProgram()) apply(pass->getFragmentProgramParameters());
  if (pass->hasVertexProgram()) apply(pass->getVertexProgramParameters());
}

// Hands the effect's parameters to the compositor's materials before each of their renders.
class ParameterListener : public Ogre::CompositorInstance::Listener {
 public:
  ParameterListener(int64_t effect, uint64_t serial) : effect_(effect), serial_(serial) {}
  void notifyMaterialRender(Ogre::uint32, Ogre::MaterialPtr& material) override {
    // Looks the effect up at each render, not once, so parameters changed in the model show in the
    // next frame.
    auto it = Model().effects.find(effect_);
    // A missing effect, or a number that now holds another effect with a different serial, leaves
    // the material untouched.
    if (it == Model().effects.end() || it->second.serial != serial_) return;
    for (const kengine::CompositorParameter& p : it->second.parameters) {
      // Parameters that name a technique or pass beyond what this material has are skipped rather
      // than indexed out of range.
      if (p.technique < 0 || p.technique >= material->getNumTechniques()) continue;
      Ogre::Technique* t = material->getTechnique(static_cast<unsigned short>(p.technique));
      if (p.pass < 0 || p.pass >= t->getNumPasses()) continue;
      SetParameter(t->getPass(static_cast<unsigned short>(p.pass)), p);
    }
  }

 private:
  int64_t effect_;
  uint64_t serial_;
};

}  // namespace

// The two flags tell ApplyShadows whether the stencil and depth shadow programs are available;
// without them the shadow modes that need those programs fall back to none.
SceneMirror::SceneMirror(Ogre::SceneManager* scene, Ogre::RenderTarget* frame, bool shadows,
                         bool depth_shadows)
    : scene_(scene), frame_(frame), shadows_(shadows), depth_shadows_(depth_shadows) {}

SceneMirror::~SceneMirror() {
  // DropAll calls into OGRE, which can throw, so the exception is logged here instead of leaving
  // the destructor.
  try {
    DropAll();
  } catch (const std::exception& e) {
    platform_log(std::string("ogre: releasing the scene: ") + e.what());
  }
}

// Tears down in dependency order: effects before the nodes their ribbons follow, and viewports
// before the cameras they show. Clearing failed_ lets objects that failed before be tried again,
// and resetting settings_applied_ makes the next SyncSettings write every scene setting.
void SceneMirror::DropAll() {
  // The debug node goes through DropNode while effects_ still exists, so any ribbon following it
  // is released.
  DropDebugLines();
  for (auto& entry : effects_) DropEffect(entry.second);
  effects_.clear();
  for (auto& entry : viewports_) DropViewport(entry.second);
  viewports_.clear();
  for (auto& entry : static_)
    if (entry.second.geometry) scene_->destroyStaticGeometry(entry.second.geometry);
  static_.clear();
  for (auto& entry : emitters_) {
    DropNode(entry.second.node);
    if (entry.second.system) scene_->destroyParticleSystem(entry.second.system);
  }
  emitters_.clear();
  for (auto& entry : billboards_) {
    DropNode(entry.second.node);
    if (entry.second.set) scene_->destroyBillboardSet(entry.second.set);
  }
  billboards_.clear();
  for (auto& entry : lights_) {
    DropNode(entry.second.node);
    if (entry.second.light) scene_->destroyLight(entry.second.light);
  }
  lights_.clear();
  for (auto& entry : entities_) {
    DropEntity(entry.second);
    DropNode(entry.second.node);
  }
  entities_.clear();
  for (auto& entry : nodes_) {
    for (EntityMirror& m : entry.second.meshes) DropEntity(m);
    DropNode(entry.second.node);
  }
  nodes_.clear();
  // viewports_ is already empty here, so DropCamera only forgets the camera in the assets, frees
  // its node and destroys it.
  for (auto& entry : cameras_) DropCamera(entry.second);
  cameras_.clear();
  failed_.clear();
  settings_applied_ = false;
}

void SceneMirror::SetFrame(Ogre::RenderTarget* frame) {
  // Viewports are removed from the old frame while frame_ still points at it; the entries stay in
  // viewports_ and SyncViewports adds them to the new frame on the next Sync.
  for (auto& entry : viewports_) DropViewport(entry.second);
  frame_ = frame;
}

// True when at least one of the main or clip viewports currently exists on the frame.
bool SceneMirror::Shown() const {
  return std::any_of(viewports_.begin(), viewports_.end(),
                     [](const auto& v) { return v.second.viewport != nullptr; });
}

bool SceneMirror::FillsFrame() const {
  // Key 0 is the main camera's viewport. With viewport_x 0, y 0, w 100 and h 100 percent, the area
  // is 0, 0, 1, 1 and the check is true; w 50 gives 0.5 and false.
  const auto main = viewports_.find(0);
  if (main == viewports_.end() || !main->second.viewport) return false;
  const float* area = main->second.area;
  return area[0] <= 0 && area[1] <= 0 && area[2] >= 1 && area[3] >= 1;
}

// OGRE names must be unique in the scene manager; the serial keeps a new object at a reused number
// from clashing, e.g. Name("light", 3, 42) gives "kestrov/light/3/42".
std::string SceneMirror::Name(const char* kind, int64_t number, uint64_t serial) const {
  return std::string("kestrov/") + kind + "/" + std::to_string(number) + "/" +
         std::to_string(serial);
}

// Every mirror node hangs directly off the root, so its transform is the world transform.
Ogre::SceneNode* SceneMirror::NewNode() {
  return scene_->getRootSceneNode()->createChildSceneNode();
}

// Takes the pointer by reference and nulls it, so a second call on the same field does nothing.
void SceneMirror::DropNode(Ogre::SceneNode*& node) {
  if (!node) return;
  // A ribbon must let go of a node before the node goes.
  for (auto& entry : effects_)
    if (entry.second.followed == node) {
      entry.second.ribbon->removeNode(node);
      entry.second.followed = nullptr;
    }
  // Objects attached to the node are detached, not destroyed; their owners destroy them
  // separately.
  node->detachAllObjects();
  scene_->destroySceneNode(node);
  node = nullptr;
}

// A node is touched only when its object moved: a set transform makes OGRE update the node and
// everything under it in the next render.
void SceneMirror::Place(Placed& m, int64_t handle) {
  // Compares with the transform last written, which is cached in the mirror, not read back from
  // OGRE.
  const kengine::WorldTransform w = kengine::world_transform(handle);
  if (m.has_placed && SameVec(w.position, m.placed.position) &&
      SameTurn(w.rotation, m.placed.rotation) && SameVec(w.scale, m.placed.scale))
    return;
  m.node->setPosition(ToVector(w.position));
  m.node->setOrientation(ToQuat(w.rotation));
  m.node->setScale(ToVector(w.scale));
  m.placed = w;
  m.has_placed = true;
}

void SceneMirror::Failed(uint64_t serial, const std::string& what, const std::exception& e) {
  // Only the first failure of a serial is logged; the insert also puts the serial in failed_,
  // which the sync loops check to skip that object from then on.
  if (failed_.insert(serial).second) platform_log("ogre: " + what + ": " + e.what());
}

// Drops the mirrors whose number left the model or now holds another object.
template <typename Mirror, typename Record, typename Drop>
void Prune(std::map<int64_t, Mirror>& mirrors, const std::map<int64_t, Record>& records,
           Drop drop) {
  // The next iterator is taken before erase, since erasing invalidates the current one.
  for (auto it = mirrors.begin(); it != mirrors.end();) {
    auto next = std::next(it);
    auto found = records.find(it->first);
    // The serial check catches a number freed and reused between syncs: the old mirror is dropped
    // and the loop after Prune builds a fresh one.
    if (found == records.end() || found->second.serial != it->second.serial) {
      drop(it->second);
      mirrors.erase(it);
    }
    it = next;
  }
}

void SceneMirror::Sync() {
  // After a reset of the model nothing of the old scene may outlive the scripts it came from.
  if (assets_.LocationsReset()) {
    // DropAll must run before the locations are dropped, so no entity or material still refers to
    // the resources being unloaded.
    DropAll();
    assets_.EndSync();
    assets_.DropLocations();
  }
  assets_.SyncLocations();
  assets_.SyncTextures();
  // Cameras come before BindRenderTextures and SyncViewports, which both look them up; nodes come
  // before SyncEffects, which finds ribbon targets through NodeOf.
  SyncCameras();
  assets_.BindRenderTextures(&SceneMirror::LookupCamera, this);
  SyncViewports();
  SyncNodes();
  SyncEntities();
  SyncLights();
  SyncBillboards();
  SyncEmitters();
  SyncEffects();
  SyncStaticGeometry();
  SyncSettings();
  SyncDebugLines();
  assets_.EndSync();
}

bool SceneMirror::Render() {
  // Render textures are drawn first, so views fed by other cameras are current when the frame uses
  // them.
  assets_.UpdateRenderTextures();
  const bool shown = Shown();
  // false asks OGRE not to swap buffers here. The result tells the caller whether anything was
  // drawn to the frame.
  if (frame_ && shown) frame_->update(false);
  return shown;
}

// --- entities and node meshes ----------------------------------------------------------------

bool SceneMirror::MakeEntity(EntityMirror& m, const std::shared_ptr<kengine::MeshData>& mesh,
                             const std::string& name) {
  uint64_t generation = 0;
  // A null result means the mesh can't be made now; the entity is dropped so no stale shape stays
  // shown.
  Ogre::MeshPtr ogre_mesh = assets_.Mesh(mesh, &generation);
  if (!ogre_mesh) {
    DropEntity(m);
    return false;
  }
  // Reuses the entity while the same mesh, at the same generation, is behind it; a rebuilt mesh
  // gets a new generation and thus a new entity.
  if (m.entity && m.mesh_serial == mesh->serial && m.mesh_generation == generation) return true;
  DropEntity(m);
  // The generation in the name keeps the new entity's name distinct from one made from an earlier
  // generation of the mesh.
  m.entity = scene_->createEntity(name + "/" + std::to_string(generation), ogre_mesh);
  m.node->attachObject(m.entity);
  m.mesh_serial = mesh->serial;
  m.mesh_generation = generation;
  // Cleared so DressEntity does not take the fresh entity's material as already applied.
  m.material.clear();
  return true;
}

void SceneMirror::DropEntity(EntityMirror& m) {
  if (!m.entity) return;
  // Detached first so the node no longer holds a pointer to the entity being destroyed.
  if (m.entity->isAttached()) m.entity->detachFromParent();
  scene_->destroyEntity(m.entity);
  m.entity = nullptr;
  m.material.clear();
}

// The entity's own material, else the one set on its mesh, else the mesh's submesh materials.
void SceneMirror::DressEntity(EntityMirror& m,
                              const std::shared_ptr<kengine::MaterialData>& material,
                              const std::shared_ptr<kengine::MeshData>& mesh) {
  Ogre::MaterialPtr chosen = assets_.Material(material ? material : mesh->material);
  const std::string name = chosen ? chosen->getName() : "";
  // An empty name stands for the mesh's own submesh materials. A fresh entity with no chosen
  // material returns here at once, keeping the materials OGRE gave it from the mesh.
  if (name == m.material) return;
  if (chosen) {
    m.entity->setMaterial(chosen);
  } else {
    const Ogre::MeshPtr& own = m.entity->getMesh();
    // Restores each submesh's own material, which undoes an earlier whole-entity material.
    for (unsigned i = 0; i < m.entity->getNumSubEntities(); ++i)
      m.entity->getSubEntity(i)->setMaterialName(own->getSubMesh(i)->getMaterialName(),
                                                 own->getGroup());
  }
  m.material = name;
}

void SceneMirror::SyncEntities() {
  Prune(entities_, Model().entities, [this](EntityMirror& m) {
    DropEntity(m);
    DropNode(m.node);
  });
  for (auto& [number, record] : Model().entities) {
    EntityMirror& m = entities_[number];
    // A new mirror gets its node even if the record has failed, so Prune and DropAll can still
    // free it.
    if (!m.node) {
      m.serial = record.serial;
      m.node = NewNode();
    }
    // A failed entity keeps its node but is no longer placed or updated.
    if (failed_.count(record.serial)) continue;
    Place(m, MakeHandle(EngineKind::kEntity, number));
    try {
      if (!record.mesh || !MakeEntity(m, record.mesh, Name("entity", number, record.serial)))
        continue;
      DressEntity(m, record.material, record.mesh);
      m.entity->setVisible(!record.hidden);
      m.entity->setCastShadows(record.cast_shadows);
      for (const kengine::AnimationState& a : record.animations) {
        if (!m.entity->hasAnimationState(a.name)) continue;
        Ogre::AnimationState* state = m.entity->getAnimationState(a.name);
        // A stopped animation with time 0 is switched off; a stopped one with time above 0 holds
        // its pose at that time.
        const bool on = a.playing || a.time > 0;
        state->setEnabled(on);
        if (on) {
          state->setLoop(false);
          // Time is clamped to the animation's length: time 3.5 on a 2-second animation sets 2.
          // Looping is off because the model supplies the time.
          state->setTimePosition(std::min(a.time, state->getLength()));
        }
      }
    } catch (const std::exception& e) {
      Failed(record.serial, "entity " + std::to_string(number), e);
      // The entity is dropped but the node stays; failed_ keeps this serial out of later syncs.
      DropEntity(m);
    }
  }
}

void SceneMirror::SyncNodes() {
  Prune(nodes_, Model().nodes, [this](NodeMirror& m) {
    for (EntityMirror& e : m.meshes) DropEntity(e);
    DropNode(m.node);
  });
  for (auto& [number, record] : Model().nodes) {
    NodeMirror& m = nodes_[number];
    if (!m.node) {
      m.serial = record.serial;
      m.node = NewNode();
    }
    // Unlike entities, a node is placed even after it failed, so it keeps following the model.
    Place(m, MakeHandle(EngineKind::kNode, number));
    if (failed_.count(record.serial)) continue;
    try {
      // Surplus entities are destroyed before pop_back, since removing the mirror alone would
      // leave its OGRE entity in the scene.
      while (m.meshes.size() > record.meshes.size()) {
        DropEntity(m.meshes.back());
        m.meshes.pop_back();
      }
      m.meshes.resize(record.meshes.size());
      for (size_t i = 0; i < record.meshes.size(); ++i) {
        EntityMirror& e = m.meshes[i];
        // Every mesh of the node attaches to the one shared node, so they all move together.
        e.node = m.node;
        if (!record.meshes[i] ||
            !MakeEntity(e, record.meshes[i],
                        Name("node", number, record.serial) + "/" + std::to_string(i)))
          continue;
        DressEntity(e, nullptr, record.meshes[i]);
      }
    } catch (const std::exception& e) {
      Failed(record.serial, "node " + std::to_string(number), e);
    }
  }
}

// --- lights ----------------------------------------------------------------------------------

void SceneMirror::SyncLights() {
  // Shared by Prune and ready for reuse; the light is destroyed after its node lets go of it.
  auto drop = [this](LightMirror& m) {
    DropNode(m.node);
    if (m.light) scene_->destroyLight(m.light);
    m.light = nullptr;
  };
  Prune(lights_, Model().lights, drop);
  for (auto& [number, record] : Model().lights) {
    LightMirror& m = lights_[number];
    if (failed_.count(record.serial)) continue;
    try {
      if (!m.node) {
        m.serial = record.serial;
        m.light = scene_->createLight(Name("light", number, record.serial));
        m.node = NewNode();
        m.node->attachObject(m.light);
      }
      const int64_t handle = MakeHandle(EngineKind::kLight, number);
      const kengine::WorldTransform w = kengine::world_transform(handle);
      // Scale is not compared, because the code below uses only position and rotation.
      if (m.has_applied && SameLight(m.applied, record) && SameVec(w.position, m.placed.position) &&
          SameTurn(w.rotation, m.placed.rotation))
        continue;
      m.applied = record;
      m.placed = w;
      m.has_applied = true;
      switch (record.kind) {
        case kengine::LightKind::kDirectional:
          m.light->setType(Ogre::Light::LT_DIRECTIONAL);
          break;
        case kengine::LightKind::kSpot:
          m.light->setType(Ogre::Light::LT_SPOTLIGHT);
          m.light->setSpotlightRange(Ogre::Degree(record.spot_inner),
                                     Ogre::Degree(record.spot_outer), record.spot_falloff);
          break;
        default:
          m.light->setType(Ogre::Light::LT_POINT);
          break;
      }
      m.light->setDiffuseColour(ToOpaqueColour(record.diffuse));
      m.light->setSpecularColour(ToOpaqueColour(record.specular));
      // The light fades over its range; the strength steepens the fall-off.
      if (record.range > 0) {
        const float s = std::max(record.strength, 0.0f);
        m.light->setAttenuation(record.range, 1.0f, 4.5f * s / record.range,
                                75.0f * s / (record.range * record.range));
      }
      m.light->setCastShadows(record.shadows);
      m.light->setVisible(!record.hidden);
      // The model direction is turned by the object's world rotation, and the node is turned so
      // its local -Z, the direction OGRE lights shine along, points that way.
      Ogre::Vector3 direction = ToVector(kengine::Rotate(w.rotation, record.direction));
      m.node->setPosition(ToVector(w.position));
      m.node->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(direction));
    } catch (const std::exception& e) {
      Failed(record.serial, "light " + std::to_string(number), e);
    }
  }
}

// --- cameras and the frame's viewports -------------------------------------------------------

void SceneMirror::DropViewport(ViewportMirror& v) {
  if (!v.viewport) return;
  // An effect on this viewport loses its compositor with the chain removed below, so only its
  // pointers and listener are cleared here.
  for (auto& entry : effects_)
    if (entry.second.viewport == v.viewport) {
      entry.second.viewport = nullptr;
      entry.second.compositor = nullptr;
      entry.second.listener.reset();
    }
  Ogre::CompositorManager::getSingleton().removeCompositorChain(v.viewport);
  // Viewports are removed by z-order, the same value they were added with in SyncViewports.
  frame_->removeViewport(v.viewport->getZOrder());
  // Resetting the mirror clears the cached area and colour too, so a later viewport is fully set
  // up.
  v = ViewportMirror();
}

void SceneMirror::DropCamera(CameraMirror& m) {
  if (!m.camera) return;
  // A viewport keeps a pointer to its camera, so every viewport showing this camera goes first.
  for (auto& entry : viewports_)
    if (entry.second.viewport && entry.second.viewport->getCamera() == m.camera)
      DropViewport(entry.second);
  assets_.ForgetCamera(m.camera);
  DropNode(m.node);
  scene_->destroyCamera(m.camera);
  m.camera = nullptr;
}

void SceneMirror::SyncCameras() {
  Prune(cameras_, Model().cameras, [this](CameraMirror& m) { DropCamera(m); });
  for (auto& [number, record] : Model().cameras) {
    CameraMirror& m = cameras_[number];
    if (failed_.count(record.serial)) continue;
    try {
      if (!m.camera) {
        m.serial = record.serial;
        m.camera = scene_->createCamera(Name("camera", number, record.serial));
        m.camera->setAutoAspectRatio(true);
        m.node = NewNode();
        m.node->attachObject(m.camera);
      }
      // The near plane is at least 0.01, and the far plane at least 0.01 beyond it: near 1 and far
      // 0.5 give far 1.01. The field of view is held within 1 to 179 degrees.
      m.camera->setNearClipDistance(std::max(record.near_clip, 0.01f));
      m.camera->setFarClipDistance(std::max(record.far_clip, record.near_clip + 0.01f));
      m.camera->setFOVy(Ogre::Degree(std::clamp(record.fov, 1.0f, 179.0f)));
      Place(m, MakeHandle(EngineKind::kCamera, number));
    } catch (const std::exception& e) {
      Failed(record.serial, "camera " + std::to_string(number), e);
    }
  }
}

// The main camera fills its viewport of the frame; the clip camera shows over it while it
// exists. Other cameras only feed render textures or are only aimed and asked.
void SceneMirror::SyncViewports() {
  if (!frame_) return;
  // Pairs of z-order and camera number: the main camera at z 0, the clip camera at z 1 above it.
  const std::pair<int, int64_t> shown[] = {{0, kMainCamera}, {1, kClipCamera}};
  for (auto [z, number] : shown) {
    ViewportMirror& v = viewports_[z];
    auto camera = cameras_.find(number);
    auto record = Model().cameras.find(number);
    // A missing or failed camera, or a removed record, takes its viewport away.
    if (camera == cameras_.end() || !camera->second.camera || record == Model().cameras.end()) {
      DropViewport(v);
      continue;
    }
    // A different camera serial means the number now holds another camera, so the viewport is
    // rebuilt around it.
    if (v.viewport && v.camera_serial != record->second.serial) DropViewport(v);
    const kengine::CameraRecord& r = record->second;
    // Model sizes are percentages of the frame: 50 gives 0.5, 150 gives 1, -10 gives 0.
    auto unit = [](float percent) { return std::clamp(percent / 100.0f, 0.0f, 1.0f); };
    const bool made = !v.viewport;
    if (made) {
      v.viewport = frame_->addViewport(camera->second.camera, z);
      // Overlays are off on the mirror's viewports.
      v.viewport->setOverlaysEnabled(false);
      v.camera_serial = r.serial;
    }
    // A new size makes OGRE rebuild the textures of the viewport's compositors: only on change.
    const float area[4] = {unit(r.viewport_x), unit(r.viewport_y), unit(r.viewport_w),
                           unit(r.viewport_h)};
    if (made || !std::equal(area, area + 4, v.area)) {
      v.viewport->setDimensions(area[0], area[1], area[2], area[3]);
      std::copy(area, area + 4, v.area);
    }
    if (made || v.back_colour != r.back_colour) {
      // The background colour is set only on change, like the area above.
      v.viewport->setBackgroundColour(ToOpaqueColour(r.back_colour));
      v.back_colour = r.back_colour;
    }
  }
}

Ogre::Camera* SceneMirror::CameraOf(int64_t handle) {
  // Handles of any kind other than camera give null rather than looking up another kind's number.
  if (kengine::HandleKind(handle) != EngineKind::kCamera) return nullptr;
  auto it = cameras_.find(kengine::HandleNumber(handle));
  return it == cameras_.end() ? nullptr : it->second.camera;
}

// Plain-function trampoline so the assets can call back into this mirror; self must be the
// SceneMirror passed at binding.
Ogre::Camera* SceneMirror::LookupCamera(void* self, int64_t handle) {
  return static_cast<SceneMirror*>(self)->CameraOf(handle);
}

// Only node handles resolve; SyncEffects uses this to pick the node a ribbon follows.
Ogre::SceneNode* SceneMirror::NodeOf(int64_t handle) {
  if (kengine::HandleKind(handle) != EngineKind::kNode) return nullptr;
  auto it = nodes_.find(kengine::HandleNumber(handle));
  return it == nodes_.end() ? nullptr : it->second.node;
}

// --- billboards and particles ------------------------------------------------------------------

// Billboards are written again only when the game changed them, or, for billboards moved on the
// screen by BillboardLocate, when the view or the group turned or scaled under them.
void SceneMirror::SyncBillboards() {
  auto drop = [this](BillboardMirror& m) {
    DropNode(m.node);
    if (m.set) scene_->destroyBillboardSet(m.set);
    m.set = nullptr;
  };
  Prune(billboards_, Model().billboard_groups, drop);
  // The main camera's rotation gives the screen's right and up for located billboards.
  const kengine::Quat view =
      kengine::world_transform(MakeHandle(EngineKind::kCamera, kMainCamera)).rotation;
  for (auto& [number, record] : Model().billboard_groups) {
    BillboardMirror& m = billboards_[number];
    if (failed_.count(record.serial)) continue;
    try {
      if (!m.set) {
        m.serial = record.serial;
        m.set = scene_->createBillboardSet(Name("billboards", number, record.serial), 4);
        m.set->setAutoextend(true);
        m.node = NewNode();
        m.node->attachObject(m.set);
      }
      const int64_t handle = MakeHandle(EngineKind::kBillboardGroup, number);
      Place(m, handle);
      Ogre::MaterialPtr material = assets_.Material(record.material);
      if (!material)
        material = Ogre::MaterialManager::getSingleton().getByName("BaseWhiteNoLighting");
      if (m.set->getMaterial() != material) m.set->setMaterial(material);
      if (m.set->getDefaultWidth() != record.width || m.set->getDefaultHeight() != record.height)
        m.set->setDefaultDimensions(record.width, record.height);
      const kengine::WorldTransform& w = m.placed;
      // Only groups with screen offsets depend on the view and on the group's rotation and scale;
      // the others are left alone when those change.
      const bool moved_under =
          m.located && (!SameTurn(view, m.view) || !SameTurn(w.rotation, m.group.rotation) ||
                        !SameVec(w.scale, m.group.scale));
      if (m.revision != record.revision || !m.written || moved_under) {
        WriteBillboards(m, record, view);
        m.revision = record.revision;
        m.written = true;
      }
      m.set->setVisible(!record.hidden);
    } catch (const std::exception& e) {
      Failed(record.serial, "billboard group " + std::to_string(number), e);
    }
  }
}

// Offsets set by BillboardLocate are on screen: along the main camera's right and up.
void SceneMirror::WriteBillboards(BillboardMirror& m, const kengine::BillboardGroupRecord& record,
                                  const kengine::Quat& view) {
  // The offset math uses the group's transform as Place just wrote it.
  const kengine::WorldTransform& w = m.placed;
  const kengine::Vec3 right = kengine::Rotate(view, {1, 0, 0}),
                      up = kengine::Rotate(view, {0, 1, 0});
  // The same number of billboards: each is moved and sized in place.
  if (m.set->getNumBillboards() != static_cast<int>(record.billboards.size())) {
    // When the count changes, the set is rebuilt with that many billboards at the origin; the loop
    // below places them.
    m.set->clear();
    for (size_t i = 0; i < record.billboards.size(); ++i)
      m.set->createBillboard(Ogre::Vector3::ZERO);
  }
  // Set again below from this write's billboards, so SyncBillboards stops rewriting a group whose
  // offsets were all removed.
  m.located = false;
  for (size_t i = 0; i < record.billboards.size(); ++i) {
    const kengine::Billboard& b = record.billboards[i];
    kengine::Vec3 at = b.position;
    if (b.locate_x != 0 || b.locate_y != 0) {
      kengine::Vec3 offset = right * b.locate_x + up * b.locate_y;
      // The screen offset is in world space; undoing the group's rotation and then its per-axis
      // scale brings it into the node's local space. With locate_x 2, an unturned view and group,
      // and scale 2, the local offset is 1, which the node scales back to 2 units.
      at = at + kengine::DivEach(kengine::Rotate(kengine::Conjugate(w.rotation), offset), w.scale);
      m.located = true;
    }
    Ogre::Billboard* shown = m.set->getBillboard(static_cast<unsigned>(i));
    shown->setPosition(ToVector(at));
    shown->setDimensions(b.width, b.height);
  }
  // Stored for the next sync's check of whether the view or the group moved under located
  // billboards.
  m.view = view;
  m.group = w;
}

void SceneMirror::SyncEmitters() {
  auto drop = [this](EmitterMirror& m) {
    DropNode(m.node);
    if (m.system) scene_->destroyParticleSystem(m.system);
    m.system = nullptr;
  };
  Prune(emitters_, Model().emitters, drop);
  for (auto& [number, record] : Model().emitters) {
    EmitterMirror& m = emitters_[number];
    if (failed_.count(record.serial)) continue;
    try {
      if (!m.system) {
        m.serial = record.serial;
        m.system =
            scene_->createParticleSystem(Name("particles", number, record.serial), record.script);
        m.node = NewNode();
        m.node->attachObject(m.system);
      }
      // Placed on every sync, even when the record is unchanged and the rest is skipped.
      Place(m, MakeHandle(EngineKind::kParticleEmitter, number));
      if (m.has_applied && SameEmitter(m.applied, record)) continue;
      m.applied = record;
      m.has_applied = true;
      m.system->setVisible(!record.hidden);
      m.system->setEmitting(!record.disabled);
      for (unsigned short i = 0; i < m.system->getNumEmitters(); ++i) {
        Ogre::ParticleEmitter* emitter = m.system->getEmitter(i);
        // A zero-length direction is ignored, since it can't be normalized.
        if (record.has_direction && kengine::Length(record.direction) > 0)
          emitter->setDirection(ToVector(kengine::Normalized(record.direction)));
        if (record.has_velocity)
          emitter->setParticleVelocity(record.velocity_min, record.velocity_max);
      }
    } catch (const std::exception& e) {
      Failed(record.serial,
             "particle emitter " + std::to_string(number) + " (" + record.script + ")", e);
    }
  }
}

// --- effects ---------------------------------------------------------------------------------

void SceneMirror::DropEffect(EffectMirror& m) {
  // The ribbon lets go of the followed node before it is destroyed, so the node stays valid for
  // its owner.
  if (m.ribbon) {
    if (m.followed) m.ribbon->removeNode(m.followed);
    if (m.ribbon->isAttached()) m.ribbon->detachFromParent();
    scene_->destroyRibbonTrail(m.ribbon);
  }
  if (m.flare) {
    if (m.flare->isAttached()) m.flare->detachFromParent();
    scene_->destroyBillboardSet(m.flare);
  }
  if (m.node) {
    m.node->detachAllObjects();
    scene_->destroySceneNode(m.node);
  }
  // Removed by index from the chain, and only if the chain still holds it; DropViewport nulls
  // these pointers when the whole chain goes.
  if (m.compositor && m.viewport) {
    Ogre::CompositorChain* chain = m.compositor->getChain();
    const auto& instances = chain->getCompositorInstances();
    auto it = std::find(instances.begin(), instances.end(), m.compositor);
    if (it != instances.end()) chain->removeCompositor(static_cast<size_t>(it - instances.begin()));
  }
  // The reset frees the listener only after the compositor is gone, so no render calls a freed
  // listener.
  m = EffectMirror();
}

void SceneMirror::SyncEffects() {
  Prune(effects_, Model().effects, [this](EffectMirror& m) { DropEffect(m); });
  for (auto& [number, record] : Model().effects) {
    EffectMirror& m = effects_[number];
    if (failed_.count(record.serial)) continue;
    // Set before the work so a mirror built in this pass carries the record's serial for Prune.
    m.serial = record.serial;
    try {
      switch (record.kind) {
        case kengine::EffectKind::kRibbon: {
          if (!m.ribbon) {
            m.ribbon = scene_->createRibbonTrail(Name("ribbon", number, record.serial));
            // Chain count, element count, length and material are set only when the ribbon is
            // made; later changes to them in the record do not reach it.
            m.ribbon->setNumberOfChains(static_cast<size_t>(record.chains));
            m.ribbon->setMaxChainElements(static_cast<size_t>(record.elements));
            m.ribbon->setTrailLength(record.length);
            if (Ogre::MaterialPtr material = assets_.Material(record.material))
              m.ribbon->setMaterialName(material->getName());
            m.node = NewNode();
            m.node->attachObject(m.ribbon);
          }
          // Per-chain colour and width values are written on every sync.
          for (size_t i = 0; i < record.chain_values.size(); ++i) {
            const kengine::RibbonChain& c = record.chain_values[i];
            m.ribbon->setInitialColour(i, RawColour(c.colour));
            m.ribbon->setColourChange(i, RawColour(c.fade_colour));
            m.ribbon->setInitialWidth(i, c.width);
            m.ribbon->setWidthChange(i, c.fade_width);
          }
          Ogre::SceneNode* follow = NodeOf(record.node);
          // Switching targets unfollows the old node first, so the ribbon never follows two nodes.
          if (follow != m.followed) {
            if (m.followed) m.ribbon->removeNode(m.followed);
            if (follow) m.ribbon->addNode(follow);
            m.followed = follow;
          }
          break;
        }
        case kengine::EffectKind::kLensFlare: {
          // The burst shines where the flare's node stands.
          Ogre::MaterialPtr burst = assets_.Material(record.burst_material);
          if (!m.flare) {
            m.flare = scene_->createBillboardSet(Name("flare", number, record.serial), 1);
            m.flare->createBillboard(Ogre::Vector3::ZERO);
            m.node = NewNode();
            m.node->attachObject(m.flare);
          }
          if (burst && m.flare->getMaterial() != burst) m.flare->setMaterial(burst);
          m.flare->setDefaultDimensions(record.burst_size, record.burst_size);
          // The flare's node is moved on every sync to the world position of the record's node
          // handle.
          m.node->setPosition(ToVector(kengine::world_transform(record.node).position));
          break;
        }
        case kengine::EffectKind::kCompositor: {
          Ogre::Camera* camera = CameraOf(record.camera);
          Ogre::Viewport* viewport = nullptr;
          // The compositor goes on the viewport that currently shows the effect's camera; with no
          // such viewport it stays off.
          for (auto& entry : viewports_)
            if (entry.second.viewport && camera && entry.second.viewport->getCamera() == camera)
              viewport = entry.second.viewport;
          // An unchanged viewport keeps the compositor already built; a new or vanished viewport
          // rebuilds or drops it.
          if (viewport == m.viewport) break;
          DropEffect(m);
          m.serial = record.serial;
          // With no viewport the effect stays dropped until its camera is shown again.
          if (!viewport) break;
          m.compositor =
              Ogre::CompositorManager::getSingleton().addCompositor(viewport, record.compositor);
          if (!m.compositor) {
            Failed(record.serial, "compositor " + record.compositor,
                   std::runtime_error("not defined by any compositor script"));
            break;
          }
          m.viewport = viewport;
          try {
            // Its textures are made here (one the render system cannot make throws); the chain
            // would fail every render of the view from then on.
            m.compositor->setEnabled(true);
          } catch (const std::exception& e) {
            DropEffect(m);
            Failed(
                record.serial,
                "compositor " + record.compositor + " can't be built, the view is drawn without it",
                e);
            break;
          }
          // The listener carries the serial so a later effect at the same number can't feed
          // parameters through it.
          m.listener = std::make_unique<ParameterListener>(number, record.serial);
          m.compositor->addListener(m.listener.get());
          break;
        }
      }
    } catch (const std::exception& e) {
      Failed(record.serial, "effect " + std::to_string(number), e);
    }
  }
}

// --- static geometry and scene settings ----------------------------------------------------------

void SceneMirror::SyncStaticGeometry() {
  Prune(static_, Model().static_geometry, [this](StaticMirror& m) {
    if (m.geometry) scene_->destroyStaticGeometry(m.geometry);
  });
  for (auto& [number, record] : Model().static_geometry) {
    StaticMirror& m = static_[number];
    m.serial = record.serial;
    // Geometry is built once, only after the record is marked built and only if not failed; a
    // present mirror never rebuilds.
    if (m.geometry || !record.built || failed_.count(record.serial)) continue;
    std::vector<Ogre::Entity*> pieces;
    try {
      m.geometry = scene_->createStaticGeometry(Name("static", number, record.serial));
      // A zero or negative side on an axis uses kDefaultRegion, so region 0, 500, 0 gives 1000,
      // 500, 1000.
      auto side = [](float v) { return v > 0 ? v : kDefaultRegion; };
      m.geometry->setRegionDimensions(
          {side(record.region.x), side(record.region.y), side(record.region.z)});
      m.geometry->setCastShadows(record.cast_shadows);
      for (const kengine::StaticGeometryPiece& piece : record.pieces) {
        Ogre::MeshPtr mesh = assets_.Mesh(piece.mesh, nullptr);
        // Pieces whose mesh can't be made are left out of the build.
        if (!mesh) continue;
        Ogre::Entity* entity = scene_->createEntity(mesh);
        pieces.push_back(entity);
        if (Ogre::MaterialPtr material =
                assets_.Material(piece.material ? piece.material : piece.mesh->material))
          entity->setMaterial(material);
        kengine::Quat turn =
            kengine::QuatFromEuler(piece.rotation.x, piece.rotation.y, piece.rotation.z);
        m.geometry->addEntity(entity, ToVector(piece.position), ToQuat(turn),
                              ToVector(piece.scale));
      }
      m.geometry->build();
    } catch (const std::exception& e) {
      Failed(record.serial, "static geometry " + std::to_string(number), e);
    }
    // The temporary piece entities are destroyed after the try, whether the build succeeded or
    // threw.
    for (Ogre::Entity* entity : pieces) scene_->destroyEntity(entity);
  }
}

// The shadow modes of the engine: 1 stencil modulative, 2 stencil additive, 3 texture additive
// (with depth maps of our own, so that casters receive shadows as well).
// A mode the display cannot give is said once in the game's log and the scene goes without.
void SceneMirror::ApplyShadows(const kengine::SceneSettings& s) {
  Ogre::ShadowTechnique wanted = Ogre::SHADOWTYPE_NONE;
  switch (s.shadow_mode) {
    case 1:
      wanted = Ogre::SHADOWTYPE_STENCIL_MODULATIVE;
      break;
    case 2:
      wanted = Ogre::SHADOWTYPE_STENCIL_ADDITIVE;
      break;
    case 3:
      wanted = Ogre::SHADOWTYPE_TEXTURE_ADDITIVE;
      break;
    default:
      break;
  }
  std::string missing;
  // Stencil modes need the shadow programs; texture mode also needs the depth programs, checked
  // next.
  if (wanted != Ogre::SHADOWTYPE_NONE && !shadows_) {
    missing = "the shadow programs did not compile";
    wanted = Ogre::SHADOWTYPE_NONE;
  } else if (wanted == Ogre::SHADOWTYPE_TEXTURE_ADDITIVE && !depth_shadows_) {
    missing = "the depth shadow programs did not compile";
    wanted = Ogre::SHADOWTYPE_NONE;
  } else if (wanted == Ogre::SHADOWTYPE_TEXTURE_ADDITIVE) {
    scene_->setShadowTextureSize(
        static_cast<unsigned short>(std::clamp<int64_t>(s.shadow_texture_size, 64, 4096)));
    UseDepthShadows(scene_);
  }
  scene_->setShadowTechnique(wanted);
  // OGRE falls back to no shadows where the display lacks what the technique needs.
  if (missing.empty() && scene_->getShadowTechnique() != wanted)
    missing = (wanted & Ogre::SHADOWDETAILTYPE_STENCIL) ? "the display has no stencil buffer"
                                                        : "the display cannot render them";
  // Each unavailable mode is logged once for the life of the mirror, not on every change back to
  // it.
  if (!missing.empty() && shadow_modes_reported_.insert(s.shadow_mode).second)
    platform_log("! Shadows mode " + std::to_string(s.shadow_mode) + " not available: " + missing +
                 " !");
  // Colour and far distance are written only when some technique is actually in force.
  if (scene_->getShadowTechnique() != Ogre::SHADOWTYPE_NONE) {
    scene_->setShadowColour(ToOpaqueColour(s.shadow_colour));
    if (s.shadow_far > 0) scene_->setShadowFarDistance(s.shadow_far);
  }
}

void SceneMirror::SyncSettings() {
  const kengine::SceneSettings& s = Model().scene;
  const kengine::SceneSettings& was = applied_settings_;
  // On the first sync, and after DropAll, every setting is written; after that, only the groups
  // that changed.
  const bool all = !settings_applied_;
  if (all || s.ambient != was.ambient) scene_->setAmbientLight(ToOpaqueColour(s.ambient));
  if (all || s.fog != was.fog || s.fog_colour != was.fog_colour ||
      s.fog_density != was.fog_density || s.fog_start != was.fog_start ||
      s.fog_end != was.fog_end) {
    if (!s.fog)
      scene_->setFog(Ogre::FOG_NONE);
    else
      scene_->setFog(s.fog_end > s.fog_start ? Ogre::FOG_LINEAR : Ogre::FOG_EXP,
                     ToOpaqueColour(s.fog_colour), s.fog_density, s.fog_start, s.fog_end);
    if (depth_shadows_) SetDepthShadowFog(s);
    // Adding passes fade toward black whatever the fog colour: the day's colour changes every
    // frame, their fog only with the fog's kind and range.
    if (all || s.fog != was.fog || s.fog_density != was.fog_density ||
        s.fog_start != was.fog_start || s.fog_end != was.fog_end)
      assets_.RefogMaterials();
  }
  if (all || s.shadow_mode != was.shadow_mode || s.shadow_far != was.shadow_far ||
      s.shadow_colour != was.shadow_colour || s.shadow_texture_size != was.shadow_texture_size)
    ApplyShadows(s);
  // The copy becomes the baseline for the next sync's comparisons.
  applied_settings_ = s;
  settings_applied_ = true;
}

// --- the physics debug drawing ---------------------------------------------------------------

// The lines keep their colours, unlit, over everything: a body inside a wall or under the
// ground shows too, and lines lying on a surface do not flicker with it.
void SceneMirror::SyncDebugLines() {
  // The debug drawing is given up for good after one failure, until DropAll clears failed_.
  if (failed_.count(kDebugSerial)) return;
  // The engine fills the reused scratch buffer with at most kMaxDebugLines lines.
  kengine::physics_debug_lines(debug_scratch_, kMaxDebugLines);
  if (debug_scratch_.empty()) {
    // The object is hidden, not destroyed, and reused when lines come back.
    if (debug_lines_) debug_lines_->setVisible(false);
    return;
  }
  try {
    if (!debug_lines_) {
      Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
      // The material is made only if it does not already exist in the group.
      if (!materials.resourceExists(kDebugMaterial, MirrorAssets::kGroup)) {
        Ogre::MaterialPtr material = materials.create(kDebugMaterial, MirrorAssets::kGroup);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        pass->setLightingEnabled(false);
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
        // Fog is overridden to none so the lines keep their colours at any distance.
        pass->setFog(true, Ogre::FOG_NONE);
        material->load();
      }
      debug_lines_ = scene_->createManualObject("kestrov/physics_debug");
      debug_lines_->setDynamic(true);
      debug_lines_->setCastShadows(false);
      // Drawn in a late queue, after the scene, which together with the depth settings keeps the
      // lines on top.
      debug_lines_->setRenderQueueGroup(Ogre::RENDER_QUEUE_SKIES_LATE);
      debug_node_ = NewNode();
      debug_node_->attachObject(debug_lines_);
    }
    // The first fill begins section 0; later fills rewrite that same section in place.
    if (debug_lines_->getSections().empty())
      debug_lines_->begin(kDebugMaterial, Ogre::RenderOperation::OT_LINE_LIST,
                          MirrorAssets::kGroup);
    else
      debug_lines_->beginUpdate(0);
    // Two vertices per line, each with the line's colour.
    debug_lines_->estimateVertexCount(debug_scratch_.size() * 2);
    for (const kengine::DebugLine& line : debug_scratch_) {
      const Ogre::ColourValue colour = ToOpaqueColour(line.colour);
      debug_lines_->position(ToVector(line.from));
      debug_lines_->colour(colour);
      debug_lines_->position(ToVector(line.to));
      debug_lines_->colour(colour);
    }
    debug_lines_->end();
    debug_lines_->setVisible(true);
  } catch (const std::exception& e) {
    Failed(kDebugSerial, "physics debug drawing", e);
    DropDebugLines();
  }
}

void SceneMirror::DropDebugLines() {
  // The node goes first, detaching the object, and then the object is destroyed; both pointers end
  // up null, so this can be called again.
  DropNode(debug_node_);
  if (debug_lines_) scene_->destroyManualObject(debug_lines_);
  debug_lines_ = nullptr;
}

}  // namespace kwindow
