// Texture shadows as depth maps. OGRE's own texture shadows project a colour picture of the
// casters, which cannot tell a caster from what lies under it: an object that casts receives no
// shadow at all, and every entity casts unless told otherwise. Here the casters write their
// depth as seen from the light, and the receivers (casters too) compare theirs against it; the
// light added by the per-light pass of the additive technique is computed by the program, as
// the fixed-function pipeline would, and held back where the depth map says something is nearer
// to the light.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/window/ogre_mirror.h"

namespace kwindow {

namespace {

constexpr const char* kCasterMaterial = "kestrov/shadow/caster";
constexpr const char* kReceiverMaterial = "kestrov/shadow/receiver";

// Plain GLSL 1.20, which the fixed-function render system and software OpenGL both run.
//
// The depth is the distance from the light in world units (along the light for a directional
// one), kept as d / (|d| + 1000): it keeps its order and never reaches 1.0, the colour the shadow
// texture is cleared to, which therefore says "nothing casts here". The vertex programs hand on
// the point's offset from the light, which interpolates exactly; the fragment programs take the
// distance from it.
constexpr const char* kDepth = R"(
uniform vec4 light_position;
float LightDepth(vec3 offset, float bias) {
  float d = (light_position.w == 0.0 ? -dot(offset, light_position.xyz) : length(offset)) - bias;
  return d / (abs(d) + 1000.0);
}
)";

constexpr const char* kCasterVp = R"(
uniform mat4 world_view_proj;
uniform mat4 world;
uniform vec4 light_position;
varying vec3 offset;
void main() {
  gl_Position = world_view_proj * gl_Vertex;
  offset = (world * gl_Vertex).xyz - light_position.xyz * light_position.w;
}
)";

constexpr const char* kCasterFp = R"(
varying vec3 offset;
void main() { gl_FragColor = vec4(LightDepth(offset, 0.0), 0.0, 0.0, 1.0); }
)";

// Lighting of one light as the fixed-function pipeline does it per vertex (attenuation,
// spotlight cut-off and exponent, Blinn specular), faded by the fog: the fog's colour came with
// the ambient pass, light added on top fades with distance.
constexpr const char* kReceiverVp = R"(
uniform mat4 world_view_proj;
uniform mat4 world;
uniform mat4 world_view;
uniform mat4 texture_world_view_proj;
uniform vec4 light_position;
uniform vec4 light_direction;
uniform vec4 light_attenuation;
uniform vec4 spot_params;
uniform vec4 light_diffuse;
uniform vec4 light_specular;
uniform vec4 surface_diffuse;
uniform vec4 surface_specular;
uniform float shininess;
uniform vec4 camera_position;
uniform vec4 fog_settings;
varying vec4 shadow_position;
varying vec3 offset;
varying vec3 diffuse;
varying vec3 specular;
void main() {
  gl_Position = world_view_proj * gl_Vertex;
  shadow_position = texture_world_view_proj * gl_Vertex;
  vec3 p = (world * gl_Vertex).xyz;
  offset = p - light_position.xyz * light_position.w;
  vec3 n = normalize(mat3(world) * gl_Normal);
  vec3 to_light = light_position.xyz - p * light_position.w;
  float distance = length(to_light);
  vec3 l = to_light / max(distance, 1e-6);
  float fade = 1.0;
  if (light_position.w != 0.0) {
    fade = 1.0 / max(light_attenuation.y + light_attenuation.z * distance +
                     light_attenuation.w * distance * distance, 1e-6);
    if (spot_params.w != 0.0) {
      float rho = dot(-l, normalize(light_direction.xyz));
      fade *= rho >= spot_params.y ? pow(max(rho, 1e-6), spot_params.z) : 0.0;
    }
  }
  float facing = max(dot(n, l), 0.0);
  diffuse = surface_diffuse.rgb * light_diffuse.rgb * facing * fade;
  specular = vec3(0.0);
  if (facing > 0.0) {
    vec3 h = normalize(l + normalize(camera_position.xyz - p));
    specular = surface_specular.rgb * light_specular.rgb *
               pow(max(dot(n, h), 0.0), shininess) * fade;
  }
  float eye_distance = abs((world_view * gl_Vertex).z);
  float fog = 1.0;
  if (fog_settings.x == 1.0)
    fog = exp(-fog_settings.y * eye_distance);
  else if (fog_settings.x == 2.0)
    fog = clamp((fog_settings.w - eye_distance) / max(fog_settings.w - fog_settings.z, 1e-6),
                0.0, 1.0);
  diffuse *= fog;
  specular *= fog;
}
)";

// Four taps around the point soften the edge by a texel. Casters are drawn by their back faces,
// so a lit surface lies well in front of what its own object wrote: a bias of a tenth of a unit
// keeps a surface from shading itself where the two meet.
constexpr const char* kReceiverFp = R"(
uniform sampler2D shadow_map;
uniform vec4 texel;
varying vec4 shadow_position;
varying vec3 offset;
varying vec3 diffuse;
varying vec3 specular;
void main() {
  float depth = LightDepth(offset, 0.1);
  float lit = 1.0;
  vec2 s = shadow_position.xy / shadow_position.w;
  if (shadow_position.w > 0.0 && s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0) {
    vec2 d = 0.5 * texel.xy;
    lit = 0.0;
    for (int i = 0; i < 4; ++i) {
      vec2 tap = s + vec2(i == 0 || i == 2 ? -d.x : d.x, i < 2 ? -d.y : d.y);
      lit += texture2D(shadow_map, tap).r >= depth ? 0.25 : 0.0;
    }
  }
  gl_FragColor = vec4((diffuse + specular) * lit, 1.0);
}
)";

// Fragment programs get the depth function.
Ogre::HighLevelGpuProgramPtr Program(const std::string& name, Ogre::GpuProgramType type,
                                     const char* source) {
  Ogre::HighLevelGpuProgramManager& programs = Ogre::HighLevelGpuProgramManager::getSingleton();
  Ogre::HighLevelGpuProgramPtr program =
      programs.createProgram(name, Ogre::RGN_INTERNAL, "glsl", type);
  const bool fragment = type == Ogre::GPT_FRAGMENT_PROGRAM;
  program->setSource(std::string("#version 120\n") + (fragment ? kDepth : "") + source);
  program->load();
  if (!program->isSupported() || program->hasCompileError())
    throw std::runtime_error(name + " does not compile");
  return program;
}

Ogre::Pass* NewPass(const char* name) {
  Ogre::MaterialPtr material =
      Ogre::MaterialManager::getSingleton().create(name, Ogre::RGN_INTERNAL);
  return material->getTechnique(0)->getPass(0);
}

Ogre::MaterialPtr Find(const char* name) {
  return Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_INTERNAL);
}

}  // namespace

void MakeDepthShadowMaterials() {
  using Ogre::GpuProgramParameters;
  Program("kestrov/shadow/caster_vp", Ogre::GPT_VERTEX_PROGRAM, kCasterVp);
  Program("kestrov/shadow/caster_fp", Ogre::GPT_FRAGMENT_PROGRAM, kCasterFp);
  Program("kestrov/shadow/receiver_vp", Ogre::GPT_VERTEX_PROGRAM, kReceiverVp);
  Program("kestrov/shadow/receiver_fp", Ogre::GPT_FRAGMENT_PROGRAM, kReceiverFp);

  Ogre::Pass* caster = NewPass(kCasterMaterial);
  caster->setLightingEnabled(false);
  caster->setVertexProgram("kestrov/shadow/caster_vp");
  caster->setFragmentProgram("kestrov/shadow/caster_fp");
  const Ogre::GpuProgramParametersSharedPtr cvp = caster->getVertexProgramParameters();
  cvp->setNamedAutoConstant("world_view_proj", GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX);
  cvp->setNamedAutoConstant("world", GpuProgramParameters::ACT_WORLD_MATRIX);
  // While the shadow texture is drawn, light 0 is the light it is drawn for.
  cvp->setNamedAutoConstant("light_position", GpuProgramParameters::ACT_LIGHT_POSITION, 0);
  caster->getFragmentProgramParameters()->setNamedAutoConstant(
      "light_position", GpuProgramParameters::ACT_LIGHT_POSITION, 0);
  caster->getParent()->getParent()->load();

  Ogre::Pass* receiver = NewPass(kReceiverMaterial);
  receiver->setVertexProgram("kestrov/shadow/receiver_vp");
  receiver->setFragmentProgram("kestrov/shadow/receiver_fp");
  const Ogre::GpuProgramParametersSharedPtr vp = receiver->getVertexProgramParameters();
  const std::pair<const char*, GpuProgramParameters::AutoConstantType> autos[] = {
      {"world_view_proj", GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX},
      {"world", GpuProgramParameters::ACT_WORLD_MATRIX},
      {"world_view", GpuProgramParameters::ACT_WORLDVIEW_MATRIX},
      {"light_diffuse", GpuProgramParameters::ACT_LIGHT_DIFFUSE_COLOUR},
      {"light_specular", GpuProgramParameters::ACT_LIGHT_SPECULAR_COLOUR},
      {"surface_diffuse", GpuProgramParameters::ACT_SURFACE_DIFFUSE_COLOUR},
      {"surface_specular", GpuProgramParameters::ACT_SURFACE_SPECULAR_COLOUR},
      {"shininess", GpuProgramParameters::ACT_SURFACE_SHININESS},
      {"camera_position", GpuProgramParameters::ACT_CAMERA_POSITION},
      {"texture_world_view_proj", GpuProgramParameters::ACT_TEXTURE_WORLDVIEWPROJ_MATRIX},
      {"light_position", GpuProgramParameters::ACT_LIGHT_POSITION},
      {"light_direction", GpuProgramParameters::ACT_LIGHT_DIRECTION},
      {"light_attenuation", GpuProgramParameters::ACT_LIGHT_ATTENUATION},
      {"spot_params", GpuProgramParameters::ACT_SPOTLIGHT_PARAMS},
  };
  for (const auto& [name, type] : autos) vp->setNamedAutoConstant(name, type, 0);
  vp->setNamedConstant("fog_settings", Ogre::Vector4::ZERO);
  const Ogre::GpuProgramParametersSharedPtr fp = receiver->getFragmentProgramParameters();
  fp->setNamedConstant("shadow_map", 0);
  fp->setNamedAutoConstant("light_position", GpuProgramParameters::ACT_LIGHT_POSITION, 0);
  fp->setNamedAutoConstant("texel", GpuProgramParameters::ACT_INVERSE_TEXTURE_SIZE, 0);
  // Unit 0 is where OGRE puts the light's shadow texture; the taps read texels as they are.
  receiver->createTextureUnitState()->setTextureFiltering(Ogre::TFO_NONE);
  receiver->getParent()->getParent()->load();
}

void UseDepthShadows(Ogre::SceneManager* scene) {
  scene->setShadowTexturePixelFormat(Ogre::PF_FLOAT32_R);
  scene->setShadowTextureCasterMaterial(Find(kCasterMaterial));
  scene->setShadowTextureReceiverMaterial(Find(kReceiverMaterial));
  scene->setShadowTextureSelfShadow(true);
}

void SetDepthShadowFog(const kengine::SceneSettings& s) {
  Ogre::MaterialPtr receiver = Find(kReceiverMaterial);
  if (!receiver) return;
  const bool linear = s.fog_end > s.fog_start;
  const Ogre::Vector4 fog(!s.fog   ? 0.0f
                          : linear ? 2.0f
                                   : 1.0f,
                          s.fog_density, s.fog_start, s.fog_end);
  receiver->getTechnique(0)->getPass(0)->getVertexProgramParameters()->setNamedConstant(
      "fog_settings", fog);
}

}  // namespace kwindow
