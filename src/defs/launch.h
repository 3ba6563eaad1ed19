// The launch parameters a starting program hands this location (";"-separated: location, battle
// ground, both teams' droid counts and commander skills, scene, score factor; or the jeep-arrival
// form "jptrvl;location;scene;condition;battery;capacity;credits"), and the result line the
// location answers with at its normal end: location;battle ground;outcome;lives;score.
#pragma once

#include <cstdint>
#include <string>

#include "model/launch.h"

// The string the program uses when no starter hands one over.
std::string BuiltInLaunchParameters();

// Fills the launch data from the string, starting from empty rosters and skills. The scene it
// names is replaced by the start-up right after; the lasting effects are the location, battle
// ground, rosters, skills and score factor.
void SplitLaunchParameters(const std::string& parameters);

// Once the commander skills are read: each skill code of the launch string that names no skill is
// logged and left out of its side's codes, which would show a button that does nothing.
void CheckLaunchSkillCodes();

// Computes result_outcome and result_score from the battle units.
void ComputeResult();
// A unit's life as the result counts it: whole, rounded, 0 below 1.
int64_t ResultLife(float life);
// The whole result line, without a line end.
std::string ResultLine();
// Computes the result and writes its line to standard output (a console is made when there is
// none).
void WriteResultLine();
