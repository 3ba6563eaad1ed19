// The aggressors the HUD marks: every turret and actor whose target is the hero, entered again
// every 37th frame and forgotten show_aggress_obj_time_del frames after they were last entered.
#pragma once

void UpdateAggressors();
