// Pictures drawn in code: a TrpMetaBitmap paints itself onto a bitmap of its own size and
// background colour.  The print dialog's collation pictures (pages stacked in sets, or pages in
// piles of equal numbers) are two of them, 102 x 53 pixels on the button face colour.
#pragma once

#include <string>

#include "platform/classes/components/object.h"
#include "platform/ui/graphics/colors.h"

class TBitmap;
class TCanvas;

class TrpMetaBitmap : public TObject {
  PR_CLASS(TrpMetaBitmap, TObject)

 public:
  TrpMetaBitmap(Integer Width, Integer Height, TColor BackgroundColor);
  // Sizes Bitmap to the picture, fills it with the background colour and paints the picture.
  void DrawTo(TBitmap* Bitmap);
  // A picture of class T drawn onto Bitmap.
  template <class T>
  static void DrawPicture(TBitmap* Bitmap) {
    T picture;
    picture.DrawTo(Bitmap);
  }

 protected:
  virtual void Paint(TCanvas* Canvas) = 0;
  // The rectangle from (Left, Top) to (Right, Bottom), both edges included.
  static void FillBox(TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom, TColor Color);
  static void FrameBox(TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom, TColor Color);
  // A sheet of paper: window colour framed in black.
  static void DrawPage(TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom);
  // A page number in "SMALL FONTS" 7 points, its text origin at (X - 1, Y - 2).
  static void DrawDigit(TCanvas* Canvas, Integer X, Integer Y, const std::string& Text);

 private:
  TColor backgroundColor_;
  Integer height_;
  Integer width_;
};

// Two collated sets of pages 1, 2, 3.
class TrpCollationBitmap : public TrpMetaBitmap {
  PR_CLASS(TrpCollationBitmap, TrpMetaBitmap)

 public:
  TrpCollationBitmap();

 protected:
  void Paint(TCanvas* Canvas) override;
};

// Pages 1, 2 and 3 each in a pile of two.
class TrpNonCollationBitmap : public TrpMetaBitmap {
  PR_CLASS(TrpNonCollationBitmap, TrpMetaBitmap)

 public:
  TrpNonCollationBitmap();

 protected:
  void Paint(TCanvas* Canvas) override;
};
