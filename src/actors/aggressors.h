// The aggressors the HUD marks: every turret and actor whose target is the hero, entered again
// every 37th frame and forgotten show_aggress_obj_time_del frames after they were last entered.
#pragma once

void UpdateAggressors();
// The teardown's part: the next scene's turrets and actors may take the names of this one's, and
// would be marked as aggressors they are not.
void ClearAggressors();
