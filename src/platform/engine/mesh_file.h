// Binary mesh and skeleton files as the shared reader reads them: everything a renderer needs to
// draw and animate the mesh (vertex layouts with their bytes, submeshes, bone weights, the bones
// and their animations), checked before anyone uses it. The window backend builds its OGRE mesh
// and skeleton from this, never from the file's bytes, so a file the reader accepts cannot make
// the renderer read out of bounds; a file it refuses is refused by both backends alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/model.h"

namespace kengine {

// Vertex element types and meanings as the file format numbers them.
constexpr uint16_t kVertexFloat3 = 2;
constexpr uint16_t kVertexColour = 4, kVertexColourArgb = 10, kVertexColourAbgr = 11;
constexpr uint16_t kLastVertexType = 34;  // unsigned short4 normalised; later types are unknown
constexpr uint16_t kSemanticPosition = 1, kSemanticBlendWeights = 2, kSemanticBlendIndices = 3,
                   kSemanticNormal = 4, kLastSemantic = 9;
constexpr uint16_t kOperationPointList = 1, kOperationTriangleList = 4, kOperationTriangleStrip = 5,
                   kOperationTriangleFan = 6;
constexpr size_t kMaxBones = 256;

struct VertexElement {
  uint16_t source = 0, type = 0, semantic = 0, offset = 0, index = 0;
};

struct VertexBuffer {
  uint16_t bind = 0, vertex_size = 0;
  std::string bytes;  // vertex_count × vertex_size
};

struct VertexGeometry {
  uint32_t vertex_count = 0;
  std::vector<VertexElement> elements;
  std::vector<VertexBuffer> buffers;
};

struct BoneWeight {
  uint32_t vertex = 0;
  uint16_t bone = 0;
  float weight = 0;
};

struct SubmeshData {
  std::string material;
  bool shared_vertices = false;
  bool wide_indices = false;  // 32-bit indices
  uint16_t operation = kOperationTriangleList;
  std::vector<uint32_t> indices;
  VertexGeometry geometry;  // when not on the shared vertices
  std::vector<BoneWeight> bones;
};

struct SkeletonBone {
  std::string name;
  int32_t parent = -1;  // handle; −1 for a root bone
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
};

struct SkeletonKey {
  float time = 0;
  Quat rotation;
  Vec3 translation;
  Vec3 scale{1, 1, 1};
};

struct SkeletonTrack {
  uint16_t bone = 0;
  std::vector<SkeletonKey> keys;
};

struct SkeletonAnimation {
  std::string name;
  float length = 0;
  std::vector<SkeletonTrack> tracks;
};

struct SkeletonData {
  uint16_t blend_mode = 0;
  std::vector<SkeletonBone> bones;  // by handle
  std::vector<SkeletonAnimation> animations;
};

struct MeshFileData {
  VertexGeometry shared;
  std::vector<SubmeshData> submeshes;
  std::vector<BoneWeight> shared_bones;  // weights of the shared vertices
  std::string skeleton_name;
  std::shared_ptr<const SkeletonData> skeleton;  // null when the file names none or it is missing
  Bounds bounds;
  float radius = 0;
  std::vector<MeshAnimation> vertex_animations;  // names and lengths of the mesh's own
};

// Reads a binary mesh file. False with the reason when the file is not a mesh or a chunk the mesh
// needs is damaged. A file cut short in trailing chunks the mesh does not need (level of detail,
// edge lists, poses, vertex animations, name tables) is read up to the cut, and `damage` says so.
bool ReadMeshFile(const std::string& bytes, MeshFileData& mesh, std::string& error,
                  std::string& damage);
// Reads a binary skeleton file. False with the reason when it is not one or is damaged.
bool ReadSkeletonFile(const std::string& bytes, SkeletonData& skeleton, std::string& error);
// The farthest a mesh's vertices and bounds lie from its origin on any axis: further out a float
// is coarser than a tenth of a unit, no geometry one can draw or collide with, and a few such
// vertices overflow any box or sum made of them.
constexpr float kMaxMeshCoordinate = 1e6f;

// The checks a renderer relies on: bounds in order and within kMaxMeshCoordinate, vertices at
// numbers within it, submeshes with vertices, vertex layouts that
// agree with their buffers, known element types, one set of float positions (and normals),
// indices and bone weights in range, bones numbered from 0 with parents that form a tree, unique
// names, animation tracks on existing bones. False with what is wrong.
bool ValidateMeshFile(const MeshFileData& mesh, std::string& fault);

// Appends the positions of a geometry's vertices (its one set of three floats), in vertex order;
// the geometry's layout must have passed the file's checks.
void AppendVertexPositions(const VertexGeometry& g, std::vector<Vec3>& out);

}  // namespace kengine
