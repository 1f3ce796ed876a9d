// The arithmetic of the view tools, kept apart from the widgets so it can be tested alone:
// the auto-scroll clock set by the speed bar, the hand tool's drag, and the status bar layout.
#pragma once

#include <algorithm>

namespace reader {

// Speed bar (TrackBar1): positions 0 to 99, 50 at first.
inline constexpr int kTrackBarMin = 0;
inline constexpr int kTrackBarMax = 99;
inline constexpr int kTrackBarDefault = 50;
// Scroll steps of the view: one pixel per tick while auto scroll runs, ten otherwise.
inline constexpr int kAutoScrollStep = 1;
inline constexpr int kNormalStep = 10;

// Timer1's interval for a speed bar position: 200 ms at 0, 100 ms at 50, 2 ms at 99. Positions
// read from a settings file are clamped into the bar's range first.
inline int AutoScrollInterval(int position) {
  return 200 - 2 * std::clamp(position, kTrackBarMin, kTrackBarMax);
}

// The hand tool: remembers where the left button went down and where the view was scrolled;
// each mouse move gives the scroll position that drags the document along with the mouse.
class HandDrag {
 public:
  void start(int mouseX, int mouseY, int hPos, int vPos) { x_ = mouseX, y_ = mouseY, h_ = hPos, v_ = vPos; }
  // Horizontal scroll position, in pixels.
  int hPos(int mouseX) const { return h_ + (x_ - mouseX); }
  // Vertical scroll position, in steps of `vSmallStep` pixels: the vertical travel divided by
  // the step, truncated toward zero (so a drag shorter than a step does not move the view).
  int vPos(int mouseY, int vSmallStep) const { return v_ + (y_ - mouseY) / std::max(1, vSmallStep); }

 private:
  int x_ = 0, y_ = 0, h_ = 0, v_ = 0;
};

// StatusBarResize: panel 0 takes what the other panels leave, never less than 120 pixels.
inline int StatusPanel0Width(int statusBarWidth, int otherPanelsWidth) {
  return std::max(120, statusBarWidth - otherPanelsWidth);
}

}  // namespace reader
