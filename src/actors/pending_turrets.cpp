#include "actors/pending_turrets.h"

// Until the turrets land the scene's turrets stand still.
void UpdateTurrets() {}
