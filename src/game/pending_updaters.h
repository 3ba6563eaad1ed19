// The frame's steps and per-frame updaters whose subsystems have not landed yet. Each one keeps its
// name and its place in the frame; a subsystem that lands declares its steps in its own header,
// defines them, and removes them here and from pending_updaters.cpp.
#pragma once

// --- active objects and ambience (world/) ---
void UpdateCameraClip();
void UpdateParticleEffects();
void UpdateFogGroups();
void UpdateWaterPlanes();
void UpdateMaterialEffects();
void UpdateFlickerLights();
void UpdateTempLights();
void UpdatePhysicsObjectEffects();
void UpdateBillboardGroups();
void UpdateParticleSources();
void UpdateEffectAreas();
void UpdateEnvironment();

// --- object activation ---
void UpdateObjectActivation();

// --- battle command panel ---
void UpdateBattleCommandPanel();
