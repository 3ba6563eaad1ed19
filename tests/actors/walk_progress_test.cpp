// Walkers that make no way: a patrol point is given up after a second without way toward it, a
// chase after a second more of trying aside; the log says each once in an actor's life, whichever
// came first.
#include "actors/walk_progress.h"

#include <string>

#include "model/actors.h"
#include "support/game_test.h"

namespace {

class WalkProgressTest : public GameTest {
 protected:
  // Stands still, a second at a time, until the patrol point counts as given up.
  static void CutTheRound(Actor& pacer) {
    for (int frame = 0; frame < 60; ++frame)
      if (PatrolPointGivenUp("pacer", pacer, 1, 0, 0, 50)) return;
    ADD_FAILURE() << "the point was not given up";
  }
  // Stands still until the chase is given up.
  static void GiveUpTheChase(Actor& pacer) {
    for (int frame = 0; frame < 300; ++frame) {
      float x = 0, z = 50;
      if (!HuntWay("pacer", pacer, x, z)) return;
    }
    ADD_FAILURE() << "the chase went on";
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(WalkProgressTest, ARoundCutShortAndAChaseGivenUpAreEachLoggedOnce) {
  struct Case {
    const char* what;
    bool chase_first;
  } cases[] = {{"the round first", false}, {"the chase first", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Actor pacer{};
    pacer.patrol_points.Append() = {0, 0, 50};
    pacer.patrol_points.Append() = {0, 0, -50};
    for (int time = 0; time < 2; ++time) {
      if (c.chase_first) GiveUpTheChase(pacer);
      CutTheRound(pacer);
      if (!c.chase_first) GiveUpTheChase(pacer);
    }
    EXPECT_EQ(Count("! pacer can't reach its patrol point 2 at "), 1);
    EXPECT_EQ(Count("! pacer can't reach its hunt point at "), 1);
  }
}

}  // namespace
