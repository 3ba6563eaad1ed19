// The walks the battle asks for: the preview toward the hovered cell, the reachability check and
// the two requests that fill a unit's path, one cell per action point left.
#include "battle/path_requests.h"

#include "battle_fixture.h"
#include "model/path_requests.h"

namespace {

class PathRequestsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    key_ = Spawn(1, "plain", 0, 0);
    MarkOccupiedCells();
  }
  BattleUnit& U() { return Unit(key_); }
  std::string PathText() { return CellsText(U().path); }
  std::string key_;
};

TEST_F(PathRequestsTest, TheUnitsPathHoldsAtMostOneCellPerActionPointLeft) {
  struct Case {
    int64_t points_left;
    int64_t target_x, target_z;
    const char* path;
  } cases[] = {
      {1, 5, 0, "1,0"},
      {4, 2, 0, "1,0 2,0"},
      {4, 6, 0, "1,0 2,0 3,0 4,0"},
      {3, 0, 3, "0,1 0,2 0,3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target_x << "," << c.target_z);
    U().action_points_left = static_cast<int8_t>(c.points_left);
    EXPECT_EQ(CalcPathToCell(key_, c.target_x, c.target_z), 1);
    EXPECT_EQ(PathText(), c.path);
    EXPECT_EQ(path_requests.last_path_count, c.target_x + c.target_z);
  }
}

TEST_F(PathRequestsTest, RequestsStartFromTheUnitsPositionRoundedToACell) {
  U().world_x = 2.6f;
  U().world_z = 0.4f;
  U().action_points_left = 9;
  EXPECT_EQ(CalcPathToCell(key_, 5, 0), 1);
  EXPECT_EQ(PathText(), "4,0 5,0");
  // The preview starts from the unit's cell instead.
  FindTempPath(key_, 2, 0);
  EXPECT_EQ(CellsText(path_requests.TempPath), "1,0 2,0");
}

TEST_F(PathRequestsTest, APreviewShowsTheFirstSixCells) {
  // Row 1 closed up to column 6: the one walk to (7, 2) runs along row 0.
  for (int x = 0; x < 7; ++x) battle_grid.PathGrid(x, 1) = 1;
  FindTempPath(key_, 7, 2);
  EXPECT_EQ(CellsText(path_requests.TempPath), "1,0 2,0 3,0 4,0 5,0 6,0");
  EXPECT_EQ(path_requests.last_path_count, 9);
  FindTempPath(key_, 1, 0);
  EXPECT_EQ(CellsText(path_requests.TempPath), "1,0");
  EXPECT_EQ(path_requests.last_path_count, 1);
  // Toward an occupied cell nothing is found: the preview empties, the count stays.
  battle_grid.PathGrid(3, 3) = 1;
  FindTempPath(key_, 3, 3);
  EXPECT_TRUE(path_requests.TempPath.Empty());
  EXPECT_EQ(path_requests.last_path_count, 1);
}

TEST_F(PathRequestsTest, ACheckAnswersTheStepsOrZero) {
  EXPECT_EQ(CheckPathToCell(0, 0, 0, 0), 0);
  EXPECT_EQ(CheckPathToCell(0, 0, 4, 3), 7);
  EXPECT_EQ(path_requests.last_path_count, 7);
  const std::string other = Spawn(2, "plain", 4, 4);
  MarkOccupiedCells();
  EXPECT_EQ(CheckPathToCell(0, 0, 4, 4), 0);
  EXPECT_EQ(path_requests.last_path_count, 0);
  // Walls around the target leave no walk.
  for (auto [x, z] : {std::pair{5, 0}, {5, 1}, {6, 1}, {7, 1}}) battle_grid.PathGrid(x, z) = 1;
  EXPECT_EQ(CheckPathToCell(0, 0, 7, 0), 0);
  EXPECT_EQ(CheckPathToCell(0, 0, -1, 0), 0);
}

TEST_F(PathRequestsTest, TowardTheDestinationAddsToThePathTowardACellReplacesIt) {
  U().action_points_left = 2;
  U().dest_x = 0;
  U().dest_z = 5;
  EXPECT_EQ(CalcPathToTarget(key_), 1);
  EXPECT_EQ(CalcPathToTarget(key_), 1);
  EXPECT_EQ(PathText(), "0,1 0,2 0,1 0,2");
  EXPECT_EQ(CalcPathToCell(key_, 2, 0), 1);
  EXPECT_EQ(CalcPathToCell(key_, 2, 0), 1);
  EXPECT_EQ(PathText(), "1,0 2,0");
  // No walk: the path is kept.
  EXPECT_EQ(CalcPathToCell(key_, 0, 0), 0);
  U().dest_x = U().dest_z = 0;
  EXPECT_EQ(CalcPathToTarget(key_), 0);
  EXPECT_EQ(PathText(), "1,0 2,0");
  EXPECT_EQ(path_requests.last_path_count, 0);
}

}  // namespace
