/*
 * Groups the actors by faction in one pass over Actors, keeping each actor's record, key and
 * map-order index. FactionRoster hands the groups out only between TakeFactionRoster and
 * DropFactionRoster.
 */
#include "actors/faction_roster.h"

namespace {

bool g_taken = false;
std::vector<FactionGroup> g_groups;

}  // namespace

void TakeFactionRoster() {
  // The groups keep their vectors from frame to frame; only their members are taken again.
  for (FactionGroup& group : g_groups) group.members.clear();
  Map<Actor>& all = actors.Actors;
  int64_t order = 0;
  for (all.Reset(); const Actor* actor = all.Next(); ++order) {
    FactionGroup* group = nullptr;
    for (FactionGroup& g : g_groups)
      if (g.faction == actor->faction) group = &g;
    if (!group) group = &g_groups.emplace_back(FactionGroup{actor->faction, {}});
    group->members.push_back({actor, &all.CurrentKey(), order});
  }
  // Factions with no actor this frame are dropped, so each group returned has at least one member.
  std::erase_if(g_groups, [](const FactionGroup& g) { return g.members.empty(); });
  g_taken = true;
}

void DropFactionRoster() { g_taken = false; }

const std::vector<FactionGroup>* FactionRoster() { return g_taken ? &g_groups : nullptr; }
