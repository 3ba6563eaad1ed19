// The battle units once a frame, acting or not: each side's life total for the end of the
// battle, a commander's readiness, EMI stun and shield countdowns, the droids' spot lights by the
// hour, the periodic repair and damage of commander skills, titles, the parts' motions and the
// commanders' hover; then the end of the battle and the shot camera's follow.
#pragma once

void UpdateBattleUnits();
