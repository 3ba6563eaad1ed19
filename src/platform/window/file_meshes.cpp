// OGRE meshes and skeletons made from what the shared reader read and checked in a mesh file:
// the vertex buffers as the file lays them out, the submeshes with their indices and materials,
// and the skeleton with its bones, parents and animations. OGRE never reads the file's bytes
// itself, so a damaged file the reader let through cannot fault the renderer, and a file the
// reader refused is refused here too.
#include "platform/engine/mesh_file.h"
#include "platform/window/ogre_mirror.h"

namespace kwindow {

namespace {

using kengine::MeshFileData;
using kengine::SkeletonData;
using kengine::SubmeshData;
using kengine::VertexGeometry;

bool HasGeometry(const VertexGeometry& g) { return g.vertex_count > 0; }

Ogre::VertexData* MakeVertexData(const VertexGeometry& g, Ogre::Mesh* mesh) {
  auto data = std::make_unique<Ogre::VertexData>();
  data->vertexStart = 0;
  data->vertexCount = g.vertex_count;
  if (!HasGeometry(g)) return data.release();
  bool packed_colours = false;
  for (const kengine::VertexElement& e : g.elements) {
    data->vertexDeclaration->addElement(
        e.source, e.offset, static_cast<Ogre::VertexElementType>(e.type),
        static_cast<Ogre::VertexElementSemantic>(e.semantic), e.index);
    packed_colours = packed_colours || e.type == kengine::kVertexColour ||
                     e.type == kengine::kVertexColourArgb || e.type == kengine::kVertexColourAbgr;
  }
  for (const kengine::VertexBuffer& b : g.buffers) {
    if (b.vertex_size == 0) continue;
    auto buffer = mesh->getHardwareBufferManager()->createVertexBuffer(
        b.vertex_size, g.vertex_count, mesh->getVertexBufferUsage(),
        mesh->isVertexBufferShadowed());
    buffer->writeData(0, static_cast<size_t>(g.vertex_count) * b.vertex_size, b.bytes.data(), true);
    data->vertexBufferBinding->setBinding(b.bind, buffer);
  }
  // Packed colours are in the exporter's byte order, the display wants its own.
  if (packed_colours)
    data->convertPackedColour(Ogre::VET_COLOUR_ARGB,
                              Ogre::VertexElement::getBestColourVertexElementType());
  return data.release();
}

void SetIndices(Ogre::SubMesh* sub, const SubmeshData& s, Ogre::Mesh* mesh) {
  sub->indexData->indexStart = 0;
  sub->indexData->indexCount = s.indices.size();
  if (s.indices.empty()) return;
  auto buffer = mesh->getHardwareBufferManager()->createIndexBuffer(
      s.wide_indices ? Ogre::HardwareIndexBuffer::IT_32BIT : Ogre::HardwareIndexBuffer::IT_16BIT,
      s.indices.size(), mesh->getIndexBufferUsage(), mesh->isIndexBufferShadowed());
  void* out = buffer->lock(Ogre::HardwareBuffer::HBL_DISCARD);
  if (s.wide_indices) {
    std::copy(s.indices.begin(), s.indices.end(), static_cast<uint32_t*>(out));
  } else {
    auto* narrow = static_cast<uint16_t*>(out);
    for (size_t i = 0; i < s.indices.size(); ++i) narrow[i] = static_cast<uint16_t>(s.indices[i]);
  }
  buffer->unlock();
  sub->indexData->indexBuffer = buffer;
}

// The mesh's own skeleton: another mesh may link a skeleton of the same name read at another time
// (and checked against its own weights), so skeletons are never shared between meshes.
Ogre::SkeletonPtr MakeSkeleton(const std::string& name, const SkeletonData& data,
                               const std::string& group) {
  Ogre::SkeletonManager& manager = Ogre::SkeletonManager::getSingleton();
  if (Ogre::SkeletonPtr stale = manager.getByName(name, group)) manager.remove(stale);
  Ogre::SkeletonPtr skeleton = manager.create(name, group, true);
  try {
    for (size_t h = 0; h < data.bones.size(); ++h) {
      const kengine::SkeletonBone& b = data.bones[h];
      Ogre::Bone* bone = skeleton->createBone(b.name, static_cast<unsigned short>(h));
      bone->setPosition(ToVector(b.position));
      bone->setOrientation(ToQuat(b.rotation));
      bone->setScale(ToVector(b.scale));
    }
    for (size_t h = 0; h < data.bones.size(); ++h)
      if (data.bones[h].parent >= 0)
        skeleton->getBone(static_cast<unsigned short>(data.bones[h].parent))
            ->addChild(skeleton->getBone(static_cast<unsigned short>(h)));
    skeleton->setBlendMode(data.blend_mode == 1 ? Ogre::ANIMBLEND_CUMULATIVE
                                                : Ogre::ANIMBLEND_AVERAGE);
    for (const kengine::SkeletonAnimation& a : data.animations) {
      Ogre::Animation* animation = skeleton->createAnimation(a.name, a.length);
      for (const kengine::SkeletonTrack& t : a.tracks) {
        Ogre::NodeAnimationTrack* track =
            animation->createNodeTrack(t.bone, skeleton->getBone(t.bone));
        for (const kengine::SkeletonKey& k : t.keys) {
          Ogre::TransformKeyFrame* key = track->createNodeKeyFrame(k.time);
          key->setRotation(ToQuat(k.rotation));
          key->setTranslate(ToVector(k.translation));
          key->setScale(ToVector(k.scale));
        }
      }
    }
    // The bones as the file places them are the pose the mesh was weighted in.
    skeleton->setBindingPose();
    skeleton->load();
  } catch (...) {
    manager.remove(skeleton);
    throw;
  }
  return skeleton;
}

void AddWeights(const std::vector<kengine::BoneWeight>& weights, Ogre::Mesh* mesh,
                Ogre::SubMesh* sub) {
  for (const kengine::BoneWeight& w : weights) {
    Ogre::VertexBoneAssignment a;
    a.vertexIndex = w.vertex;
    a.boneIndex = w.bone;
    a.weight = w.weight;
    if (sub)
      sub->addBoneAssignment(a);
    else
      mesh->addBoneAssignment(a);
  }
}

}  // namespace

Ogre::MeshPtr BuildFileMesh(const kengine::MeshData& m, const std::string& name,
                            const std::string& group) {
  const MeshFileData& f = *m.file_data;
  Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, group);
  try {
    if (HasGeometry(f.shared)) mesh->sharedVertexData = MakeVertexData(f.shared, mesh.get());
    bool weighted = !f.shared_bones.empty();
    for (const SubmeshData& s : f.submeshes) {
      Ogre::SubMesh* sub = mesh->createSubMesh();
      sub->useSharedVertices = s.shared_vertices;
      sub->operationType = static_cast<Ogre::RenderOperation::OperationType>(s.operation);
      if (!s.shared_vertices) sub->vertexData = MakeVertexData(s.geometry, mesh.get());
      SetIndices(sub, s, mesh.get());
      sub->setMaterialName(s.material, group);
      weighted = weighted || !s.bones.empty();
    }
    // A skeleton that moves no vertex cannot be skinned: the mesh is shown without it (the model
    // keeps the animations either way).
    if (f.skeleton && weighted && !f.skeleton->bones.empty()) {
      Ogre::SkeletonPtr skeleton = MakeSkeleton(name + "/skeleton", *f.skeleton, group);
      mesh->_notifySkeleton(skeleton);
      AddWeights(f.shared_bones, mesh.get(), nullptr);
      for (size_t i = 0; i < f.submeshes.size(); ++i)
        AddWeights(f.submeshes[i].bones, mesh.get(), mesh->getSubMesh(static_cast<unsigned>(i)));
      mesh->_compileBoneAssignments();
    }
    mesh->_setBounds(Ogre::AxisAlignedBox(ToVector(f.bounds.min), ToVector(f.bounds.max)), false);
    mesh->_setBoundingSphereRadius(f.radius);
    // As with the meshes OGRE imports itself here: edge lists and the buffers for shadow volumes
    // are made when an entity of the mesh first casts a stencil shadow, not at the load.
    mesh->setAutoBuildEdgeLists(false);
    mesh->load();
    mesh->setAutoBuildEdgeLists(true);
  } catch (...) {
    RemoveMesh(mesh);
    throw;
  }
  return mesh;
}

void RemoveMesh(const Ogre::MeshPtr& mesh) {
  if (mesh->hasSkeleton()) Ogre::SkeletonManager::getSingleton().remove(mesh->getSkeleton());
  Ogre::MeshManager::getSingleton().remove(mesh);
}

}  // namespace kwindow
