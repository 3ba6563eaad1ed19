// Reads what the model needs from binary mesh and skeleton files: bounds, triangle positions,
// submesh material names, the skeleton link and animation names with lengths. Both files are
// chunk streams (a 16-bit id and a 32-bit length that counts the 6-byte header) after a header
// id and a version line; chunks this reader does not need are skipped by their length, so later
// format versions that add chunks still read.
#include <algorithm>
#include <cstring>

#include "platform/engine/internal.h"

namespace kengine {

namespace {

constexpr uint16_t kHeader = 0x1000;
constexpr uint16_t kMesh = 0x3000;
constexpr uint16_t kSubmesh = 0x4000;
constexpr uint16_t kSubmeshOperation = 0x4010;
constexpr uint16_t kGeometry = 0x5000;
constexpr uint16_t kVertexDeclaration = 0x5100;
constexpr uint16_t kVertexElement = 0x5110;
constexpr uint16_t kVertexBuffer = 0x5200;
constexpr uint16_t kVertexBufferData = 0x5210;
constexpr uint16_t kSkeletonLink = 0x6000;
constexpr uint16_t kMeshBounds = 0x9000;
constexpr uint16_t kAnimations = 0xD000;
constexpr uint16_t kAnimation = 0xD100;
constexpr uint16_t kSkeletonBone = 0x2000;
constexpr uint16_t kSkeletonAnimation = 0x4000;
constexpr size_t kChunkHeader = 6;

constexpr uint16_t kSemanticPosition = 1;
constexpr uint16_t kTypeFloat3 = 2;
constexpr uint16_t kOperationTriangleList = 4, kOperationTriangleStrip = 5,
                   kOperationTriangleFan = 6;

class Reader {
 public:
  Reader(const std::string& bytes, size_t begin, size_t end) : b_(&bytes), pos_(begin), end_(end) {}

  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  size_t end() const { return end_; }
  bool at_end() const { return !ok_ || pos_ >= end_; }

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
  std::string GetString() {  // ended by a line feed
    size_t nl = b_->find('\n', pos_);
    if (nl == std::string::npos || nl >= end_) {
      ok_ = false;
      pos_ = end_;
      return {};
    }
    std::string s = b_->substr(pos_, nl - pos_);
    pos_ = nl + 1;
    return s;
  }
  void Seek(size_t p) {
    if (p > end_) ok_ = false;
    pos_ = std::min(p, end_);
  }
  void Skip(size_t n) {
    if (pos_ + n > end_) ok_ = false;
    pos_ = std::min(pos_ + n, end_);
  }
  // The next chunk: its id and a reader over its body; false at the end or on a bad length.
  bool NextChunk(uint16_t& id, Reader& body) {
    if (pos_ + kChunkHeader > end_) return false;
    size_t start = pos_;
    id = Get<uint16_t>();
    uint32_t length = Get<uint32_t>();
    if (length < kChunkHeader || start + length > end_) {
      ok_ = false;
      return false;
    }
    body = Reader(*b_, pos_, start + length);
    pos_ = start + length;
    return true;
  }

 private:
  const std::string* b_;
  size_t pos_, end_;
  bool ok_ = true;
};

struct Geometry {
  uint32_t vertex_count = 0;
  std::vector<Vec3> positions;
};

bool ReadGeometry(Reader& r, Geometry& g) {
  g.vertex_count = r.Get<uint32_t>();
  uint16_t position_source = 0xFFFF, position_offset = 0;
  uint16_t id;
  Reader chunk(r);
  while (r.NextChunk(id, chunk)) {
    if (id == kVertexDeclaration) {
      Reader element(chunk);
      while (chunk.NextChunk(id, element)) {
        if (id != kVertexElement) continue;
        uint16_t source = element.Get<uint16_t>(), type = element.Get<uint16_t>();
        uint16_t semantic = element.Get<uint16_t>(), offset = element.Get<uint16_t>();
        if (semantic == kSemanticPosition && type == kTypeFloat3) {
          position_source = source;
          position_offset = offset;
        }
      }
    } else if (id == kVertexBuffer) {
      uint16_t bind = chunk.Get<uint16_t>(), size = chunk.Get<uint16_t>();
      Reader data(chunk);
      if (bind != position_source || !chunk.NextChunk(id, data) || id != kVertexBufferData)
        continue;
      // Positions this reader cannot take leave the mesh without triangles, not unloadable.
      if (size < position_offset + 12 ||
          data.end() - data.pos() < static_cast<size_t>(size) * g.vertex_count)
        continue;
      for (uint32_t v = 0; v < g.vertex_count; ++v) {
        Reader at = data;
        at.Skip(static_cast<size_t>(v) * size + position_offset);
        float x = at.Get<float>(), y = at.Get<float>(), z = at.Get<float>();
        g.positions.push_back({x, y, z});
      }
    }
  }
  if (g.positions.size() != g.vertex_count) g.positions.clear();
  return r.ok();
}

void AddTriangles(MeshData& mesh, const Geometry& g, const std::vector<uint32_t>& indices,
                  uint16_t operation) {
  if (g.positions.empty()) return;
  uint32_t base = static_cast<uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), g.positions.begin(), g.positions.end());
  auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
    if (a < g.vertex_count && b < g.vertex_count && c < g.vertex_count)
      mesh.indices.insert(mesh.indices.end(), {base + a, base + b, base + c});
  };
  if (operation == kOperationTriangleList) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
      add(indices[i], indices[i + 1], indices[i + 2]);
  } else if (operation == kOperationTriangleStrip) {
    for (size_t i = 0; i + 2 < indices.size(); ++i)
      (i % 2) ? add(indices[i + 1], indices[i], indices[i + 2])
              : add(indices[i], indices[i + 1], indices[i + 2]);
  } else if (operation == kOperationTriangleFan) {
    for (size_t i = 1; i + 1 < indices.size(); ++i) add(indices[0], indices[i], indices[i + 1]);
  }
}

bool ReadSubmesh(Reader& r, MeshData& mesh,
                 std::vector<std::pair<std::vector<uint32_t>, uint16_t>>& shared_faces) {
  mesh.submesh_materials.push_back(r.GetString());
  bool use_shared = r.GetBool();
  uint32_t count = r.Get<uint32_t>();
  bool wide = r.GetBool();
  if (static_cast<uint64_t>(count) * (wide ? 4 : 2) > r.end() - r.pos()) return false;
  std::vector<uint32_t> indices(count);
  for (uint32_t& i : indices) i = wide ? r.Get<uint32_t>() : r.Get<uint16_t>();
  Geometry own;
  uint16_t operation = kOperationTriangleList, id;
  Reader chunk(r);
  while (r.NextChunk(id, chunk)) {
    if (id == kGeometry && !ReadGeometry(chunk, own)) return false;
    if (id == kSubmeshOperation) operation = chunk.Get<uint16_t>();
  }
  if (use_shared)
    shared_faces.push_back({std::move(indices), operation});  // the shared geometry may come later
  else
    AddTriangles(mesh, own, indices, operation);
  return r.ok();
}

bool ReadHeader(Reader& r) {
  if (r.Get<uint16_t>() != kHeader) return false;
  std::string version = r.GetString();
  return r.ok() && version.rfind("[", 0) == 0;
}

}  // namespace

bool ParseMeshFile(const std::string& bytes, MeshData& mesh, std::string& error) {
  Reader file(bytes, 0, bytes.size());
  if (!ReadHeader(file)) {
    error = "not a binary mesh file";
    return false;
  }
  bool has_mesh = false, has_bounds = false;
  Geometry shared;
  std::vector<std::pair<std::vector<uint32_t>, uint16_t>> shared_faces;
  uint16_t id;
  Reader body(file);
  while (file.NextChunk(id, body)) {
    if (id != kMesh) continue;
    has_mesh = true;
    body.GetBool();  // skeletally animated
    Reader chunk(body);
    while (body.NextChunk(id, chunk)) {
      switch (id) {
        case kGeometry:
          if (!ReadGeometry(chunk, shared)) {
            error = "bad shared geometry";
            return false;
          }
          break;
        case kSubmesh:
          if (!ReadSubmesh(chunk, mesh, shared_faces)) {
            error = "bad submesh";
            return false;
          }
          break;
        case kSkeletonLink:
          mesh.skeleton = chunk.GetString();
          break;
        case kMeshBounds: {
          float v[6];
          for (float& f : v) f = chunk.Get<float>();
          if (chunk.ok()) {
            mesh.bounds = {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
            has_bounds = true;
          }
          break;
        }
        case kAnimations: {
          Reader anim(chunk);
          while (chunk.NextChunk(id, anim)) {
            if (id != kAnimation) continue;
            std::string name = anim.GetString();
            float length = anim.Get<float>();
            if (anim.ok()) mesh.animations.push_back({name, length});
          }
          break;
        }
        default:
          break;
      }
    }
    if (!body.ok()) {
      error = "a chunk runs past its end";
      return false;
    }
  }
  for (const auto& [indices, operation] : shared_faces)
    AddTriangles(mesh, shared, indices, operation);
  if (!has_mesh || !has_bounds) {
    error = has_mesh ? "no bounds" : "no mesh";
    return false;
  }
  return true;
}

bool ParseSkeletonAnimations(const std::string& bytes, std::vector<MeshAnimation>& animations) {
  Reader file(bytes, 0, bytes.size());
  if (!ReadHeader(file)) return false;
  while (file.ok() && file.pos() + kChunkHeader <= file.end()) {
    size_t start = file.pos();
    uint16_t id = file.Get<uint16_t>();
    uint32_t length = file.Get<uint32_t>();
    if (length < kChunkHeader) return false;
    if (id == kSkeletonBone) {
      // The converter leaves the bone's name out of the bone chunk's length.
      file.GetString();
      file.Skip(length - kChunkHeader);
      continue;
    }
    if (id == kSkeletonAnimation) {
      std::string name = file.GetString();
      float seconds = file.Get<float>();
      if (file.ok()) animations.push_back({name, seconds});
    }
    file.Seek(start + length);
  }
  return file.ok();
}

// Sizes from the image headers; decoding is the image family's work.
bool ImageFileSize(const std::string& bytes, int& width, int& height) {
  auto u8 = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
  auto be16 = [&](size_t i) { return (u8(i) << 8) | u8(i + 1); };
  auto be32 = [&](size_t i) { return (be16(i) << 16) | be16(i + 2); };
  if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    width = static_cast<int>(be32(16));
    height = static_cast<int>(be32(20));
    return true;
  }
  if (bytes.size() >= 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
    size_t i = 2;
    while (i + 9 < bytes.size()) {
      if (u8(i) != 0xFF) return false;
      uint32_t marker = u8(i + 1);
      if (marker == 0xFF) {  // fill byte
        ++i;
        continue;
      }
      uint32_t length = be16(i + 2);
      bool frame =
          marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) {
        height = static_cast<int>(be16(i + 5));
        width = static_cast<int>(be16(i + 7));
        return true;
      }
      i += 2 + length;
    }
  }
  return false;
}

}  // namespace kengine
