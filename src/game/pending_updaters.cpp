#include "game/pending_updaters.h"

#include "game/frame_loop.h"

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

void UpdateActors() {}
void UpdateCollisions() {}
void UpdateShots() {}
void UpdatePendingHits() {}
void UpdateTimedRemovals() {}
void UpdateAggressors() {}
void UpdateTownNpcs() {}

void UpdateDroidBattle() {}
void UpdateBattleUnits() {}

void UpdateTownWindowKeys() {}
void UpdateMouseLook() {}
void UpdateBattleLook() {}
void UpdateBattleCamera() {}
void UpdateRaceControl() {}
void UpdateDungeonControl() {}
void UpdateTownControl() {}

void UpdateObjectActivation() {}
void UpdateHeroActions() {}
void UpdateQuickSlots() {}

void UpdateEditorKeys() {}
void UpdateDeveloperKeys() {}
void DrawEditorObjectMenu() {}

void UpdateHudKeys() {}
void DrawHud() {}
void UpdateArrival() {}
void UpdateEnhancementScreen() {}
void UpdateDroidInventoryPanel() {}

// Already as the screen effects will keep it: the pause menu's load-game row (exit_flag 3) waits
// for the left button to be let go, then the hero counts as dead.
void UpdateExitReleaseWait() {
  if (frame_loop.exit_flag == 3 && frame_loop.mouse_left_button == 0) frame_loop.exit_flag = 2;
}

void DrawFloatingTextLayer() {}
void UpdateWindowDispatch() {}
void UpdateBattleCommandPanel() {}
void UpdateScreenFades() {}
void UpdateOptionsMenu() {}
void DrawClipLetterbox() {}
void DrawRaceDisplay() {}
void DrawTechnicalOverlay() {}
