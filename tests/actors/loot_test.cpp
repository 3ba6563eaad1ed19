#include "actors/loot.h"

#include "platform/system.h"
#include "support/game_test.h"

namespace {

using LootTest = GameTest;

// The roll is RollFloatDecimals(100, 2), kept as the game has it: it reaches past 100, so even
// a chance of 100 fails now and then, while a chance above 100 always drops.
TEST_F(LootTest, LootRollOfAHundredPercentCanFail) {
  rand_seed(7);
  int fails_at_100 = 0;
  int fails_at_101 = 0;
  for (int n = 0; n < 2000; ++n) {
    fails_at_100 += 1 - RollLoot(LootEntry{"kit", 100.0f});
    fails_at_101 += 1 - RollLoot(LootEntry{"kit", 101.0f});
  }
  EXPECT_GT(fails_at_100, 0);
  EXPECT_LT(fails_at_100, 100);
  EXPECT_EQ(fails_at_101, 0);
}

}  // namespace
