/*
 * Builds the entity for an object type and keeps its bookkeeping in object_entities.
 * CreateObjectEntity copies the type's prototype entity when one still exists. Otherwise it builds
 * a mesh from a file or a "create," shape, a material from a texture or a script material, and up
 * to two material effects from the type's sfx fields. Whichever entity results becomes the type's
 * new prototype. A mesh or main material that cannot be made is replaced by an error cube or an
 * error material. PreloadObjectTypes fills the prototypes ahead of time, and ClearObjectEntities
 * forgets them at teardown.
 */
#include "scene/object_entities.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "services/resource_cache.h"

namespace {

// A value "create,<shape>,..." builds the shape under a new mesh number; anything else is a mesh
// file. Whatever cannot be made is replaced by the error cube. Returns the mesh number.
int64_t BuildMesh(const std::string& type_name, const std::string& mesh) {
  float error_size = object_type_index.error_mesh_size;
  if (mesh.empty()) {
    LogTypeWithoutMesh(type_name);  // no file name to report: say what should have named one
    int64_t n = TakeSceneMeshNumber();
    CreateCube(n, error_size);
    return n;
  }
  // Any value not starting with "create" is a file name: "create,cube,2" builds a cube of size 2
  // under a new number, while "rock.x" is fetched.
  if (mesh.compare(0, 6, "create") != 0) {
    // On a failed fetch the error cube is created under number_pools.mesh_number, the same number
    // that is returned.
    if (FetchMesh(mesh, 0) == -1) CreateCube(number_pools.mesh_number, error_size);
    return number_pools.mesh_number;
  }
  int64_t n = TakeSceneMeshNumber();
  // A shape of no size, or an unknown one that would leave the entity without a mesh, shows as a
  // failed mesh does.
  switch (CreateShapeMesh(n, mesh, true)) {
    case ShapeMade::kMade:
      break;
    case ShapeMade::kWithoutSize:
      WriteLog("! ! Can't load mesh : " + mesh + " (a size is not above 0) !");
      CreateCube(n, error_size);
      break;
    case ShapeMade::kUnknownShape:
      WriteLog("! ! Can't load mesh : " + mesh + " !");
      CreateCube(n, error_size);
      break;
  }
  return n;
}

// The type's material, or 0 when the type has none.
int64_t BuildMaterial(const ObjectType& type) {
  // A type with no material, or with "none", gets 0, and its entity is made without a material.
  if (type.material.empty() || type.material == "none") return 0;
  int64_t material = 0;
  // "get_material,name" takes a script material by name. A result of 0 is treated as failure, and
  // the error material is made under the same number.
  if (Field(type.material, 1) == "get_material") {
    material = TakeMaterialNumber();
    const std::string name = Field(type.material, 2);
    if (GetScriptMaterial(material, name) == 0) {
      WriteLog("! ! Can't get material : " + name + " !");
      MakeErrorMaterial(material);
    }
  } else {
    // Any other value is a texture file name. The texture is fetched before the material number is
    // taken, and a -1 from the fetch gives the error material.
    int64_t texture = FetchTexture(type.material, 0);
    material = TakeMaterialNumber();
    if (texture == -1) {
      MakeErrorMaterial(material);
    } else {
      CreateMaterial(material, TextureID(texture));
      ApplyObjectTypeColours(material, type);
      if (!type.mat_scale.empty())
        ScaleMaterial(material, FloatField(type.mat_scale, 1), FloatField(type.mat_scale, 2));
      DisableMaterialLighting(material, type.mat_light);
      // A layer whose texture fails to fetch is left out; the others are still added in their
      // listed order.
      for (const MatLayer& layer : type.mat_layer) {
        int64_t layer_texture = FetchTexture(layer.texture, 0);
        if (layer_texture != -1)
          AddMaterialLayer3(material, TextureID(layer_texture), layer.mode, layer.option);
      }
    }
  }
  // Filtering and shading are set on every built material, error materials included.
  MaterialFilteringMode2(material, engine_config.material_filter_mode,
                         engine_config.material_filter_value);
  MaterialShadingMode(material, 2);
  return material;
}

// Pick masks 1 to 4 map to the single bits 1, 2, 4 and 8; any other value, 0 included, gives no
// pick bit.
int64_t PickMaskBit(int64_t pick_mask) {
  switch (pick_mask) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 4;
    case 4:
      return 8;
    default:
      return 0;
  }
}

// Adds the material effect of an sfx value to the effect list. Frame animations whose frame list
// is empty are left out: they would point the entity at materials that do not exist.
void AddMaterialEffect(const std::string& sfx, const std::string& type_name, const ObjectType& type,
                       int64_t entity, int64_t entity_material) {
  MaterialEffect effect{};
  // The effect's material is the newest material number at the time of the call, taken before any
  // frame materials made below.
  effect.material = number_pools.material_number;
  effect.kind = Field(sfx, 1);
  effect.object_type = type_name;
  const std::string& kind = effect.kind;
  // The scroll and rotate kinds take four numbers from fields 2 to 5; rotate_loop_fix also keeps
  // its first number in p5.
  if (kind == "scroll" || kind == "scroll_fix" || kind == "rotate_loop_fix") {
    effect.p1 = FloatField(sfx, 2);
    effect.p2 = FloatField(sfx, 3);
    effect.p3 = FloatField(sfx, 4);
    effect.p4 = FloatField(sfx, 5);
    if (kind == "rotate_loop_fix") effect.p5 = effect.p1;
  } else if (kind == "emissive") {
    // Emissive packs two colours, from fields 2 to 4 and 5 to 7, into p1 and p2. Field 8 goes in
    // p3, and p4 starts as the first colour.
    effect.p1 = static_cast<float>(
        PackColour(IntegerField(sfx, 2), IntegerField(sfx, 3), IntegerField(sfx, 4)));
    effect.p2 = static_cast<float>(
        PackColour(IntegerField(sfx, 5), IntegerField(sfx, 6), IntegerField(sfx, 7)));
    effect.p3 = FloatField(sfx, 8);
    effect.p4 = effect.p1;
  } else if (kind == "alpha") {
    effect.p1 = FloatField(sfx, 2);
    effect.p2 = FloatField(sfx, 3);
    effect.p3 = FloatField(sfx, 4);
    effect.p4 = effect.p1;
  } else if (kind == "day_time_alpha") {
    effect.p1 = FloatField(sfx, 2);
    effect.p2 = FloatField(sfx, 3);
    effect.p4 = 0;
  } else if (kind == "anim_mat_layer" || kind == "anim_material") {
    if (type.anim_frames.Empty()) return;
    bool layer = kind == "anim_mat_layer";
    int64_t first = 0, last = 0;
    // Each frame gives a texture number (layer) or a new material on that texture (material). p1
    // and p2 end up as the first and last of these numbers: frames made as 12, 13 and 14 give 12
    // and 14.
    for (const std::string& frame : type.anim_frames) {
      int64_t n = 0;
      if (layer) {
        FetchTexture(frame, 0);
        n = number_pools.texture_number;
      } else {
        n = TakeMaterialNumber();
        int64_t texture = FetchTexture(frame, 0);
        CreateMaterial(n, TextureID(texture));
        if (type.anim_blend != -1) MaterialBlendingMode(n, type.anim_blend);
      }
      if (first == 0) first = n;
      last = n;
    }
    effect.p1 = static_cast<float>(first);
    effect.p2 = static_cast<float>(last);
    effect.p3 = static_cast<float>(IntegerField(sfx, 4));
    effect.p4 = effect.p1;
    effect.p5 = effect.p3;
    if (layer) {
      // The layer goes on the newest material, which is the entity's own unless it has none.
      if (entity_material != 0)
        AddMaterialLayer2(number_pools.material_number, TextureID(first), type.anim_blend);
    } else {
      SetEntityMaterial(entity, MaterialID(first));
    }
  }
  effect.entity = entity;
  effect.active = 1;
  List<MaterialEffect>& effects = object_entities.MaterialEffects;
  // Kinds not matched above are still appended, with only the material, kind, type and entity
  // filled.
  effects.Append() = effect;
}

}  // namespace

ShapeMade CreateShapeMesh(int64_t n, const std::string& mesh, bool full_planes) {
  const std::string shape = Field(mesh, 2);
  bool sized = true;
  // These helpers read a field and clear sized when the value is not above 0. The shape is still
  // created with that value, and the result reports it.
  auto size = [&sized, &mesh](int64_t field) {
    const float value = FloatField(mesh, field);
    sized = sized && value > 0.0f;
    return value;
  };
  auto count = [&sized, &mesh](int64_t field) {
    const int64_t value = IntegerField(mesh, field);
    sized = sized && value > 0;
    return value;
  };
  if (shape == "plane") {
    const float w = static_cast<float>(count(3)), d = static_cast<float>(count(4));
    CreatePlane(n, w, d, 1, 1, 1.0f, 1.0f);
  } else if (shape == "plane_full" && full_planes) {
    const float w = static_cast<float>(count(3)), d = static_cast<float>(count(4));
    const int64_t across = count(5), along = count(6);
    CreatePlane(n, w, d, across, along, static_cast<float>(IntegerField(mesh, 7)),
                static_cast<float>(IntegerField(mesh, 8)));
  } else if (shape == "cylinder") {
    const float radius = size(3), height = size(4);
    CreateCylinder2(n, radius, height, count(5), IntegerField(mesh, 6), 0);
  } else if (shape == "cube") {
    CreateCube(n, size(3));
  } else if (shape == "sphere") {
    const float radius = size(3);
    const int64_t rings = count(4);
    CreateSphere2(n, radius, rings, count(5));
  } else {
    return ShapeMade::kUnknownShape;
  }
  // Example: "create,cube,0" creates a cube of size 0 and returns kWithoutSize, and BuildMesh
  // replaces it with the error cube under the same number.
  return sized ? ShapeMade::kMade : ShapeMade::kWithoutSize;
}

void MakeErrorMaterial(int64_t material) {
  int64_t texture = FetchTexture(object_type_index.error_texture, 0);
  CreateMaterial(material, TextureID(texture));
}

void ApplyObjectTypeColours(int64_t material, const ObjectType& type) {
  auto colour = [](const std::array<int64_t, 3>& c, int64_t alpha = 0) {
    return PackColour(c[0], c[1], c[2], alpha);
  };
  SetMaterialColor(material, 2, colour(type.mat_ambient));
  SetMaterialColor(material, 1, colour(type.mat_specular));
  MaterialShininess(material, type.mat_shininess);
  SetMaterialColor(material, 3, colour(type.mat_emissive));
  // The diffuse alpha is packed only when it differs from 255, and is rounded to a whole number.
  if (type.mat_diffuse_alpha != 255.0f)
    SetMaterialColor(material, 0, colour(type.mat_diffuse, RoundHalfEven(type.mat_diffuse_alpha)));
  else
    SetMaterialColor(material, 0, colour(type.mat_diffuse));
  // Alpha modes 3, 1 and 2 select blending modes 3, 1 and 4; any other alpha mode leaves the
  // blending as the material was made.
  if (type.alpha_mode == 3)
    MaterialBlendingMode(material, 3);
  else if (type.alpha_mode == 1)
    MaterialBlendingMode(material, 1);
  else if (type.alpha_mode == 2)
    MaterialBlendingMode(material, 4);
  if (type.mat_culling != -1) MaterialCullingMode(material, type.mat_culling);
  if (type.mat_depth != -1) SetMaterialAttribute(material, 6, type.mat_depth);
}

int64_t CreateObjectEntity(const std::string& type_name, int64_t entity, int8_t force_new) {
  ObjectEntitiesState& s = object_entities;
  const ObjectType& type = object_types.ObjectTypes.Read(type_name);
  ++s.objects_created;

  int64_t n = 0;
  const int64_t* prototype = s.PrototypeEntities.Find(type_name);
  // A prototype is copied only when it still exists as an entity and force_new is 0. Either way,
  // an entity of -1 asks for a fresh entity number.
  if (prototype && IsEntity(*prototype) && force_new == 0) {
    n = entity == -1 ? TakeEntityNumber() : entity;
    CopyEntity(*prototype, n);
    // The copy path sets last_entity_material from the stored prototype material, leaves
    // last_object_material as it was, and adds no material effects.
    s.last_entity_material = s.PrototypeMaterials.Read(type_name);
  } else {
    int64_t mesh = BuildMesh(type_name, type.mesh);
    if (engine_config.build_mesh_tangents == 1) BuildMeshTangents(mesh);
    if (engine_config.build_mesh_shadow_volume > 0 && type.cast_shadow == 1)
      BuildMeshShadowVolume(mesh);
    int64_t material = BuildMaterial(type);
    n = entity == -1 ? TakeEntityNumber() : entity;
    CreateEntity3(n, MeshID(mesh), material != 0 ? MaterialID(material) : 0, 0.0f, 0.0f, 0.0f,
                  PickMaskBit(type.pick_mask));
    s.last_object_material = number_pools.material_number;
    s.last_entity_material = material;
    s.PrototypeMaterials.FindOrAdd(type_name) = material;
    if (type.sfx != "none") AddMaterialEffect(type.sfx, type_name, type, n, material);
    if (type.sfx2 != "none") AddMaterialEffect(type.sfx2, type_name, type, n, material);
  }

  HideEntity(n, type.hide);
  // Whatever entity was made becomes the type's prototype, so later copies copy the newest one.
  s.PrototypeEntities.FindOrAdd(type_name) = n;
  EntityRenderMode(n, type.cast_shadow != 0 ? 4 : 8);
  // Every entity of a type with phys_receive_impulse 1 is listed, copies included.
  if (type.phys_receive_impulse == 1) AddImpulseReceiver(type_name, n);
  return n;
}

void AddImpulseReceiver(const std::string& type_name, int64_t entity) {
  object_entities.ImpulseReceivers.Append() = {type_name, entity};
}

void ForgetGoneImpulseReceivers() {
  List<ImpulseReceiver>& all = object_entities.ImpulseReceivers;
  // Entries whose entity no longer exists are deleted during the walk with DeleteCurrent.
  for (all.Reset(); const ImpulseReceiver* r = all.Next();)
    if (!IsEntity(r->entity)) all.DeleteCurrent();
}

void ClearObjectEntities() {
  ObjectEntitiesState& s = object_entities;
  // Both prototype maps are cleared together, so the next creation of a type builds its mesh and
  // material afresh.
  s.PrototypeEntities.Clear();
  s.PrototypeMaterials.Clear();
  s.MaterialEffects.Clear();
  s.ImpulseReceivers.Clear();
  s.objects_created = 0;
}

void PreloadObjectTypes(const std::string& value) {
  const int64_t count = CountFields(value, ",");
  for (int64_t i = 1; i <= count; ++i) {
    const std::string type = Field(value, i);
    if (type.empty()) continue;
    // Each listed type is created once, moved out to -10000 on every axis and hidden, so it serves
    // as the prototype that later creations copy. Empty fields are skipped: "a,,b" preloads a and
    // b.
    const int64_t e = CreateObjectEntity(type, -1, 0);
    MoveEntity(e, -10000.0f, -10000.0f, -10000.0f);
    HideEntity(e, 1);
  }
}
