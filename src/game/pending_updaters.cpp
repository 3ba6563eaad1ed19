#include "game/pending_updaters.h"

// Filled by their subsystems: until then each does nothing at its place in the frame.

void UpdateCameraClip() {}
void UpdateParticleEffects() {}
void UpdateFogGroups() {}
void UpdateWaterPlanes() {}
void UpdateMovingObjects() {}
void UpdateActiveObjectTriggers() {}
void UpdateSoundSources() {}
void UpdateMaterialEffects() {}
void UpdateFlickerLights() {}
void UpdateTempLights() {}
void UpdatePhysicsObjectEffects() {}
void UpdateBillboardGroups() {}
void UpdateParticleSources() {}
void UpdateEffectAreas() {}
void UpdateEnvironment() {}

void UpdateCollisions() {}
void UpdateShots() {}
void UpdatePendingHits() {}

void UpdateDroidBattle() {}
void UpdateBattleUnits() {}

void UpdateMouseLook() {}
void UpdateBattleLook() {}
void UpdateBattleCamera() {}
void UpdateRaceControl() {}
void UpdateDungeonControl() {}
void UpdateTownControl() {}

void UpdateObjectActivation() {}
void UpdateHeroActions() {}
void UpdateQuickSlots() {}

void UpdateBattleCommandPanel() {}
