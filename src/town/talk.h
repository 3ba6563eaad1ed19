// Talking to a townsperson: the object activation's "start_dialog" command. By the person's role
// it opens the jeep repair or recharge dialogue, the trade window, or a quest giver's dialogue.
#pragma once

#include <cstdint>

// The townsperson is the first type of NpcTypes whose latest entity is the entity. Returns 0,
// having done nothing, when there is none; the caller then does not hold the hero either.
int64_t StartDialog(int64_t entity);
