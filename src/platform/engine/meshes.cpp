// Meshes: loaded from the resource locations, made as primitives, or built vertex by vertex.
#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/engine/internal.h"
#include "platform/engine/mesh_file.h"
#include "platform/platform.h"

using namespace kengine;

namespace {

constexpr size_t kMaxVertices = 65536;  // faces use 16-bit indices
constexpr float kPi = 3.14159265358979323846f;

// Returns a shared pointer to the record, so changes made through it show on every entity and node
// holding the same mesh; null when the number holds no mesh.
std::shared_ptr<MeshData> Find(int64_t n) {
  auto it = engine_model().meshes.find(n);
  return it == engine_model().meshes.end() ? nullptr : it->second;
}

// Replaces whatever the number held and ends any vertex-by-vertex build on that number, so later
// MeshVertex and MeshFace calls are ignored; CreateMesh3 therefore opens its build only after
// storing.
void Store(int64_t n, std::shared_ptr<MeshData> mesh) {
  if (engine_model().open_mesh == n) engine_model().open_mesh = -1;
  engine_model().meshes[n] = std::move(mesh);
}

// Starts from the first point rather than a sentinel, so the box is exact; no points gives the
// default Bounds.
Bounds BoundsOf(const std::vector<Vec3>& points) {
  if (points.empty()) return {};
  Bounds b{points[0], points[0]};
  for (const Vec3& p : points) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

// Keeps the three arrays in step: vertex k has its normal at k and its u, v at uvs[2k] and
// uvs[2k+1].
void AddVertex(MeshData& m, Vec3 p, Vec3 n, float u, float v) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(u);
  m.uvs.push_back(v);
}

// Adds a triangle facing the way its vertex normals point (front faces wind anticlockwise).
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  // The cross product gives the face normal of the winding a, b, c; when it points against the
  // summed vertex normals, swapping b and c reverses the winding so the front face looks along the
  // normals.
  Vec3 face = Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  Vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
  if (Dot(face, normal) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Turns a submesh's indices into triangle-list entries offset by base. In a strip, odd k swaps the
// first two, so 0,1,2,3 gives (0,1,2) and (2,1,3) with one winding. A fan 0,1,2,3 gives (0,1,2)
// and (0,2,3). Leftover list indices and point lists add nothing.
void AddTriangles(MeshData& mesh, uint32_t base, const SubmeshData& s) {
  const std::vector<uint32_t>& i = s.indices;
  auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {base + a, base + b, base + c});
  };
  if (s.operation == kOperationTriangleList) {
    for (size_t k = 0; k + 2 < i.size(); k += 3) add(i[k], i[k + 1], i[k + 2]);
  } else if (s.operation == kOperationTriangleStrip) {
    for (size_t k = 0; k + 2 < i.size(); ++k)
      (k % 2) ? add(i[k + 1], i[k], i[k + 2]) : add(i[k], i[k + 1], i[k + 2]);
  } else if (s.operation == kOperationTriangleFan) {
    for (size_t k = 1; k + 1 < i.size(); ++k) add(i[0], i[k], i[k + 1]);
  }
}

// What the model keeps of a mesh file: bounds, triangles for the collision and pick tests,
// submesh materials, the skeleton link and the animations (the mesh's own, then the skeleton's).
void FillFromFile(MeshData& m, const MeshFileData& f) {
  m.bounds = f.bounds;
  m.skeleton = f.skeleton_name;
  m.animations = f.vertex_animations;
  if (f.skeleton)
    for (const SkeletonAnimation& a : f.skeleton->animations)
      m.animations.push_back({a.name, a.length});
  // The shared vertices are appended once, when the first submesh using them is met; every later
  // shared submesh points its indices at that same base.
  int64_t shared_base = -1;
  for (const SubmeshData& s : f.submeshes) {
    m.submesh_materials.push_back(s.material);
    // A submesh with its own geometry starts at the vertex count before its positions are
    // appended.
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    if (s.shared_vertices) {
      if (shared_base < 0) {
        shared_base = static_cast<int64_t>(m.positions.size());
        AppendVertexPositions(f.shared, m.positions);
      }
      base = static_cast<uint32_t>(shared_base);
    } else {
      AppendVertexPositions(s.geometry, m.positions);
    }
    AddTriangles(m, base, s);
  }
}

std::shared_ptr<MeshData> Primitive(MeshShape shape) {
  auto m = NewMesh();
  m->shape = shape;
  return m;
}

// A lathe around the y axis: rings of radius r(t) at height y(t), t from 0 (top) to 1.
template <typename Profile>
void Lathe(MeshData& m, int64_t round, int64_t rings, Profile profile) {
  // Builds (rings+1)×(round+1) vertices; the last column repeats the first position so u reaches 1
  // at the seam. With round 3 and rings 1 there are 8 vertices, row 4, and the first quad is a=0,
  // b=1, c=4, d=5.
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (int64_t j = 0; j <= rings; ++j) {
    float t = static_cast<float>(j) / static_cast<float>(rings);
    for (int64_t i = 0; i <= round; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(round);
      Vec3 p, n;
      profile(t, std::sin(a), std::cos(a), p, n);
      AddVertex(m, p, n, static_cast<float>(i) / static_cast<float>(round), t);
    }
  }
  uint32_t row = static_cast<uint32_t>(round + 1);
  for (uint32_t j = 0; j < rings; ++j)
    for (uint32_t i = 0; i < round; ++i) {
      uint32_t a = base + j * row + i, b = a + 1, c = a + row, d = c + 1;
      AddTriangle(m, a, c, b);
      AddTriangle(m, b, c, d);
    }
}

// A fan from a centre vertex to round+1 rim vertices, the first and last at the same place; ny
// points all normals up or down and AddTriangle winds each triangle to face that way.
void Cap(MeshData& m, float radius, float y, float ny, int64_t round) {
  uint32_t centre = static_cast<uint32_t>(m.positions.size());
  AddVertex(m, {0, y, 0}, {0, ny, 0}, 0.5f, 0.5f);
  for (int64_t i = 0; i <= round; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(round);
    float s = std::sin(a), c = std::cos(a);
    AddVertex(m, {radius * s, y, radius * c}, {0, ny, 0}, 0.5f + 0.5f * s, 0.5f + 0.5f * c);
  }
  for (uint32_t i = 0; i < round; ++i) AddTriangle(m, centre, centre + 1 + i, centre + 2 + i);
}

int64_t MakeCylinder(int64_t n, float radius, float height, int64_t round, int64_t high) {
  if (!ValidNumber(n)) return 0;
  // At least 3 segments around keep the ring closed; both counts are capped at 256.
  round = std::clamp<int64_t>(round, 3, 256);
  high = std::clamp<int64_t>(high, 1, 256);
  auto m = Primitive(MeshShape::kCylinder);
  // Half the height either side of the origin: t 0 is the top at +h, t 1 the bottom at −h.
  float h = height / 2;
  Lathe(*m, round, high, [&](float t, float s, float c, Vec3& p, Vec3& nrm) {
    p = {radius * s, h - t * height, radius * c};
    nrm = {s, 0, c};
  });
  Cap(*m, radius, h, 1, round);
  Cap(*m, radius, -h, -1, round);
  m->bounds = {{-radius, -h, -radius}, {radius, h, radius}};
  Store(n, m);
  return MeshID(n);
}

}  // namespace

// Returns 0 without a log line when no location has the file. The mesh is read, its skeleton
// attached, then everything validated before the model keeps any of it.
int LoadMesh(int64_t n, const std::string& file) {
  if (!ValidNumber(n)) return 0;
  std::string bytes, error, damage;
  if (!ReadResource(file, bytes)) return 0;
  auto data = std::make_shared<MeshFileData>();
  bool read = ReadMeshFile(bytes, *data, error, damage);
  // A skeleton the file names but nobody has leaves the mesh unanimated; a damaged one refuses it.
  std::string skeleton_bytes;
  // A skeleton name that no location holds leaves data->skeleton null and loading goes on.
  if (read && !data->skeleton_name.empty() && ReadResource(data->skeleton_name, skeleton_bytes)) {
    auto skeleton = std::make_shared<SkeletonData>();
    read = ReadSkeletonFile(skeleton_bytes, *skeleton, error);
    if (!read) error = "skeleton " + data->skeleton_name + ": " + error;
    data->skeleton = std::move(skeleton);
  }
  // Validation runs after the skeleton is attached, so its bone and track checks cover the
  // skeleton too.
  if (read) read = ValidateMeshFile(*data, error);
  if (!read) {
    EngineLog("mesh " + file + ": " + error);
    return 0;
  }
  // A file cut short in chunks the mesh does not need still loads; only a warning is logged.
  if (!damage.empty())
    platform_log("! ! Mesh " + file + " is " + damage + "; what the game uses of it is kept !");
  auto m = Primitive(MeshShape::kFile);
  m->file = file;
  FillFromFile(*m, *data);
  m->file_data = std::move(data);
  Store(n, m);
  return 1;
}

// A record copy with a new serial, so the renderer sees a separate object; file_data stays shared.
// An unknown source or copying onto itself does nothing.
void CopyMesh(int64_t src, int64_t n) {
  auto s = Find(src);
  if (!s || src == n || !ValidNumber(n)) return;
  auto copy = std::make_shared<MeshData>(*s);
  copy->serial = NewSerial();
  Store(n, copy);
}

int64_t CreateCube(int64_t n, float size) {
  if (!ValidNumber(n)) return 0;
  auto m = Primitive(MeshShape::kCube);
  float h = size / 2;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Each face has its own four vertices, so normals stay flat. Bit 0 of k picks the u sign and bit
  // 1 the v sign: axis x, sign +, k 3 gives (1,1,1)·h.
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      Vec3 nrm = axes[axis] * sign, u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      uint32_t base = static_cast<uint32_t>(m->positions.size());
      for (int k = 0; k < 4; ++k) {
        float su = (k & 1) ? 1.0f : -1.0f, sv = (k & 2) ? 1.0f : -1.0f;
        AddVertex(*m, (nrm + u * su + v * sv) * h, nrm, (su + 1) / 2, (sv + 1) / 2);
      }
      // AddTriangle turns both triangles outward whatever order the corners were listed in.
      AddTriangle(*m, base, base + 1, base + 2);
      AddTriangle(*m, base + 1, base + 3, base + 2);
    }
  m->bounds = {{-h, -h, -h}, {h, h, h}};
  Store(n, m);
  return MeshID(n);
}

int64_t CreatePlane(int64_t n, float width, float length, int64_t tiles_x, int64_t tiles_z,
                    float repeat_x, float repeat_z) {
  if (!ValidNumber(n)) return 0;
  // At most 255 tiles a side gives 256×256 = 65536 vertices.
  tiles_x = std::clamp<int64_t>(tiles_x, 1, 255);
  tiles_z = std::clamp<int64_t>(tiles_z, 1, 255);
  auto m = Primitive(MeshShape::kPlane);
  for (int64_t j = 0; j <= tiles_z; ++j)
    for (int64_t i = 0; i <= tiles_x; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(tiles_x);
      float v = static_cast<float>(j) / static_cast<float>(tiles_z);
      // The plane lies flat at y 0, centred on the origin; uvs run to repeat_x and repeat_z so the
      // texture tiles that many times.
      AddVertex(*m, {(u - 0.5f) * width, 0, (v - 0.5f) * length}, {0, 1, 0}, u * repeat_x,
                v * repeat_z);
    }
  uint32_t row = static_cast<uint32_t>(tiles_x + 1);
  for (uint32_t j = 0; j < tiles_z; ++j)
    for (uint32_t i = 0; i < tiles_x; ++i) {
      uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
      AddTriangle(*m, a, c, b);
      AddTriangle(*m, b, c, d);
    }
  m->bounds = BoundsOf(m->positions);
  Store(n, m);
  return MeshID(n);
}

int64_t CreateCylinder(int64_t n, float radius, float height) {
  return MakeCylinder(n, radius, height, 16, 1);
}

int64_t CreateCylinder2(int64_t n, float radius, float height, int64_t segments_round,
                        int64_t segments_high, int64_t) {
  return MakeCylinder(n, radius, height, segments_round, segments_high);
}

int64_t CreateSphere2(int64_t n, float radius, int64_t segments_round, int64_t segments_high) {
  if (!ValidNumber(n)) return 0;
  segments_round = std::clamp<int64_t>(segments_round, 3, 256);
  // Polar angle runs from 0 at the top pole (normal 0,1,0) to π at the bottom; position is the
  // normal scaled by radius.
  segments_high = std::clamp<int64_t>(segments_high, 2, 256);
  auto m = Primitive(MeshShape::kSphere);
  Lathe(*m, segments_round, segments_high, [&](float t, float s, float c, Vec3& p, Vec3& nrm) {
    float polar = t * kPi, ring = std::sin(polar);
    nrm = {ring * s, std::cos(polar), ring * c};
    p = nrm * radius;
  });
  // Triangles at the poles collapse to lines; they are harmless and keep the grid regular.
  m->bounds = {{-radius, -radius, -radius}, {radius, radius, radius}};
  Store(n, m);
  return MeshID(n);
}

// --- building vertex by vertex ---

void CreateMesh3(int64_t n, int64_t, int64_t) {
  if (!ValidNumber(n)) return;
  // An empty built mesh is stored first so the number is valid during building; the data collects
  // in open_data until FinishMesh.
  auto m = Primitive(MeshShape::kBuilt);
  Store(n, m);
  EngineModel& s = engine_model();
  s.open_mesh = n;
  s.open_mesh_update = false;
  s.open_data = MeshData();
  s.open_mesh_overflow = false;
}

void UpdateMesh(int64_t n, int64_t) {
  // The mesh keeps its old geometry until FinishMesh; the new vertices start from nothing.
  if (!Find(n)) return;
  EngineModel& s = engine_model();
  s.open_mesh = n;
  s.open_mesh_update = true;
  s.open_data = MeshData();
  s.open_mesh_overflow = false;
}

void MeshVertex(float x, float y, float z) {
  EngineModel& s = engine_model();
  if (s.open_mesh < 0) return;
  // Vertices past 65536 are dropped with one log line per build.
  if (s.open_data.positions.size() >= kMaxVertices) {
    if (!s.open_mesh_overflow) EngineLog("mesh has more than 65536 vertices; the rest are dropped");
    s.open_mesh_overflow = true;
    return;
  }
  AddVertex(s.open_data, {x, y, z}, {0, 1, 0}, 0, 0);
}

void MeshNormal(float nx, float ny, float nz) {
  EngineModel& s = engine_model();
  // Applies to the last vertex added; after an overflow it is skipped so a dropped vertex's normal
  // does not land on the last kept one.
  if (s.open_mesh >= 0 && !s.open_mesh_overflow && !s.open_data.normals.empty())
    s.open_data.normals.back() = {nx, ny, nz};
}

void MeshTexCoord(float u, float v) {
  EngineModel& s = engine_model();
  if (s.open_mesh < 0 || s.open_mesh_overflow || s.open_data.uvs.size() < 2) return;
  s.open_data.uvs[s.open_data.uvs.size() - 2] = u;
  s.open_data.uvs.back() = v;
}

void MeshFace(int64_t a, int64_t b, int64_t c) {
  EngineModel& s = engine_model();
  if (s.open_mesh < 0) return;
  // A face with any index outside 0 to 65535 is dropped whole; indices past the vertex count are
  // checked in FinishMesh.
  for (int64_t i : {a, b, c})
    if (i < 0 || i >= static_cast<int64_t>(kMaxVertices)) return;
  s.open_data.indices.insert(
      s.open_data.indices.end(),
      {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
}

void FinishMesh(int64_t) {
  EngineModel& s = engine_model();
  if (s.open_mesh < 0) return;
  // If the open mesh was freed, the build just closes.
  auto m = Find(s.open_mesh);
  s.open_mesh = -1;
  if (!m) return;
  MeshData& d = s.open_data;
  // Faces naming vertices that never came are dropped rather than read out of range.
  std::vector<uint32_t> faces;
  // With 3 vertices, faces (0,1,2) and (1,2,5) keep only the first.
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3)
    if (d.indices[i] < d.positions.size() && d.indices[i + 1] < d.positions.size() &&
        d.indices[i + 2] < d.positions.size())
      faces.insert(faces.end(), d.indices.begin() + i, d.indices.begin() + i + 3);
  m->positions = std::move(d.positions);
  m->normals = std::move(d.normals);
  m->uvs = std::move(d.uvs);
  m->indices = std::move(faces);
  m->bounds = BoundsOf(m->positions);
  m->shape = MeshShape::kBuilt;
  // A raised revision tells the window backend to rebuild the geometry.
  ++m->revision;
  d = MeshData();
}

void SetMeshMaterial(int64_t n, int64_t material) {
  if (auto m = Find(n)) m->material = MaterialFromHandle(material);
}

void BuildMeshTangents(int64_t n) {
  if (auto m = Find(n)) m->tangents = true;
}

void BuildMeshShadowVolume(int64_t n) {
  if (auto m = Find(n)) m->shadow_volume = true;
}

// The handle carries the mesh kind above the number; 0 when the number holds no mesh.
int64_t MeshID(int64_t n) { return Find(n) ? MakeHandle(EngineKind::kMesh, n) : 0; }
int IsMesh(int64_t n) { return Find(n) ? 1 : 0; }

// Closes a build on this number; entities holding the mesh keep their shared pointer to its data.
void FreeMesh(int64_t n) {
  if (engine_model().open_mesh == n) engine_model().open_mesh = -1;
  engine_model().meshes.erase(n);
}
