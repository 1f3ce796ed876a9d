// The auto-scroll clock, the hand tool's drag and the status bar layout.
#include <gtest/gtest.h>

#include "reader/ui/print/ViewToolMath.h"

namespace reader {
namespace {

TEST(AutoScroll, SpeedBarSetsTheClock) {
  struct Case {
    int position, interval;
  };
  for (const Case c :
       {Case{0, 200}, Case{49, 102}, Case{50, 100}, Case{99, 2}, Case{-5, 200}, Case{400, 2}}) {
    EXPECT_EQ(AutoScrollInterval(c.position), c.interval) << c.position;
  }
}

TEST(HandTool, DragMovesByWholeStepsTowardZero) {
  HandDrag drag;
  drag.start(100, 200, 7, 30);
  // Step 10 (auto scroll off): 40 pixels upward move the view down by 4 steps; 9 pixels by none.
  EXPECT_EQ(drag.vPos(160, kNormalStep), 34);
  EXPECT_EQ(drag.vPos(191, kNormalStep), 30);
  EXPECT_EQ(drag.vPos(209, kNormalStep), 30);  // -9 / 10 truncates to 0, not -1
  EXPECT_EQ(drag.vPos(225, kNormalStep), 28);
  // Step 1 (auto scroll on): every pixel counts.
  EXPECT_EQ(drag.vPos(191, kAutoScrollStep), 39);
  // Horizontal travel is in pixels, opposite to the mouse.
  EXPECT_EQ(drag.hPos(90), 17);
  EXPECT_EQ(drag.hPos(130), -23);
  EXPECT_EQ(drag.vPos(160, 0), 70);  // a step of 0 is treated as 1
}

TEST(StatusBar, Panel0KeepsAtLeast120Pixels) {
  EXPECT_EQ(StatusPanel0Width(800, 200), 600);
  EXPECT_EQ(StatusPanel0Width(320, 200), 120);
  EXPECT_EQ(StatusPanel0Width(300, 200), 120);
}

}  // namespace
}  // namespace reader
