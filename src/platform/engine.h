// The 3D engine: entities, meshes, materials, textures, lights, cameras, nodes, billboards,
// particles and effects addressed by numbers the caller picks (each kind its own number space),
// the physics world with its collision report, and ray casts and picks.
//
// Creating under a number in use frees the old object first; a call on a number that holds
// nothing does nothing and returns 0. Positions are world units, angles degrees (a positive yaw
// turns −z toward −x), colours r + g·256 + b·65536 (+ a·16777216).
#pragma once

#include <cstdint>
#include <string>

// --- start, resources, scripts, rendering, status ---
int engine_start(int64_t flags, int64_t interface_version);  // 1 ok
void engine_release();
void EngineAntialiasing(int64_t mode);
int Add3DArchive(const std::string& path, int64_t kind);  // kind 0 folder, 1 zip; 0 = refused
void Parse3DScripts();
int64_t RenderWorld();                // steps the physics by 1/60 s; returns the render rate
int64_t RenderWorld2(float step_ms);  // steps the physics by step_ms milliseconds when ≥ 1
// One of the engine's figures, chosen by a kStatus code; any other code gives 0.
float Engine3DStatus(int64_t code);
inline constexpr int64_t kStatusMaxFps = 1;      // the highest frame rate
inline constexpr int64_t kStatusAverageFps = 3;  // the average frame rate
inline constexpr int64_t kStatusBatches = 5;     // batches drawn by the last render
inline constexpr int64_t kStatusTriangles = 6;   // triangles drawn by the last render
// The screen size camera picks work in; the screen family sets it when the screen opens.
void engine_set_screen_size(int width, int height);

// --- entities ---
void CreateEntity(int64_t e, int64_t mesh, int64_t material);
void CreateEntity2(int64_t e, int64_t mesh, int64_t material, float x, float y, float z,
                   int64_t pick_mask = 0);
void CreateEntity3(int64_t e, int64_t mesh, int64_t material, float x, float y, float z,
                   int64_t pick_mask);
void CopyEntity(int64_t src, int64_t dst);
int IsEntity(int64_t e);
void FreeEntity(int64_t e);
int64_t EntityID(int64_t e);
void HideEntity(int64_t e, int64_t hide);
void EntityRenderMode(int64_t e, int64_t mode);  // 4 casts shadows, 8 casts none
void SetEntityMaterial(int64_t e, int64_t material);
void FetchEntityMaterial(int64_t e, int64_t m);

// Transform modes, the last argument of the Move, Rotate and Scale calls (billboard groups and
// particle emitters take every position as a world one).
// World position; a rotation or a scale is set outright, in the parent's frame.
inline constexpr int64_t kSpaceWorld = 0;
// Added to the current value. MoveLight2 puts the light at this offset from what it hangs on,
// and EntityX2/Y2/Z2 read the position in the parent's space under any mode but kSpaceWorld.
inline constexpr int64_t kSpaceOffset = 1;
inline constexpr int64_t kSpaceParent = 3;       // position in the parent's space
inline constexpr int64_t kSpaceLightOffset = 8;  // MoveLight2 only: as kSpaceOffset
void MoveEntity(int64_t e, float dx, float dy, float dz);
void MoveEntity2(int64_t e, float x, float y, float z, int64_t mode);
// Moves the entity's moving body the way a walker moves: it stops at the static bodies in its
// way and slides along them. kSpaceOffset: (x, y, z) is a move from where it is, and the body
// keeps its speed; kSpaceWorld: a world position to make for, and the body stops there. Without
// a moving body of its own (or hung on a parent) it is MoveEntity2.
void SlideEntity(int64_t e, float x, float y, float z, int64_t mode);
// Moves the entity's moving body the way a walker walks: it steps up a kerb or a stair (a quarter
// of its height), walks up and down ramps it can stand on, keeps to the ground going down, and
// slides along walls and steeper faces. kSpaceOffset: (x, y, z) is a move from where it is, y
// above 0 a rise (a jump) and below 0 a sink; kSpaceWorld: a point to walk to, at the ground's
// height whatever y says, and the body stops there. Without a moving body it is MoveEntity2.
void WalkEntity(int64_t e, float x, float y, float z, int64_t mode);
// What the entity's walking body stands on: the entity of the body under its feet, -1 while it is
// in the air, before its first walk, or when it has no walking body.
int64_t EntityGround(int64_t e);
void RotateEntity(int64_t e, float pitch, float yaw, float roll);
void RotateEntity2(int64_t e, float pitch, float yaw, float roll, int64_t mode);
void ScaleEntity(int64_t e, float sx, float sy, float sz);
void ScaleEntity2(int64_t e, float sx, float sy, float sz, int64_t mode = kSpaceWorld);
void EntityLookAt(int64_t e, float x, float y, float z);

float EntityX(int64_t e);
float EntityY(int64_t e);
float EntityZ(int64_t e);
float EntityX2(int64_t e, int64_t mode);
float EntityY2(int64_t e, int64_t mode);
float EntityZ2(int64_t e, int64_t mode);
float EntityPitch(int64_t e);
float EntityYaw(int64_t e);
float EntityRoll(int64_t e);
// Local mesh bounds, not scaled, turned or moved; another selector gives 0.
float EntityBoundingBox(int64_t e, int64_t selector);
inline constexpr int64_t kBoxMinX = 0x81;
inline constexpr int64_t kBoxMaxX = 0x82;
inline constexpr int64_t kBoxMinY = 0x84;
inline constexpr int64_t kBoxMaxY = 0x88;
inline constexpr int64_t kBoxMinZ = 0x90;
inline constexpr int64_t kBoxMaxZ = 0xA0;
// The same by axis, x, y, z.
inline constexpr int64_t kBoxMin[3] = {kBoxMinX, kBoxMinY, kBoxMinZ};
inline constexpr int64_t kBoxMax[3] = {kBoxMaxX, kBoxMaxY, kBoxMaxZ};
// The box around those bounds scaled, turned and moved as the entity stands in the world (what its
// box-shaped body takes up); selector as EntityBoundingBox. 0 when the entity does not exist.
float EntityWorldBoundingBox(int64_t e, int64_t selector);
// An entity's attribute by its kAttribute code; another code reads 0 and sets nothing.
float GetEntityAttribute(int64_t e, int64_t code);
void SetEntityAttribute(int64_t e, int64_t code, float value);
inline constexpr int64_t kAttributeSetBodySpeed = 10;  // set only: the body's speed, same heading
inline constexpr int64_t kAttributeBodySpeed = 11;     // the body's linear speed
inline constexpr int64_t kAttributeScaleX = 22;        // the entity's scale along x
inline constexpr int64_t kAttributeScaleY = 23;
inline constexpr int64_t kAttributeScaleZ = 24;

void AttachEntityObject2(int64_t parent, const std::string& bone, int64_t handle);
// Takes the object off the entity or the node numbered parent it hangs on (a battle part leaves
// its node); it keeps its world transform.
void DetachEntityObject(int64_t parent, int64_t handle);

void StartEntityAnimation2(int64_t e, const std::string& name, int64_t flags);
int EntityAnimationStatus(int64_t e, const std::string& name);  // 0 none, 1 playing, 2 stopped

// --- meshes ---
int LoadMesh(int64_t n, const std::string& file);
void CopyMesh(int64_t src, int64_t n);
int64_t CreateCube(int64_t n, float size);
int64_t CreatePlane(int64_t n, float width, float length, int64_t tiles_x, int64_t tiles_z,
                    float repeat_x, float repeat_z);
int64_t CreateCylinder(int64_t n, float radius, float height);
int64_t CreateCylinder2(int64_t n, float radius, float height, int64_t segments_round,
                        int64_t segments_high, int64_t flags);
int64_t CreateSphere2(int64_t n, float radius, int64_t segments_round, int64_t segments_high);
void CreateMesh3(int64_t n, int64_t vertex_format, int64_t uv_sets);
void UpdateMesh(int64_t n, int64_t flags);
void MeshVertex(float x, float y, float z);
void MeshNormal(float nx, float ny, float nz);
void MeshTexCoord(float u, float v);
void MeshFace(int64_t a, int64_t b, int64_t c);
void FinishMesh(int64_t flags);
void SetMeshMaterial(int64_t n, int64_t material);
void BuildMeshTangents(int64_t n);
void BuildMeshShadowVolume(int64_t n);
int64_t MeshID(int64_t n);
int IsMesh(int64_t n);
void FreeMesh(int64_t n);

// --- materials ---
void CreateMaterial(int64_t m, int64_t texture);
void CopyMaterial(int64_t src, int64_t dst);
int64_t GetScriptMaterial(int64_t m, const std::string& script_name);
int64_t MaterialID(int64_t m);
void SetMaterialColor(int64_t m, int64_t component, int64_t colour);
void MaterialShininess(int64_t m, float shininess);
void MaterialBlendingMode(int64_t m, int64_t mode);
void MaterialCullingMode(int64_t m, int64_t mode);
void SetMaterialAttribute(int64_t m, int64_t attribute, int64_t value);
void DisableMaterialLighting(int64_t m, int64_t unlit);
void ScaleMaterial(int64_t m, float u, float v);
void AddMaterialLayer2(int64_t m, int64_t texture, int64_t blend);
void AddMaterialLayer3(int64_t m, int64_t texture, int64_t blend, int64_t option);
void RemoveMaterialLayer(int64_t m);
void MaterialFilteringMode(int64_t m, int64_t mode);
void MaterialFilteringMode2(int64_t m, int64_t mode, int64_t anisotropy);
void MaterialShadingMode(int64_t m, int64_t mode);
void ScrollMaterial(int64_t m, float u, float v, int64_t mode);
void ScrollMaterial2(int64_t m, float u, float v, int64_t mode, int64_t layer);
void RotateMaterial(int64_t m, float angle, int64_t layer);
int IsMaterial(int64_t m);
void FreeMaterial(int64_t m);

// --- textures ---
int LoadTexture(int64_t t, const std::string& file);
void CopyTexture(int64_t src, int64_t t);
void CreateTexture(int64_t t, int64_t width, int64_t height);
void CreateRenderTexture3(int64_t t, int64_t camera, int64_t width, int64_t height, int64_t flags);
int64_t TextureID(int64_t t);
void LockTexture(int64_t t);
int IsTexture(int64_t t);
void FreeTexture(int64_t t);

// --- lights ---
void CreateLight3(int64_t n, int64_t colour, float x, float y, float z, int64_t kind);
void SetLightColor(int64_t n, int64_t component, int64_t colour);
void LightAttenuation(int64_t n, float range, float strength);
void DisableLightShadows(int64_t n, int64_t off);
void LightLookAt(int64_t n, float x, float y, float z);
void LightDirection(int64_t n, float dx, float dy, float dz);
void SpotLightRange(int64_t n, float inner, float outer);
void SpotLightRange2(int64_t n, float inner, float outer, float falloff);
void MoveLight2(int64_t n, float x, float y, float z, int64_t mode);
void HideLight(int64_t n, int64_t hide);
int IsLight(int64_t n);
void FreeLight(int64_t n);
int64_t LightID(int64_t n);

// --- cameras ---
void CreateCamera(int64_t n, float x, float y, float width, float height);  // screen percent
void FreeCamera(int64_t n);
int IsCamera(int64_t n);
int64_t CameraID(int64_t n);
void MoveCamera(int64_t n, float dx, float dy, float dz);
void MoveCamera2(int64_t n, float x, float y, float z, int64_t mode);
void RotateCamera(int64_t n, float pitch, float yaw, float roll);
void RotateCamera2(int64_t n, float pitch, float yaw, float roll, int64_t mode);
void CameraLookAt(int64_t n, float x, float y, float z);
void CameraFOV(int64_t n, float degrees);
void CameraRange(int64_t n, float near_clip, float far_clip);
void CameraBackColor(int64_t n, int64_t colour);
float CameraX(int64_t n);
float CameraY(int64_t n);
float CameraZ(int64_t n);
float CameraYaw(int64_t n);

// --- nodes ---
void CreateNode(int64_t n);
int64_t CreateNode2(int64_t n, float x, float y, float z);
int64_t NodeID(int64_t n);
void AttachNodeObject(int64_t n, int64_t handle);
void MoveNode(int64_t n, float dx, float dy, float dz);
void MoveNode2(int64_t n, float x, float y, float z, int64_t mode);
void RotateNode(int64_t n, float pitch, float yaw, float roll);
void ScaleNode(int64_t n, float sx, float sy, float sz);
float NodeX(int64_t n);
float NodeY(int64_t n);
float NodeZ(int64_t n);
int IsNode(int64_t n);
void FreeNode(int64_t n);

// --- billboards ---
void CreateBillboardGroup(int64_t g, int64_t material, float width, float height);
void CreateBillboardGroup2(int64_t g, int64_t material, float width, float height, float x, float y,
                           float z);
int64_t AddBillboard(int64_t g, float x, float y, float z);  // index 0, 1, ... in the group
void ResizeBillboard(int64_t index, int64_t g, float width, float height);
void BillboardLocate(int64_t index, int64_t g, float x, float y);
void MoveBillboardGroup(int64_t g, float x, float y, float z);
void MoveBillboardGroup2(int64_t g, float x, float y, float z, int64_t mode);
void BillboardGroupMaterial(int64_t g, int64_t material);
void HideBillboardGroup(int64_t g, int64_t hide);
int IsBillboardGroup(int64_t g);
void FreeBillboardGroup(int64_t g);
int64_t BillboardGroupID(int64_t g);

// --- particle emitters ---
void GetScriptParticleEmitter(int64_t n, const std::string& script);
void MoveParticleEmitter(int64_t n, float x, float y, float z);
void MoveParticleEmitter2(int64_t n, float x, float y, float z, int64_t mode = kSpaceWorld);
void HideParticleEmitter(int64_t n, int64_t hide);
void DisableParticleEmitter(int64_t n, int64_t stop);
void ParticleEmitterDirection(int64_t n, float dx, float dy, float dz);
void ParticleVelocity(int64_t n, float v1, float v2);
int64_t ParticleEmitterID(int64_t n);
int IsParticleEmitter(int64_t n);
void FreeParticleEmitter(int64_t n);

// --- ribbon trails, lens flares, compositors ---
int64_t CreateRibbonEffect(int64_t eff, int64_t material, int64_t chains, int64_t elements,
                           float length);
void RibbonEffectColor(int64_t eff, int64_t chain, int64_t colour, int64_t fade_colour);
void RibbonEffectWidth(int64_t eff, int64_t chain, float width, float fade_width);
void AttachRibbonEffect(int64_t eff, int64_t node);
void CreateLensFlareEffect(int64_t eff, int64_t camera, int64_t node, float burst_size,
                           float halo_size, int64_t halo_material, int64_t circle_material,
                           int64_t burst_material);
int IsEffect(int64_t eff);
void FreeEffect(int64_t eff);
void CreateCompositorEffect(int64_t eff, int64_t camera, const std::string& compositor);
void CompositorEffectParameter(int64_t eff, int64_t technique, int64_t pass,
                               const std::string& name, int64_t type, float a, float b, float c,
                               float d);

// --- fog, ambient, shadows ---
void AmbientColor(int64_t colour);
void Fog(int64_t colour, float density, float start, float end);
void WorldShadows(int64_t mode);
void WorldShadows4(int64_t mode, float far_distance, int64_t colour, int64_t texture_size);

// --- static geometry ---
int CreateStaticGeometry(int64_t n, float region_x, float region_y, float region_z,
                         int64_t cast_shadows);
void AddStaticGeometryEntity3(int64_t n, int64_t entity, float x, float y, float z, float sx,
                              float sy, float sz, float rx, float ry, float rz);
void BuildStaticGeometry(int64_t n);
void FreeStaticGeometry(int64_t n);

// --- physics ---
void EnableWorldPhysics(int64_t on);
void EnableWorldCollisions(int64_t on);
// While on, static bodies made wait outside the world; every search of the world, and turning it
// off, puts them in at once: a scene's thousands of walls build the broadphase once.
void HoldStaticBodies(int64_t on);
void WorldDebug(int64_t mode);
// Body types. Shapes take the entity's bounds and scale when the body is made; every type above
// kBodyStatic moves.
inline constexpr int64_t kBodyNone = 0;
// The mesh's triangles (its box without them); a static mesh of closed convex pieces is those
// pieces as solids.
inline constexpr int64_t kBodyStatic = 1;
inline constexpr int64_t kBodyBox = 2;
inline constexpr int64_t kBodySphere = 3;
// An actor's upright body: a sphere for a sphere mesh, else a cylinder; it never tips over.
inline constexpr int64_t kBodyActor = 4;
inline constexpr int64_t kBodyPartBox = 5;  // a box as kBodyBox (the type falling parts take)
inline constexpr int64_t kBodyCylinder = 6;
inline constexpr int64_t kBodyHull = 7;  // the convex hull of the mesh
void CreateEntityBody2(int64_t e, int64_t type, float mass);
void CreateEntityBody3(int64_t e, int64_t type, float mass, float elasticity, float friction);
void FreeEntityBody(int64_t e);
void DisableEntityBody(int64_t e, int64_t off);
void ApplyEntityImpulse(int64_t e, float ix, float iy, float iz);
void ApplyEntityImpulse2(int64_t e, float ix, float iy, float iz, float px, float py, float pz);
void EntityLinearFactor(int64_t e, float fx, float fy, float fz);
// Bodies of one group above 0 pass through one another and through walkers (actors' upright
// bodies) and meet every other body; 0, the start, meets all. It holds for the entity's body and
// for any body made for it later: given before the body is made, it costs nothing.
void EntityBodyGroup(int64_t e, int64_t group);

// The collision report of the last physics step.
void ExamineWorldCollisions(int64_t mode);
int NextWorldCollision();
int64_t FirstWorldCollisionEntity();
int64_t SecondWorldCollisionEntity();
void WorldCollisionContact();
void WorldCollisionAppliedImpulse();
float GetX();
float GetY();
float GetZ();
// The box around every static body in the world (selector as EntityBoundingBox); 0 without any.
float StaticWorldBoundingBox(int64_t selector);

// --- ray casts and picking ---
int64_t RayCollide(float x1, float y1, float z1, float x2, float y2, float z2);  // −1 = miss
// RayCollide passing through the bodies of the entities skip1 and skip2 (the caster's own; −1
// for none).
int64_t RayCollideExcept(float x1, float y1, float z1, float x2, float y2, float z2, int64_t skip1,
                         int64_t skip2);
float PickX();
float PickY();
float PickZ();
int64_t CameraPick(int64_t camera, float screen_x, float screen_y, int64_t pick_mask);
