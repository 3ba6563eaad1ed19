// The turrets' per-frame step, which the actors' step ends with, until the turrets land: it keeps
// its name and does nothing yet.
#pragma once

void UpdateTurrets();
