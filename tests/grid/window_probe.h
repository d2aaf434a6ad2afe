// Pixel probes of a control's headless picture, in window coordinates (a control's borders lie
// outside its client area).  Saving the picture first paints whatever is pending.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/controls/win_control.h"
#include "platform/ui/scripts/test_driver.h"
#include "platform/user/painting/window_capture.h"
#include "tests/support/os/temp_folder.h"

inline COLORREF ProbeWindow(TTestDriver& Driver, TWinControl* Control, Integer X, Integer Y) {
  TempFolder folder;
  EXPECT_TRUE(Driver.SavePng(Control, folder / "probe.png"));
  return user::WindowPixel(Control->Handle(), X, Y);
}

// How many pixels of the rectangle [Left, Right) x [Top, Bottom) show Color.
inline Integer CountWindowPixels(TTestDriver& Driver, TWinControl* Control, const TRect& R, COLORREF Color) {
  ProbeWindow(Driver, Control, R.Left, R.Top);
  Integer count = 0;
  for (Integer y = R.Top; y < R.Bottom; ++y)
    for (Integer x = R.Left; x < R.Right; ++x) count += user::WindowPixel(Control->Handle(), x, y) == Color;
  return count;
}
