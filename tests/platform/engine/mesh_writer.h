// Writes a small skinned mesh and its skeleton in the binary formats, whole or with one piece
// damaged: a box of 8 vertices weighted to two bones ("root" and "top", top hanging on root),
// with the animations "Wave" and "Bow" turning the top bone. Tests build damaged copies from it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace mesh_writer {

enum class Damage {
  kNone,
  kBoundsMinAboveMax,     // the bounds' minimum above their maximum
  kBoneHandleOutOfRange,  // the top bone's handle beyond the skeleton's bones
  kParentOutOfRange,      // the top bone's parent names a bone that is not there
  kTrackOnMissingBone,    // an animation track moves a bone that is not there
  kShortVertexBuffer,     // fewer vertex bytes than the declaration needs
  kVertexSizeDisagrees,   // the buffer's vertex size differs from its declaration's
  kUnknownVertexType,     // a vertex element of a type newer than the program knows
  kPositionsOfSecondSet,  // the positions declared as a second set, with no first
  kIndexOutOfRange,       // a face names a vertex the submesh does not have
  kCutInTrailingChunk,    // the file ends inside a trailing chunk the game does not use
  kCutInSubmesh,          // the file ends inside the submesh
  kMissingMaterial,       // the submesh names a material nobody defines
  kVertexNotANumber,      // a corner's x is NaN; the bounds are whole
  kVertexFarOut,          // a corner's x is 3e38, a finite float far beyond any scene
};

class Bytes {
 public:
  template <typename T>
  Bytes& Put(T v) {
    const char* p = reinterpret_cast<const char*>(&v);
    data_.append(p, sizeof v);
    return *this;
  }
  Bytes& Text(const std::string& s) {
    data_ += s + "\n";
    return *this;
  }
  Bytes& Raw(const std::string& s) {
    data_ += s;
    return *this;
  }
  // A chunk: id, length (header included), body.
  Bytes& Chunk(uint16_t id, const Bytes& body) {
    Put(id).Put(static_cast<uint32_t>(body.data_.size() + 6));
    data_ += body.data_;
    return *this;
  }
  const std::string& str() const { return data_; }

 private:
  std::string data_;
};

inline Bytes Floats(std::initializer_list<float> values) {
  Bytes b;
  for (float v : values) b.Put(v);
  return b;
}

// The mesh file; it links the skeleton `skeleton`.
inline std::string Mesh(const std::string& skeleton, Damage damage = Damage::kNone) {
  const float corners[8][3] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1},
                               {-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}};
  const uint16_t faces[36] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                              1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
  Bytes vertices;
  for (const auto& c : corners) {
    float x = c[0];
    if (&c == &corners[6] && damage == Damage::kVertexNotANumber)
      x = std::numeric_limits<float>::quiet_NaN();
    if (&c == &corners[6] && damage == Damage::kVertexFarOut) x = 3e38f;
    vertices.Put(x).Put(c[1]).Put(c[2]);
    vertices.Put(0.0f).Put(c[1] > 0 ? 1.0f : -1.0f).Put(0.0f);  // normal
  }
  std::string vertex_bytes = vertices.str();
  if (damage == Damage::kShortVertexBuffer) vertex_bytes.resize(vertex_bytes.size() - 24);

  Bytes declaration;
  declaration.Chunk(
      0x5110,
      Bytes().Put<uint16_t>(0).Put<uint16_t>(2).Put<uint16_t>(1).Put<uint16_t>(0).Put<uint16_t>(
          damage == Damage::kPositionsOfSecondSet ? 1 : 0));
  declaration.Chunk(0x5110, Bytes()
                                .Put<uint16_t>(0)
                                .Put<uint16_t>(damage == Damage::kUnknownVertexType ? 40 : 2)
                                .Put<uint16_t>(4)
                                .Put<uint16_t>(12)
                                .Put<uint16_t>(0));
  Bytes buffer;
  buffer.Put<uint16_t>(0).Put<uint16_t>(damage == Damage::kVertexSizeDisagrees ? 12 : 24);
  buffer.Chunk(0x5210, Bytes().Raw(vertex_bytes));
  Bytes geometry;
  geometry.Put<uint32_t>(8).Chunk(0x5100, declaration).Chunk(0x5200, buffer);

  Bytes submesh;
  submesh.Text(damage == Damage::kMissingMaterial ? "Fixture/Missing" : "Fixture/Crate");
  submesh.Put<uint8_t>(0).Put<uint32_t>(36).Put<uint8_t>(0);
  for (uint16_t f : faces)
    submesh.Put<uint16_t>(damage == Damage::kIndexOutOfRange && f == 7 ? uint16_t{8} : f);
  submesh.Chunk(0x5000, geometry);
  submesh.Chunk(0x4010, Bytes().Put<uint16_t>(4));
  for (uint32_t v = 0; v < 8; ++v)
    submesh.Chunk(0x4100, Bytes().Put(v).Put<uint16_t>(v < 4 ? 0 : 1).Put(1.0f));

  Bytes mesh;
  mesh.Put<uint8_t>(1).Chunk(0x4000, submesh);
  mesh.Chunk(0x6000, Bytes().Text(skeleton));
  const bool inverted = damage == Damage::kBoundsMinAboveMax;
  mesh.Chunk(0x9000,
             inverted ? Floats({1, 2, 1, -1, 0, -1, 2.5f}) : Floats({-1, 0, -1, 1, 2, 1, 2.5f}));
  mesh.Chunk(0xA000, Bytes().Chunk(0xA100, Bytes().Put<uint16_t>(0).Text("body")));

  Bytes file;
  file.Put<uint16_t>(0x1000).Text("[MeshSerializer_v1.100]").Chunk(0x3000, mesh);
  std::string out = file.str();
  if (damage == Damage::kCutInTrailingChunk) out.resize(out.size() - 4);
  if (damage == Damage::kCutInSubmesh) out.resize(out.size() / 2);
  return out;
}

// The skeleton file: "root" at the origin, "top" one unit up hanging on it.
inline std::string Skeleton(Damage damage = Damage::kNone) {
  auto bone = [](const std::string& name, uint16_t handle, float y) {
    // The bone chunk's length leaves out the name, as the exporter writes it.
    Bytes b;
    b.Put<uint16_t>(0x2000).Put<uint32_t>(6 + 2 + 12 + 16).Text(name).Put(handle);
    b.Put(0.0f).Put(y).Put(0.0f).Put(0.0f).Put(0.0f).Put(0.0f).Put(1.0f);
    return b.str();
  };
  auto key = [](float time, float turn) {  // about z: quaternion x, y, z, w
    return Floats({time, 0, 0, std::sin(turn / 2), std::cos(turn / 2), 0, 0, 0});
  };
  auto animation = [&](const std::string& name, uint16_t bone_handle, float turn) {
    Bytes track;
    track.Put(bone_handle).Chunk(0x4110, key(0, 0)).Chunk(0x4110, key(1, turn));
    Bytes body;
    body.Text(name).Put(1.0f).Chunk(0x4100, track);
    return Bytes().Chunk(0x4000, body).str();
  };
  Bytes file;
  file.Put<uint16_t>(0x1000).Text("[Serializer_v1.80]");
  file.Chunk(0x1010, Bytes().Put<uint16_t>(0));
  file.Raw(bone("root", 0, 0));
  file.Raw(bone("top", damage == Damage::kBoneHandleOutOfRange ? 7 : 1, 1));
  file.Chunk(0x3000,
             Bytes().Put<uint16_t>(1).Put<uint16_t>(damage == Damage::kParentOutOfRange ? 9 : 0));
  file.Raw(animation("Wave", damage == Damage::kTrackOnMissingBone ? 5 : 1, 1.5f));
  file.Raw(animation("Bow", 1, -1.0f));
  return file.str();
}

}  // namespace mesh_writer
