/*
 * Paints theme drawing code into off-screen bitmaps and reads the pixels back. `CheckThemeSheet`
 * lays the cells out in a grid, moves the origin to each in turn, paints it, then checks its
 * probes and colours before going on, and saves the whole grid at the end. `PaintedPixel` does the
 * same for one small picture and one pixel. Both start from a bitmap cleared to the sheet
 * background, so an untouched pixel can be told from a painted one.
 */
#include "tests/toolbar/themes/rp_tbt_theme_sheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"

namespace themesheet {

namespace {

constexpr Integer kSheetColumns = 6, kSheetGap = 4;

// Compares resolved RGB values, so a system colour matches the pixels it painted. The gap around
// the cell is not searched.
bool SheetCellHas(TCanvas* Canvas, Integer Left, Integer Top, TColor Colour) {
  for (Integer y = 0; y < kCellHeight; ++y)
    for (Integer x = 0; x < kCellWidth; ++x)
      if (ColorToRGB(Canvas->Pixels(Left + x, Top + y)) == ColorToRGB(Colour)) return true;
  return false;
}

void ClearTo(TBitmap& Bitmap, Integer Width, Integer Height) {
  Bitmap.SetSize(Width, Height);
  Bitmap.Canvas()->Brush()->SetColor(kThemeSheetBackground);
  Bitmap.Canvas()->FillRect(TRect{0, 0, Width, Height});
}

}  // namespace

void SaveSheetPng(TBitmap& Sheet, const std::string& FileName) {
  gdi::DecodedImage image;
  image.width = Sheet.Width();
  image.height = Sheet.Height();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const COLORREF c = ColorToRGB(Sheet.Canvas()->Pixels(x, y));
      // A `COLORREF` keeps red in its low byte, while the image wants alpha, red, green, blue from
      // the top. Red and blue change places and alpha is set to opaque: 0x0000FF becomes
      // 0xFFFF0000.
      image.pixels.push_back(0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
    }
  const auto png = gdi::EncodePng(image).value;
  std::ofstream(testing::TempDir() + FileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

TrpTBTFloatingDrawInfo SheetFloating(DWORD ViewType, Byte Active, Integer CloseState, const char* Caption) {
  TrpTBTFloatingDrawInfo f{};
  f.ViewType = Integer(ViewType);
  f.ClientWidth = 58;
  f.ClientHeight = 10;
  f.ShowCaption = 1;
  f.BorderSize = {3, 3};
  f.RedrawParts = WRP_BORDER | WRP_CAPTION | WRP_CLOSEBTN;
  f.CloseButtonState = CDBS_VISIBLE | CloseState;
  f.Caption = Caption;
  f.Active = Active;
  return f;
}

void CheckThemeSheet(const std::vector<ThemeSheetCell>& Cells, const std::string& FileName) {
  TBitmap sheet;
  // Rounds up so a part-filled last row gets its space: 29 cells give 34 / 6 = 5 rows.
  const Integer rows = (Integer(Cells.size()) + kSheetColumns - 1) / kSheetColumns;
  ClearTo(sheet, kSheetColumns * (kCellWidth + kSheetGap), rows * (kCellHeight + kSheetGap));
  for (size_t i = 0; i < Cells.size(); ++i) {
    const Integer left = Integer(i % kSheetColumns) * (kCellWidth + kSheetGap),
                  top = Integer(i / kSheetColumns) * (kCellHeight + kSheetGap);
    TPoint old{};
    // The paint function can then treat 0,0 as its own corner. The old origin is put back before
    // the probes, which address the sheet by absolute position.
    SetViewportOrgEx(sheet.Canvas()->Handle(), left, top, &old);
    sheet.Canvas()->Brush()->SetColor(kThemeSheetBackground);
    Cells[i].paint(sheet.Canvas(), TRect{0, 0, kCellWidth, kCellHeight});
    SetViewportOrgEx(sheet.Canvas()->Handle(), old.X, old.Y, nullptr);
    // A cell may leave a hollow or patterned brush behind; the next one must start with a solid
    // one.
    sheet.Canvas()->Brush()->SetStyle(bsSolid);
    for (const auto& [at, colour] : Cells[i].probes)
      EXPECT_EQ(ColorToRGB(sheet.Canvas()->Pixels(left + at.X, top + at.Y)), ColorToRGB(colour))
          << Cells[i].name << " at " << at.X << "," << at.Y;
    for (TColor colour : Cells[i].present)
      EXPECT_TRUE(SheetCellHas(sheet.Canvas(), left, top, colour)) << Cells[i].name << " lacks " << std::hex << colour;
  }
  SaveSheetPng(sheet, FileName);
}

TColor PaintedPixel(Integer Width, Integer Height, const std::function<void(TCanvas*)>& Paint, TPoint At) {
  TBitmap bitmap;
  ClearTo(bitmap, Width, Height);
  Paint(bitmap.Canvas());
  return TColor(ColorToRGB(bitmap.Canvas()->Pixels(At.X, At.Y)));
}

std::unique_ptr<TCustomImageList, TObjectDeleter> MarkedImageList() {
  std::unique_ptr<TCustomImageList, TObjectDeleter> images(new TCustomImageList(nullptr, 16, 16));
  TBitmap glyph;
  glyph.SetSize(16, 16);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(TRect{0, 0, 16, 16});
  glyph.Canvas()->Brush()->SetColor(clBlue);
  glyph.Canvas()->FillRect(TRect{0, 0, 4, 4});
  // No pixel of the glyph is fuchsia, so the mask leaves the whole square opaque.
  images->AddMasked(&glyph, clFuchsia);
  return images;
}

}  // namespace themesheet
