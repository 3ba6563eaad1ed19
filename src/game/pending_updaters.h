// The frame's steps and per-frame updaters whose subsystems have not landed yet. Each one keeps its
// name and its place in the frame; a subsystem that lands declares its steps in its own header,
// defines them, and removes them here and from pending_updaters.cpp.
#pragma once

// --- active objects and ambience (world/) ---
void UpdateCameraClip();
void UpdateParticleEffects();
void UpdateFogGroups();
void UpdateWaterPlanes();
void UpdateMovingObjects();
void UpdateActiveObjectTriggers();
void UpdateSoundSources();
void UpdateMaterialEffects();
void UpdateFlickerLights();
void UpdateTempLights();
void UpdatePhysicsObjectEffects();
void UpdateBillboardGroups();
void UpdateParticleSources();
void UpdateEffectAreas();
void UpdateEnvironment();

// --- actors and combat (actors/) ---
void UpdateActors();
void UpdateCollisions();
void UpdatePendingHits();
void UpdateAggressors();
void UpdateTownNpcs();

// --- player control: mouse look, battle camera, hero control per scene type ---
void UpdateMouseLook();
void UpdateBattleLook();
void UpdateBattleCamera();
void UpdateRaceControl();
void UpdateDungeonControl();
void UpdateTownControl();

// --- object activation and the hero's actions ---
void UpdateObjectActivation();
void UpdateHeroActions();  // lamp, fire, throw and grenades
void UpdateQuickSlots();
