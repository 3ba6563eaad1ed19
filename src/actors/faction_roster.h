// The actors grouped by faction in map order, taken once for a frame of the actors' step: a sight
// scan then visits only the actors of the other factions instead of every actor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/actors.h"

// One actor of a faction: its record, its key in Actors and its place in map order.
struct RosterActor {
  const Actor* actor;
  const std::string* name;
  int64_t order;
};

struct FactionGroup {
  std::string faction;
  std::vector<RosterActor> members;  // in map order
};

// Takes the roster from Actors; it holds until DropFactionRoster, and Actors must keep its
// elements meanwhile (life and position are read from the records as they are then).
void TakeFactionRoster();
void DropFactionRoster();
// The groups taken, or nullptr while no roster is taken.
const std::vector<FactionGroup>* FactionRoster();
