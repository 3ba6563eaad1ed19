// The binary mesh and skeleton readers. Both files are chunk streams (a 16-bit id and a 32-bit
// length that counts the 6-byte header) after a header id and a version line; chunks a reader
// does not need are skipped by their length, so later format versions that add chunks still read.
#include "platform/engine/mesh_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/engine/internal.h"

namespace kengine {

namespace {

// Chunk ids of the mesh file; the skeleton ids below reuse some of the same numbers (0x3000,
// 0x4000, 0x4100), so each set is only compared inside its own reader.
constexpr uint16_t kHeader = 0x1000;
constexpr uint16_t kMesh = 0x3000;
constexpr uint16_t kSubmesh = 0x4000;
constexpr uint16_t kSubmeshOperation = 0x4010;
constexpr uint16_t kSubmeshBoneAssignment = 0x4100;
constexpr uint16_t kGeometry = 0x5000;
constexpr uint16_t kVertexDeclaration = 0x5100;
constexpr uint16_t kVertexElement = 0x5110;
constexpr uint16_t kVertexBuffer = 0x5200;
constexpr uint16_t kVertexBufferData = 0x5210;
constexpr uint16_t kSkeletonLink = 0x6000;
constexpr uint16_t kBoneAssignment = 0x7000;
constexpr uint16_t kMeshBounds = 0x9000;
constexpr uint16_t kAnimations = 0xD000;
constexpr uint16_t kAnimation = 0xD100;

constexpr uint16_t kSkeletonBlendMode = 0x1010;
constexpr uint16_t kSkeletonBone = 0x2000;
constexpr uint16_t kSkeletonBoneParent = 0x3000;
constexpr uint16_t kSkeletonAnimation = 0x4000;
constexpr uint16_t kSkeletonTrack = 0x4100;
constexpr uint16_t kSkeletonKey = 0x4110;
// A chunk header is the 2-byte id followed by the 4-byte length.
constexpr size_t kChunkHeader = 6;
// A bone chunk's length leaves out the bone's name (the exporter counts only what follows it).
constexpr size_t kBoneBody = 2 + 12 + 16, kBoneScale = 12;
// A key is a float time, a quaternion and a translation, 32 bytes, with an optional 12-byte scale
// after them.
constexpr size_t kKeyBody = 4 + 16 + 12, kKeyScale = 12;

// Versions whose geometry is not the vertex declarations this reader knows.
constexpr const char* kLegacyMeshVersions[] = {"[MeshSerializer_v1.10]", "[MeshSerializer_v1.20]"};

// Bytes of each vertex element type of the format, 0 .. kLastVertexType.
constexpr uint8_t kVertexTypeSize[kLastVertexType + 1] = {4, 8,  12, 16, 4, 2, 4, 6, 8, 4, 4,  4,
                                                          8, 16, 24, 32, 2, 4, 6, 8, 4, 8, 12, 16,
                                                          4, 8,  12, 16, 4, 4, 4, 4, 8, 4, 8};

// kFound: a whole chunk; kEnd: nothing left or the reader already failed; kBad: a length below the
// 6-byte header.
enum class Chunk { kFound, kEnd, kCut, kBad };

// A cursor over the window [pos, end) of a string it points to but does not own, so the string
// must outlive it. A read past the end clears ok_ and moves to end, so later reads give zeros or
// empty values and a caller can test ok() once after a run of reads.
class Reader {
 public:
  Reader(const std::string& bytes, size_t begin, size_t end) : b_(&bytes), pos_(begin), end_(end) {}

  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  size_t end() const { return end_; }
  size_t left() const { return end_ - pos_; }

  template <typename T>
  T Get() {
    T v{};
    if (pos_ + sizeof(T) > end_) {
      ok_ = false;
      pos_ = end_;
      return v;
    }
    std::memcpy(&v, b_->data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  bool GetBool() { return Get<uint8_t>() != 0; }
  Vec3 GetVec3() {
    Vec3 v;
    v.x = Get<float>();
    v.y = Get<float>();
    v.z = Get<float>();
    return v;
  }
  Quat GetQuat() {  // stored x, y, z, w
    Quat q;
    q.x = Get<float>();
    q.y = Get<float>();
    q.z = Get<float>();
    q.w = Get<float>();
    return q;
  }
  std::string GetString() {  // ended by a line feed
    size_t nl = b_->find('\n', pos_);
    // A line feed at or past end counts as missing, so a name cannot run out of its chunk; "abc\n"
    // gives "abc" and moves past all four bytes.
    if (nl == std::string::npos || nl >= end_) {
      ok_ = false;
      pos_ = end_;
      return {};
    }
    std::string s = b_->substr(pos_, nl - pos_);
    pos_ = nl + 1;
    return s;
  }
  std::string GetBytes(size_t n) {
    if (n > left()) {
      ok_ = false;
      pos_ = end_;
      return {};
    }
    std::string s = b_->substr(pos_, n);
    pos_ += n;
    return s;
  }
  void Skip(size_t n) {
    // A skip that is too long still moves to end, and marks the reader failed.
    if (n > left()) ok_ = false;
    pos_ += std::min(n, left());
  }
  // The next chunk: its id and a reader over its body. kCut: the chunk (or its header) runs past
  // the end; the body reader then holds what there is of it.
  Chunk NextChunk(uint16_t& id, Reader& body) {
    id = 0;
    // A failed reader reports kEnd, so every loop over chunks stops once a read has gone wrong.
    if (!ok_ || pos_ >= end_) return Chunk::kEnd;
    if (left() < kChunkHeader) {
      pos_ = end_;
      return Chunk::kCut;
    }
    const size_t start = pos_;
    id = Get<uint16_t>();
    const uint32_t length = Get<uint32_t>();
    // After kBad, ok_ is false, so the next call returns kEnd.
    if (length < kChunkHeader) {
      ok_ = false;
      return Chunk::kBad;
    }
    if (length > end_ - start) {
      body = Reader(*b_, pos_, end_);
      pos_ = end_;
      return Chunk::kCut;
    }
    // Example: start 10, end 40, length 20 gives a body over [16, 30) and leaves pos at 30; a
    // length of 40 instead would be kCut with a body over [16, 40).
    body = Reader(*b_, pos_, start + length);
    pos_ = start + length;
    return Chunk::kFound;
  }

 private:
  const std::string* b_;
  size_t pos_, end_;
  bool ok_ = true;
};

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vec3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const Quat& q) { return Finite(q.w) && Finite(q.x) && Finite(q.y) && Finite(q.z); }

// --- the mesh file -------------------------------------------------------------------------------

bool ReadGeometry(Reader& r, VertexGeometry& g, std::string& error) {
  // The vertex count comes first, then sub-chunks: declarations give the elements, buffers give
  // bind, vertex size and bytes, and other ids are skipped; a vertex count too short returns false
  // without setting error.
  g.vertex_count = r.Get<uint32_t>();
  uint16_t id;
  // The copy is only an initial value; each NextChunk call assigns the body reader over it.
  Reader chunk(r);
  for (Chunk c; (c = r.NextChunk(id, chunk)) != Chunk::kEnd;) {
    if (c != Chunk::kFound) {
      error = "a vertex chunk runs past its end";
      return false;
    }
    if (id == kVertexDeclaration) {
      Reader element(chunk);
      for (Chunk e; (e = chunk.NextChunk(id, element)) != Chunk::kEnd;) {
        if (e != Chunk::kFound) {
          error = "a vertex element runs past its end";
          return false;
        }
        // Other chunks inside a declaration are skipped.
        if (id != kVertexElement) continue;
        VertexElement v;
        v.source = element.Get<uint16_t>();
        v.type = element.Get<uint16_t>();
        v.semantic = element.Get<uint16_t>();
        v.offset = element.Get<uint16_t>();
        v.index = element.Get<uint16_t>();
        if (!element.ok()) {
          error = "a vertex element is too short";
          return false;
        }
        g.elements.push_back(v);
      }
    } else if (id == kVertexBuffer) {
      VertexBuffer b;
      b.bind = chunk.Get<uint16_t>();
      b.vertex_size = chunk.Get<uint16_t>();
      Reader data(chunk);
      // The data chunk must come straight after the bind and vertex size, and its whole body
      // becomes the buffer's bytes.
      if (chunk.NextChunk(id, data) != Chunk::kFound || id != kVertexBufferData) {
        error = "a vertex buffer has no data";
        return false;
      }
      b.bytes = data.GetBytes(data.left());
      g.buffers.push_back(std::move(b));
    }
  }
  return r.ok();
}

// A weight is a 4-byte vertex, a 2-byte bone and a float, and is added only when all three were
// read.
bool ReadWeight(Reader& r, std::vector<BoneWeight>& weights) {
  BoneWeight w;
  w.vertex = r.Get<uint32_t>();
  w.bone = r.Get<uint16_t>();
  w.weight = r.Get<float>();
  if (r.ok()) weights.push_back(w);
  return r.ok();
}

// The submesh starts with its material name line, a shared-vertices flag, the index count and a
// 32-bit-index flag, read in that order.
bool ReadSubmesh(Reader& r, SubmeshData& s, std::string& error) {
  s.material = r.GetString();
  s.shared_vertices = r.GetBool();
  const uint32_t count = r.Get<uint32_t>();
  s.wide_indices = r.GetBool();
  // Checking the count against the bytes left before resize keeps a huge count from allocating;
  // the 64-bit product cannot overflow, and 1000 16-bit indices need 2000 bytes left.
  if (!r.ok() || static_cast<uint64_t>(count) * (s.wide_indices ? 4 : 2) > r.left()) {
    error = "the indices of a submesh run past its end";
    return false;
  }
  s.indices.resize(count);
  for (uint32_t& i : s.indices) i = s.wide_indices ? r.Get<uint32_t>() : r.Get<uint16_t>();
  uint16_t id;
  Reader chunk(r);
  // Each bone assignment chunk holds one weight, so a submesh carries as many of these chunks as
  // it has weights.
  for (Chunk c; (c = r.NextChunk(id, chunk)) != Chunk::kEnd;) {
    if (c != Chunk::kFound) {
      error = "a submesh chunk runs past its end";
      return false;
    }
    if (id == kGeometry && !ReadGeometry(chunk, s.geometry, error)) return false;
    // A short operation chunk stores 0, which ValidateMeshFile then checks against the known
    // operations.
    if (id == kSubmeshOperation) s.operation = chunk.Get<uint16_t>();
    if (id == kSubmeshBoneAssignment && !ReadWeight(chunk, s.bones)) {
      error = "a bone weight is too short";
      return false;
    }
  }
  return r.ok();
}

bool ReadHeader(Reader& r, std::string& version) {
  // The file must start with the header id, then a version line beginning with "[".
  if (r.Get<uint16_t>() != kHeader) return false;
  version = r.GetString();
  return r.ok() && version.rfind("[", 0) == 0;
}

// The chunks of the mesh the game needs whole: a cut in any other is damage it can live with.
bool Needed(uint16_t id) {
  return id == kGeometry || id == kSubmesh || id == kSkeletonLink || id == kBoneAssignment ||
         id == kMeshBounds;
}

// Names the optional chunk ids for the damage message; any other id is called trailing.
const char* ChunkName(uint16_t id) {
  switch (id) {
    case 0x8000:
      return "level of detail";
    case 0xA000:
      return "submesh name";
    case 0xB000:
      return "edge list";
    case 0xC000:
      return "pose";
    case kAnimations:
      return "vertex animation";
    case 0xE000:
      return "extremes";
    default:
      return "trailing";
  }
}

// The mesh chunk's body. A cut in a chunk the mesh needs refuses the file; a cut elsewhere ends
// the reading with `damage` said.
bool ReadMeshBody(Reader& body, MeshFileData& mesh, bool& has_bounds, std::string& error,
                  std::string& damage) {
  body.GetBool();  // skeletally animated: the skeleton link says so
  uint16_t id;
  Reader chunk(body);
  for (Chunk c; (c = body.NextChunk(id, chunk)) != Chunk::kEnd;) {
    if (c == Chunk::kBad) {
      error = "a chunk has a length shorter than its header";
      return false;
    }
    // A cut in a chunk that is not needed ends the reading but returns true, so everything read
    // before it is kept and only damage tells of the loss.
    if (c == Chunk::kCut) {
      if (Needed(id)) {
        error = "a chunk it needs is cut short";
        return false;
      }
      damage = std::string("cut short in its ") + ChunkName(id) + " data";
      return true;
    }
    switch (id) {
      case kGeometry:
        if (!ReadGeometry(chunk, mesh.shared, error)) return false;
        break;
      case kSubmesh:
        mesh.submeshes.emplace_back();
        if (!ReadSubmesh(chunk, mesh.submeshes.back(), error)) return false;
        break;
      case kSkeletonLink:
        mesh.skeleton_name = chunk.GetString();
        break;
      case kBoneAssignment:
        if (!ReadWeight(chunk, mesh.shared_bones)) {
          error = "a bone weight is too short";
          return false;
        }
        break;
      case kMeshBounds:
        mesh.bounds.min = chunk.GetVec3();
        mesh.bounds.max = chunk.GetVec3();
        if (!chunk.ok()) {
          error = "the bounds are too short";
          return false;
        }
        // The radius after the bounds is optional; without it the farther corner's distance from
        // the origin is used, so min (−1, −2, −2) and max (1, 1, 1) give 3.
        mesh.radius = chunk.left() >= 4
                          ? chunk.Get<float>()
                          : std::max(Length(mesh.bounds.min), Length(mesh.bounds.max));
        has_bounds = true;
        break;
      case kAnimations: {
        Reader animation(chunk);
        // Only whole animation chunks are read, and the loop ends at the first that is not whole;
        // each gives a name and a length only.
        while (chunk.NextChunk(id, animation) == Chunk::kFound) {
          if (id != kAnimation) continue;
          std::string name = animation.GetString();
          float length = animation.Get<float>();
          if (animation.ok()) mesh.vertex_animations.push_back({name, length});
        }
        break;
      }
      default:
        break;
    }
  }
  return true;
}

// --- the checks --------------------------------------------------------------------------------

size_t TypeSize(uint16_t type) { return type <= kLastVertexType ? kVertexTypeSize[type] : 0; }

// The bind numbers must be unique, then each element is checked on its own, then each buffer
// against all its elements, and last any vertices must have positions.
bool CheckGeometry(const VertexGeometry& g, const std::string& what, std::string& fault) {
  bool position = false;
  std::set<uint16_t> binds, meanings;
  for (const VertexBuffer& b : g.buffers)
    if (!binds.insert(b.bind).second) {
      fault = what + " binds two vertex buffers to " + std::to_string(b.bind);
      return false;
    }
  for (const VertexElement& e : g.elements) {
    if (e.type > kLastVertexType) {
      fault = what + " has vertex elements of type " + std::to_string(e.type) +
              ", which this program cannot draw";
      return false;
    }
    if (e.semantic < kSemanticPosition || e.semantic > kLastSemantic) {
      fault = what + " has a vertex element of unknown meaning " + std::to_string(e.semantic);
      return false;
    }
    // Blend data is made from the bone weights when the mesh is drawn; one in the file would be
    // taken apart with the buffer it shares.
    if (e.semantic == kSemanticBlendWeights || e.semantic == kSemanticBlendIndices) {
      fault = what + " carries blend data of its own";
      return false;
    }
    // One set of positions and normals: three floats each, as the renderer reads them.
    if (e.semantic == kSemanticPosition || e.semantic == kSemanticNormal) {
      if (e.type != kVertexFloat3 || e.index != 0) {
        fault = what + " has positions or normals that are not one set of three floats";
        return false;
      }
      if (!meanings.insert(e.semantic).second) {
        fault = what + " has two sets of positions or normals";
        return false;
      }
    }
    if (e.semantic == kSemanticPosition) position = true;
    auto buffer = std::find_if(g.buffers.begin(), g.buffers.end(),
                               [&e](const VertexBuffer& b) { return b.bind == e.source; });
    if (buffer == g.buffers.end()) {
      fault = what + " has a vertex element without a buffer";
      return false;
    }
    // For example, three floats at offset 12 in a 20-byte vertex end at 24 and are refused.
    if (static_cast<size_t>(e.offset) + TypeSize(e.type) > buffer->vertex_size) {
      fault = what + " has a vertex element beyond the end of its vertex";
      return false;
    }
  }
  // The sizes of a buffer's elements must add up to exactly its vertex size, so padding is
  // refused; a position and a normal make 24.
  for (const VertexBuffer& b : g.buffers) {
    size_t declared = 0;
    for (const VertexElement& e : g.elements)
      if (e.source == b.bind) declared += TypeSize(e.type);
    if (declared != b.vertex_size) {
      fault = what + " has a vertex buffer whose vertex size does not agree with its declaration";
      return false;
    }
    // The product is taken in 64 bits so a large count times vertex size cannot wrap.
    if (b.bytes.size() < static_cast<uint64_t>(g.vertex_count) * b.vertex_size) {
      fault = what + " has a vertex buffer shorter than its vertices";
      return false;
    }
  }
  if (g.vertex_count > 0 && !position) {
    fault = what + " has vertices without positions";
    return false;
  }
  return true;
}

std::string Coordinates(const Vec3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "%g, %g, %g", v.x, v.y, v.z);
  return text;
}

std::string Limit() { return std::to_string(static_cast<int64_t>(kMaxMeshCoordinate)); }

// A value must be finite and each coordinate at most kMaxMeshCoordinate from 0 either way.
bool Within(const Vec3& v) {
  return Finite(v) && std::fabs(v.x) <= kMaxMeshCoordinate &&
         std::fabs(v.y) <= kMaxMeshCoordinate && std::fabs(v.z) <= kMaxMeshCoordinate;
}

// Every vertex of a checked geometry lies at a number within kMaxMeshCoordinate.
bool CheckPositions(const VertexGeometry& g, const std::string& what, std::string& fault) {
  std::vector<Vec3> positions;
  // Both callers run this only after CheckGeometry passes, which AppendVertexPositions needs, as
  // it copies without bounds checks.
  AppendVertexPositions(g, positions);
  for (size_t v = 0; v < positions.size(); ++v) {
    const Vec3& p = positions[v];
    if (Within(p)) continue;
    fault = what + " has vertex " + std::to_string(v) + " at " + Coordinates(p) +
            (Finite(p) ? ", beyond " + Limit() : ", not a number");
    return false;
  }
  return true;
}

bool CheckWeights(const std::vector<BoneWeight>& weights, uint32_t vertices, size_t bones,
                  const std::string& what, std::string& fault) {
  for (const BoneWeight& w : weights) {
    if (w.vertex >= vertices) {
      fault = what + " weighs a vertex it does not have";
      return false;
    }
    // Zero bones means no skeleton, so bone numbers are then left unchecked.
    if (bones > 0 && w.bone >= bones) {
      fault = what + " weighs a vertex to bone " + std::to_string(w.bone) +
              ", which the skeleton does not have";
      return false;
    }
    if (!Finite(w.weight) || w.weight < 0) {
      fault = what + " has a bone weight that is not a number of 0 or more";
      return false;
    }
  }
  return true;
}

bool CheckSkeleton(const SkeletonData& s, std::string& fault) {
  const size_t n = s.bones.size();
  if (n > kMaxBones) {
    fault = "the skeleton has more than " + std::to_string(kMaxBones) + " bones";
    return false;
  }
  std::set<std::string> names;
  for (size_t b = 0; b < n; ++b) {
    const SkeletonBone& bone = s.bones[b];
    if (!names.insert(bone.name).second) {
      fault = "the skeleton names two bones '" + bone.name + "'";
      return false;
    }
    if (!Finite(bone.position) || !Finite(bone.rotation) || !Finite(bone.scale)) {
      fault = "bone '" + bone.name + "' has a transform that is not a number";
      return false;
    }
    // A negative parent marks a root; only parents past the end or a bone naming itself are
    // refused here.
    if (bone.parent >= static_cast<int32_t>(n) || bone.parent == static_cast<int32_t>(b)) {
      fault = "bone '" + bone.name + "' has a parent the skeleton does not have";
      return false;
    }
  }
  // The parents form a tree: walking up from any bone ends at a root within n steps.
  for (size_t b = 0; b < n; ++b) {
    int32_t at = static_cast<int32_t>(b);
    // Any negative parent ends the walk. With bones 0 → 1 and 1 → 0 and n = 2, the walk from 0
    // reaches step 3, which is more than 2, and fails.
    for (size_t steps = 0; at >= 0; ++steps) {
      if (steps > n) {
        fault = "the bones' parents go round in a circle";
        return false;
      }
      at = s.bones[static_cast<size_t>(at)].parent;
    }
  }
  std::set<std::string> animations;
  for (const SkeletonAnimation& a : s.animations) {
    if (!animations.insert(a.name).second) {
      fault = "the skeleton has two animations '" + a.name + "'";
      return false;
    }
    if (!Finite(a.length) || a.length < 0) {
      fault = "animation '" + a.name + "' has a length that is not a number of 0 or more";
      return false;
    }
    std::set<uint16_t> tracked;
    for (const SkeletonTrack& t : a.tracks) {
      // A track's bone must exist and be moved by only one track of the animation.
      if (t.bone >= n) {
        fault = "animation '" + a.name + "' moves bone " + std::to_string(t.bone) +
                ", which the skeleton does not have";
        return false;
      }
      if (!tracked.insert(t.bone).second) {
        fault = "animation '" + a.name + "' moves a bone twice";
        return false;
      }
      for (const SkeletonKey& k : t.keys)
        if (!Finite(k.time) || !Finite(k.rotation) || !Finite(k.translation) || !Finite(k.scale)) {
          fault = "animation '" + a.name + "' has a key that is not a number";
          return false;
        }
    }
  }
  return true;
}

}  // namespace

// Only the first mesh chunk is read; later mesh chunks and other top-level chunks are skipped, and
// a cut top-level chunk that is not the mesh ends the loop without damage.
bool ReadMeshFile(const std::string& bytes, MeshFileData& mesh, std::string& error,
                  std::string& damage) {
  Reader file(bytes, 0, bytes.size());
  std::string version;
  // The version must start with the mesh serializer prefix, and the two listed old versions are
  // refused.
  if (!ReadHeader(file, version) || version.rfind("[MeshSerializer_v", 0) != 0) {
    error = "not a binary mesh file";
    return false;
  }
  for (const char* legacy : kLegacyMeshVersions)
    if (version == legacy) {
      error = "mesh format " + version + " is too old to read";
      return false;
    }
  bool has_mesh = false, has_bounds = false;
  uint16_t id;
  Reader body(file);
  for (Chunk c; (c = file.NextChunk(id, body)) != Chunk::kEnd;) {
    if (c == Chunk::kBad) {
      error = "a chunk has a length shorter than its header";
      return false;
    }
    if (id != kMesh || has_mesh) continue;
    has_mesh = true;
    if (!ReadMeshBody(body, mesh, has_bounds, error, damage)) return false;
    // A mesh chunk cut by the end of the file, whose body read without damage of its own, still
    // counts as damaged.
    if (c == Chunk::kCut && damage.empty()) damage = "cut short at its end";
  }
  // A file without a mesh chunk, or whose mesh has no bounds chunk, is refused even if submeshes
  // were read.
  if (!has_mesh || !has_bounds) {
    error = has_mesh ? "no bounds" : "no mesh";
    return false;
  }
  return true;
}

// The chunks are walked by hand because a bone chunk's length leaves out the bone's name; bones
// and parent records are gathered first and put together after the walk, so their order in the
// file does not matter.
bool ReadSkeletonFile(const std::string& bytes, SkeletonData& skeleton, std::string& error) {
  Reader file(bytes, 0, bytes.size());
  std::string version;
  if (!ReadHeader(file, version) || version.rfind("[Serializer_v", 0) != 0) {
    error = "not a binary skeleton file";
    return false;
  }
  if (version == "[Serializer_v1.00]") {
    error = "skeleton format " + version + " is too old to read";
    return false;
  }
  std::vector<std::pair<SkeletonBone, uint16_t>> bones;  // with their handles
  std::vector<std::pair<uint16_t, uint16_t>> parents;    // child, parent
  while (file.left() > 0) {
    if (file.left() < kChunkHeader) {
      error = "it is cut short";
      return false;
    }
    const size_t start = file.pos();
    const uint16_t id = file.Get<uint16_t>();
    const uint32_t length = file.Get<uint32_t>();
    if (length < kChunkHeader) {
      error = "a chunk has a length shorter than its header";
      return false;
    }
    if (id == kSkeletonBone) {
      SkeletonBone bone;
      // The name comes first, so rest counts only what follows it: 30 bytes, or 42 with a scale,
      // as in a chunk of length 48.
      bone.name = file.GetString();
      const size_t rest = length - kChunkHeader;
      if ((rest != kBoneBody && rest != kBoneBody + kBoneScale) || file.left() < rest) {
        error = "bone '" + bone.name + "' is damaged";
        return false;
      }
      const uint16_t handle = file.Get<uint16_t>();
      bone.position = file.GetVec3();
      bone.rotation = file.GetQuat();
      if (rest == kBoneBody + kBoneScale) bone.scale = file.GetVec3();
      bones.push_back({bone, handle});
      // The reader already stands after the bone, so the skip below must not run.
      continue;
    }
    if (length - kChunkHeader > file.left()) {
      error = "a chunk runs past the end of the file";
      return false;
    }
    // The chunk gets its own reader and the file moves past the whole body, whether or not the
    // body is read in full.
    Reader chunk(bytes, file.pos(), start + length);
    file.Skip(length - kChunkHeader);
    if (id == kSkeletonBlendMode) {
      skeleton.blend_mode = chunk.Get<uint16_t>();
    } else if (id == kSkeletonBoneParent) {
      const uint16_t child = chunk.Get<uint16_t>(), parent = chunk.Get<uint16_t>();
      if (!chunk.ok()) {
        error = "a bone's parent is damaged";
        return false;
      }
      parents.push_back({child, parent});
    } else if (id == kSkeletonAnimation) {
      SkeletonAnimation a;
      a.name = chunk.GetString();
      a.length = chunk.Get<float>();
      if (!chunk.ok()) {
        error = "an animation is damaged";
        return false;
      }
      uint16_t sub;
      Reader track(chunk);
      for (Chunk c; (c = chunk.NextChunk(sub, track)) != Chunk::kEnd;) {
        if (c != Chunk::kFound) {
          error = "animation '" + a.name + "' is damaged";
          return false;
        }
        if (sub != kSkeletonTrack) continue;
        SkeletonTrack t;
        t.bone = track.Get<uint16_t>();
        Reader key(track);
        for (Chunk k; (k = track.NextChunk(sub, key)) != Chunk::kEnd;) {
          // A key shorter than 32 bytes is refused; the scale is read only when 12 more bytes are
          // there, else it keeps its default.
          if (k != Chunk::kFound || (sub == kSkeletonKey && key.left() < kKeyBody)) {
            error = "animation '" + a.name + "' is damaged";
            return false;
          }
          if (sub != kSkeletonKey) continue;
          SkeletonKey frame;
          frame.time = key.Get<float>();
          frame.rotation = key.GetQuat();
          frame.translation = key.GetVec3();
          if (key.left() >= kKeyScale) frame.scale = key.GetVec3();
          t.keys.push_back(frame);
        }
        // A track too short for its bone number shows here, as the failed reader stops the key
        // loop at once.
        if (!track.ok()) {
          error = "animation '" + a.name + "' is damaged";
          return false;
        }
        a.tracks.push_back(std::move(t));
      }
      skeleton.animations.push_back(std::move(a));
    }
  }
  // Bones by handle: every handle from 0 up, once.
  skeleton.bones.assign(bones.size(), SkeletonBone());
  std::vector<bool> seen(bones.size(), false);
  for (auto& [bone, handle] : bones) {
    // Handles must run 0 to n − 1 with none twice: handles 0, 2, 1 for three bones pass, while 0,
    // 1, 3 fail.
    if (handle >= bones.size() || seen[handle]) {
      error = "bone '" + bone.name + "' has handle " + std::to_string(handle) +
              ", out of the skeleton's range or taken";
      return false;
    }
    seen[handle] = true;
    skeleton.bones[handle] = bone;
  }
  for (auto [child, parent] : parents) {
    if (child >= bones.size() || parent >= bones.size()) {
      error = "a bone's parent record names a bone the skeleton does not have";
      return false;
    }
    // A child whose parent is already 0 or more got it from an earlier record, and a second one is
    // refused; cycles and bones naming themselves are left to CheckSkeleton.
    if (skeleton.bones[child].parent >= 0) {
      error = "bone '" + skeleton.bones[child].name + "' has two parents";
      return false;
    }
    skeleton.bones[child].parent = parent;
  }
  return true;
}

// The checks run in this order: bounds, skeleton, shared geometry with its weights, then each
// submesh; the first failure sets fault and stops.
bool ValidateMeshFile(const MeshFileData& mesh, std::string& fault) {
  const Bounds& b = mesh.bounds;
  if (!Finite(b.min) || !Finite(b.max) || !Finite(mesh.radius) || mesh.radius < 0) {
    fault = "its bounds are not numbers";
    return false;
  }
  // A minimum equal to its maximum passes, so a flat mesh is allowed.
  if (b.min.x > b.max.x || b.min.y > b.max.y || b.min.z > b.max.z) {
    fault = "its bounds have a minimum above their maximum";
    return false;
  }
  if (!Within(b.min) || !Within(b.max)) {
    fault =
        "its bounds reach " + Coordinates(Within(b.min) ? b.max : b.min) + ", beyond " + Limit();
    return false;
  }
  // Without a skeleton the bone count is 0, which turns off the bone checks in CheckWeights.
  const size_t bones = mesh.skeleton ? mesh.skeleton->bones.size() : 0;
  if (mesh.skeleton && !CheckSkeleton(*mesh.skeleton, fault)) return false;
  const bool has_shared = mesh.shared.vertex_count > 0;
  if (!CheckGeometry(mesh.shared, "the shared geometry", fault) ||
      !CheckPositions(mesh.shared, "the shared geometry", fault))
    return false;
  if (!CheckWeights(mesh.shared_bones, mesh.shared.vertex_count, bones, "the shared geometry",
                    fault))
    return false;
  if (mesh.submeshes.empty()) {
    fault = "it has nothing to draw";
    return false;
  }
  for (size_t i = 0; i < mesh.submeshes.size(); ++i) {
    const SubmeshData& s = mesh.submeshes[i];
    const std::string what = "submesh " + std::to_string(i);
    if (s.operation < kOperationPointList || s.operation > kOperationTriangleFan) {
      fault = what + " draws with unknown operation " + std::to_string(s.operation);
      return false;
    }
    if (s.shared_vertices && !has_shared) {
      fault = what + " uses shared vertices the mesh does not have";
      return false;
    }
    // A renderer skinning or extruding the submesh needs its vertices' positions.
    if (!s.shared_vertices && s.geometry.vertex_count == 0) {
      fault = what + " has no vertices";
      return false;
    }
    if (!s.shared_vertices &&
        (!CheckGeometry(s.geometry, what, fault) || !CheckPositions(s.geometry, what, fault)))
      return false;
    // Indices and weights are checked against the geometry the submesh draws from; a submesh using
    // shared vertices skips the geometry checks, which the shared geometry already passed above.
    const VertexGeometry& g = s.shared_vertices ? mesh.shared : s.geometry;
    for (uint32_t index : s.indices)
      if (index >= g.vertex_count) {
        fault = what + " names vertex " + std::to_string(index) + " of " +
                std::to_string(g.vertex_count);
        return false;
      }
    if (!CheckWeights(s.bones, g.vertex_count, bones, what, fault)) return false;
  }
  return true;
}

// Only the first position element whose buffer exists is read, three floats per vertex at offset
// plus v times vertex size, so vertex 3 of a 24-byte vertex at offset 0 starts at byte 72; there
// are no bounds checks, so the geometry must have passed CheckGeometry.
void AppendVertexPositions(const VertexGeometry& g, std::vector<Vec3>& out) {
  for (const VertexElement& e : g.elements) {
    if (e.semantic != kSemanticPosition) continue;
    for (const VertexBuffer& b : g.buffers) {
      if (b.bind != e.source) continue;
      for (uint32_t v = 0; v < g.vertex_count; ++v) {
        Vec3 p;
        std::memcpy(&p, b.bytes.data() + static_cast<size_t>(v) * b.vertex_size + e.offset,
                    sizeof p);
        out.push_back(p);
      }
      return;
    }
  }
}

}  // namespace kengine
