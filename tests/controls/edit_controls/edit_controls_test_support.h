// What the editor controls' tests share: the pictures of controls as the headless display saves them
// (a PNG of the control's window, decoded), and the sets of pixels ("ink") that pixel probes compare.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/scripts/test_driver.h"
#include "tests/support/os/temp_folder.h"

class TWinControl;
class TkxCustomTextEdit;

namespace fakes {
class ScopedThemeProvider;
}

namespace uitest {

using Ink = std::set<std::pair<int, int>>;   // (x, y) of pixels

// The window of a control as a PNG of the headless display shows it.
class Picture {
 public:
  // Paints what is pending, saves the control's window into Folder and reads the PNG back.
  Picture(TTestDriver& Driver, TWinControl* Control, const TempFolder& Folder);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at (X, Y) as a colour (no alpha).
  COLORREF At(int X, int Y) const;
  // Every pixel of Color; every pixel that is not Color.
  Ink PixelsOf(COLORREF Color) const;
  Ink PixelsNotOf(COLORREF Color) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;   // 0xAARRGGBB, rows top-down
};

Ink Shifted(const Ink& A, int DX, int DY);
Ink Without(const Ink& A, const Ink& B);
Ink Joined(const Ink& A, const Ink& B);
// The smallest rectangle holding every pixel; all 0 for none.
TRect BoxOf(const Ink& A);

// Text put on the clipboard and pasted into the editor as Ctrl+V does (WM_PASTE to its inner edit).
void PasteInto(TkxCustomTextEdit* Edit, const std::string& Text);

// The built-in visual style for one scope: the binding and the theme manager take it up, and drop it
// again at the end.
class BuiltInStyle {
 public:
  BuiltInStyle();
  ~BuiltInStyle();
  BuiltInStyle(const BuiltInStyle&) = delete;
  BuiltInStyle& operator=(const BuiltInStyle&) = delete;

 private:
  static void Rebind();
  std::unique_ptr<fakes::ScopedThemeProvider> provider_;
};

}  // namespace uitest
