// What a frame of the game shows, as plain values the bare OGRE program (bare_frame.cpp) reads
// without any of the game's code: the resource folders, meshes, materials and textures, what is
// placed in the scene, the lights, the camera and the scene's settings, and the sprites drawn over
// it as quads. The window bench writes it once the game drew the frame; both sides share this
// file's one reader and writer.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace frame_copy {

struct Vec {
  float x = 0, y = 0, z = 0;
};
struct Turn {
  float w = 1, x = 0, y = 0, z = 0;
};
struct Place {
  Vec position;
  Turn rotation;
  Vec scale{1, 1, 1};
};

// A mesh file by its resource name, or the triangles of a shape the game made.
struct Mesh {
  std::string file;
  std::vector<float> positions, normals, uvs;  // three, three and two per vertex
  std::vector<uint32_t> indices;
};

struct Layer {
  std::string texture_file;  // a texture file, or
  int32_t drawn = -1;        // a texture the game drew (Frame::drawn)
  int64_t blend = 0;
  float scroll_u = 0, scroll_v = 0, offset_u = 0, offset_v = 0, rotation = 0;
};

// A material the game made; a script material by its name alone.
struct Material {
  std::string script;
  int64_t diffuse = 0, specular = 0, ambient = 0, emissive = 0;
  float shininess = 0;
  int64_t blending = 0, culling = 2, filtering = 1, anisotropy = 1, shading = 2;
  bool depth_write = true, lighting = true;
  float scale_u = 1, scale_v = 1;
  std::vector<Layer> layers;
};

struct Picture {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

struct Animation {
  std::string name;
  float time = 0;
};

// Meshes and materials by their index in Frame; -1: none (the mesh file's own materials).
struct Placed {
  int32_t mesh = -1, material = -1;
  Place where;
  bool cast_shadows = true;
  std::vector<Animation> animations;
};

struct StaticPiece {
  int32_t mesh = -1, material = -1;
  Vec position, scale{1, 1, 1};
  Turn rotation;
};

struct Static {
  Vec region;
  bool cast_shadows = false;
  std::vector<StaticPiece> pieces;
};

struct Board {
  Vec position;
  float width = 0, height = 0;
};

struct Boards {
  int32_t material = -1;
  float width = 0, height = 0;
  Place where;
  std::vector<Board> boards;
};

struct Emitter {
  std::string script;
  bool disabled = false, has_direction = false, has_velocity = false;
  Vec direction;
  float velocity_min = 0, velocity_max = 0;
  Place where;
};

struct Parameter {
  int64_t technique = 0, pass = 0, type = 0;
  std::string name;
  float values[4] = {0, 0, 0, 0};
};

struct Compositor {
  std::string name;
  std::vector<Parameter> parameters;
};

struct Flare {
  int32_t material = -1;
  float size = 0;
  Vec position;
};

struct Chain {
  int64_t colour = 0, fade_colour = 0;
  float width = 1, fade_width = 0;
};

struct Ribbon {
  int64_t chains = 0, elements = 0;
  float length = 0;
  int32_t material = -1;
  std::vector<Chain> chains_set;
  bool follows = false;
  Place at;
};

struct Light {
  int64_t kind = 1;  // 1 point, 2 directional, 3 spot
  int64_t diffuse = 0, specular = 0;
  float range = 0, strength = 1, spot_inner = 30, spot_outer = 40, spot_falloff = 1;
  bool shadows = true;
  Vec position, direction;  // in the world
};

struct Camera {
  float near_clip = 1, far_clip = 100000, fov = 45;
  int64_t back_colour = 0;
  Place where;
};

struct Settings {
  int64_t ambient = 0, fog_colour = 0, shadow_mode = 0, shadow_colour = 0;
  bool fog = false;
  float fog_density = 0, fog_start = 0, fog_end = 0, shadow_far = 0;
};

// A sprite as drawn: its corners on the screen in pixels (top left, bottom left, top right,
// bottom right), their places in the picture (0..1), the tint with its opacity, blended or not.
struct Quad {
  int32_t picture = -1;  // Frame::sprites
  float x[4] = {}, y[4] = {}, u[4] = {}, v[4] = {};
  float red = 1, green = 1, blue = 1, alpha = 1;
  bool blended = true;
};

struct Frame {
  int32_t width = 0, height = 0;
  std::vector<std::string> locations;
  std::vector<Mesh> meshes;
  std::vector<Material> materials;
  std::vector<Picture> drawn;
  std::vector<Placed> placed;
  std::vector<Static> statics;
  std::vector<Boards> boards;
  std::vector<Emitter> emitters;
  std::vector<Compositor> compositors;
  std::vector<Flare> flares;
  std::vector<Ribbon> ribbons;
  std::vector<Light> lights;
  Camera camera;
  Settings settings;
  std::vector<Picture> sprites;
  std::vector<Quad> quads;
  bool sprites_filtered = false;
};

// --- one reader and one writer: each type lists its fields once ---------------------------------

template <typename A>
void Fields(A& a, Vec& v) {
  a(v.x, v.y, v.z);
}
template <typename A>
void Fields(A& a, Turn& t) {
  a(t.w, t.x, t.y, t.z);
}
template <typename A>
void Fields(A& a, Place& p) {
  a(p.position, p.rotation, p.scale);
}
template <typename A>
void Fields(A& a, Mesh& m) {
  a(m.file, m.positions, m.normals, m.uvs, m.indices);
}
template <typename A>
void Fields(A& a, Layer& l) {
  a(l.texture_file, l.drawn, l.blend, l.scroll_u, l.scroll_v, l.offset_u, l.offset_v, l.rotation);
}
template <typename A>
void Fields(A& a, Material& m) {
  a(m.script, m.diffuse, m.specular, m.ambient, m.emissive, m.shininess, m.blending, m.culling,
    m.filtering, m.anisotropy, m.shading, m.depth_write, m.lighting, m.scale_u, m.scale_v,
    m.layers);
}
template <typename A>
void Fields(A& a, Picture& p) {
  a(p.width, p.height, p.rgba);
}
template <typename A>
void Fields(A& a, Animation& n) {
  a(n.name, n.time);
}
template <typename A>
void Fields(A& a, Placed& p) {
  a(p.mesh, p.material, p.where, p.cast_shadows, p.animations);
}
template <typename A>
void Fields(A& a, StaticPiece& p) {
  a(p.mesh, p.material, p.position, p.scale, p.rotation);
}
template <typename A>
void Fields(A& a, Static& s) {
  a(s.region, s.cast_shadows, s.pieces);
}
template <typename A>
void Fields(A& a, Board& b) {
  a(b.position, b.width, b.height);
}
template <typename A>
void Fields(A& a, Boards& b) {
  a(b.material, b.width, b.height, b.where, b.boards);
}
template <typename A>
void Fields(A& a, Emitter& e) {
  a(e.script, e.disabled, e.has_direction, e.has_velocity, e.direction, e.velocity_min,
    e.velocity_max, e.where);
}
template <typename A>
void Fields(A& a, Parameter& p) {
  a(p.technique, p.pass, p.type, p.name, p.values[0], p.values[1], p.values[2], p.values[3]);
}
template <typename A>
void Fields(A& a, Compositor& c) {
  a(c.name, c.parameters);
}
template <typename A>
void Fields(A& a, Flare& f) {
  a(f.material, f.size, f.position);
}
template <typename A>
void Fields(A& a, Chain& c) {
  a(c.colour, c.fade_colour, c.width, c.fade_width);
}
template <typename A>
void Fields(A& a, Ribbon& r) {
  a(r.chains, r.elements, r.length, r.material, r.chains_set, r.follows, r.at);
}
template <typename A>
void Fields(A& a, Light& l) {
  a(l.kind, l.diffuse, l.specular, l.range, l.strength, l.spot_inner, l.spot_outer, l.spot_falloff,
    l.shadows, l.position, l.direction);
}
template <typename A>
void Fields(A& a, Camera& c) {
  a(c.near_clip, c.far_clip, c.fov, c.back_colour, c.where);
}
template <typename A>
void Fields(A& a, Settings& s) {
  a(s.ambient, s.fog_colour, s.shadow_mode, s.shadow_colour, s.fog, s.fog_density, s.fog_start,
    s.fog_end, s.shadow_far);
}
template <typename A>
void Fields(A& a, Quad& q) {
  a(q.picture, q.red, q.green, q.blue, q.alpha, q.blended);
  for (int k = 0; k < 4; ++k) a(q.x[k], q.y[k], q.u[k], q.v[k]);
}
template <typename A>
void Fields(A& a, Frame& f) {
  a(f.width, f.height, f.locations, f.meshes, f.materials, f.drawn, f.placed, f.statics, f.boards,
    f.emitters, f.compositors, f.flares, f.ribbons, f.lights, f.camera, f.settings, f.sprites,
    f.quads, f.sprites_filtered);
}

// Numbers as their bytes, strings and lists with their length first (the same machine reads
// them back).
class Writer {
 public:
  explicit Writer(std::ofstream& out) : out_(out) {}
  template <typename... T>
  void operator()(T&... values) {
    (Put(values), ...);
  }

 private:
  template <typename T>
  void Put(T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
      out_.write(reinterpret_cast<const char*>(&value), sizeof value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      Size(value.size());
      out_.write(value.data(), static_cast<std::streamsize>(value.size()));
    } else {
      Fields(*this, value);
    }
  }
  template <typename T>
  void Put(std::vector<T>& list) {
    Size(list.size());
    if constexpr (std::is_arithmetic_v<T>)
      out_.write(reinterpret_cast<const char*>(list.data()),
                 static_cast<std::streamsize>(list.size() * sizeof(T)));
    else
      for (T& item : list) Put(item);
  }
  void Size(uint64_t size) { out_.write(reinterpret_cast<const char*>(&size), sizeof size); }
  std::ofstream& out_;
};

class Reader {
 public:
  explicit Reader(std::ifstream& in) : in_(in) {}
  template <typename... T>
  void operator()(T&... values) {
    (Get(values), ...);
  }
  bool ok() const { return static_cast<bool>(in_); }

 private:
  // No list or string of the copy comes near this: a damaged file fails instead of allocating.
  static constexpr uint64_t kMostItems = uint64_t{1} << 28;
  template <typename T>
  void Get(T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
      in_.read(reinterpret_cast<char*>(&value), sizeof value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      value.resize(Size());
      in_.read(value.data(), static_cast<std::streamsize>(value.size()));
    } else {
      Fields(*this, value);
    }
  }
  template <typename T>
  void Get(std::vector<T>& list) {
    list.resize(Size());
    if constexpr (std::is_arithmetic_v<T>)
      in_.read(reinterpret_cast<char*>(list.data()),
               static_cast<std::streamsize>(list.size() * sizeof(T)));
    else
      for (T& item : list) Get(item);
  }
  uint64_t Size() {
    uint64_t size = 0;
    in_.read(reinterpret_cast<char*>(&size), sizeof size);
    if (!in_ || size > kMostItems) {
      in_.setstate(std::ios::failbit);
      return 0;
    }
    return size;
  }
  std::ifstream& in_;
};

inline bool Save(const std::string& path, Frame& frame) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  Writer writer(out);
  Fields(writer, frame);
  return static_cast<bool>(out);
}

inline bool Load(const std::string& path, Frame& frame) {
  std::ifstream in(path, std::ios::binary);
  Reader reader(in);
  Fields(reader, frame);
  return reader.ok();
}

}  // namespace frame_copy
