/*
 * Checks the path buffer's getters: points stored target first are read first step first, an index
 * outside the count or a buffer without a path reads -1, and each coordinate comes back as its low
 * sixteen bits, signed.
 */
#include "battle/NewFindPath/path_buffer.h"

#include "path_search_test.h"

using PathBufferReading = PathSearchTest;

TEST_F(PathBufferReading, CountsAndReadsFromTheStartEnd) {
  // Stored target first, as the search leaves it.
  PathBuffer walk{{{3, 0}, {2, 0}, {1, 0}}};
  EXPECT_EQ(GetPathPointCount(walk, "CheckPathToCell"), 3);
  EXPECT_EQ(GetPathPointCount(walk, "FindTempPath"), 3);  // the caller name changes nothing
  EXPECT_EQ(WalkText(walk), "1,0 2,0 3,0");
  for (int64_t i : {-1, 3, 100}) {
    EXPECT_EQ(GetPathPointX(walk, i), -1) << i;
    EXPECT_EQ(GetPathPointY(walk, i), -1) << i;
  }
}

TEST_F(PathBufferReading, NoPathReadsMinusOne) {
  PathBuffer none;
  EXPECT_EQ(GetPathPointCount(none, "CalcPathToCell"), -1);
  EXPECT_EQ(GetPathPointX(none, 0), -1);
  EXPECT_EQ(GetPathPointY(none, 0), -1);
}

TEST_F(PathBufferReading, GettersGiveTheLowSixteenBitsSigned) {
  PathBuffer walk{{{70000, -70000}, {40000, 32767}}};
  // Index 0 is the last stored point; 40000 exceeds 32767, so it reads 40000 - 65536 = -25536.
  EXPECT_EQ(GetPathPointX(walk, 0), 40000 - 65536);
  EXPECT_EQ(GetPathPointY(walk, 0), 32767);
  EXPECT_EQ(GetPathPointX(walk, 1), 70000 - 65536);
  EXPECT_EQ(GetPathPointY(walk, 1), -70000 + 65536);
}
