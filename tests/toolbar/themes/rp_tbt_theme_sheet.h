// A theme sheet for the drawing-theme tests: each paint operation in a cell of its own, drawn with
// the cell's top-left as the origin (as controls paint their items), probed at named pixels and
// saved as a PNG in the test's temporary folder for a person to look at.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "toolbar/themes/rp_tbt_theme.h"

class TCanvas;
class TBitmap;

namespace themesheet {

inline constexpr Integer kCellWidth = 64, kCellHeight = 40;
inline constexpr TColor kThemeSheetBackground = clFuchsia;

struct ThemeSheetCell {
  const char* name;
  std::function<void(TCanvas*, const TRect&)> paint;
  std::vector<std::pair<TPoint, TColor>> probes;   // relative to the cell's top-left
  std::vector<TColor> present = {};                 // colours found somewhere in the cell
};

// Paints every cell, checks its probes (gtest failures name the cell and pixel) and writes the
// sheet to FileName in the test's temporary folder.
void CheckThemeSheet(const std::vector<ThemeSheetCell>& Cells, const std::string& FileName);
// The colour of a pixel of a Width x Height picture that Paint draws on the sheet background.
TColor PaintedPixel(Integer Width, Integer Height, const std::function<void(TCanvas*)>& Paint, TPoint At);
// Writes Sheet as a PNG to FileName in the test's temporary folder.
void SaveSheetPng(TBitmap& Sheet, const std::string& FileName);
// A floating window of ViewType, 58 x 10 inside a 3-pixel border, its caption shown and its
// border, caption and close button (shown, in CloseState) to be drawn.
TrpTBTFloatingDrawInfo SheetFloating(DWORD ViewType, Byte Active, Integer CloseState, const char* Caption);
// A one-image list: a 16 x 16 red square with a blue 4 x 4 mark at its top-left.
std::unique_ptr<TCustomImageList, TObjectDeleter> MarkedImageList();

}  // namespace themesheet
