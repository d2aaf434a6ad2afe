/*
 * Paints small pictures of paper sheets with plain canvas calls. DrawTo prepares the bitmap and
 * hands its canvas to the virtual Paint, where each derived class composes its picture from
 * DrawPage and DrawDigit. Nothing is clipped between sheets, so the order of calls decides what
 * stays visible. The helpers leave their brush and font settings on the canvas, and each sets
 * those it needs before drawing.
 */
#include "report/preview/dialogs/rp_meta_bitmap.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"

PR_IMPLEMENT_CLASS(TrpMetaBitmap)
PR_IMPLEMENT_CLASS(TrpCollationBitmap)
PR_IMPLEMENT_CLASS(TrpNonCollationBitmap)

namespace {

constexpr Integer kPictureWidth = 102, kPictureHeight = 53;
constexpr TColor kBlack = 0;

}  // namespace

TrpMetaBitmap::TrpMetaBitmap(Integer Width, Integer Height, TColor BackgroundColor)
    : backgroundColor_(BackgroundColor), height_(Height), width_(Width) {}

void TrpMetaBitmap::DrawTo(TBitmap* Bitmap) {
  Bitmap->SetSize(width_, height_);
  TCanvas* canvas = Bitmap->Canvas();
  canvas->Brush()->SetColor(backgroundColor_);
  canvas->FillRect(TRect{0, 0, width_, height_});
  Paint(canvas);
}

void TrpMetaBitmap::FillBox(TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom, TColor Color) {
  Canvas->Brush()->SetColor(Color);
  // FillRect leaves out the right and bottom edges, hence the + 1: Left 18 and Right 38 fill 21
  // columns.
  Canvas->FillRect(TRect{Left, Top, Right + 1, Bottom + 1});
}

void TrpMetaBitmap::FrameBox(TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom, TColor Color) {
  Canvas->Brush()->SetColor(Color);
  Canvas->FrameRect(TRect{Left, Top, Right + 1, Bottom + 1});
}

void TrpMetaBitmap::DrawPage(TCanvas* Canvas, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  // The fill covers the edge pixels too, so the frame has to come after it.
  FillBox(Canvas, Left, Top, Right, Bottom, clWindow);
  FrameBox(Canvas, Left, Top, Right, Bottom, kBlack);
}

void TrpMetaBitmap::DrawDigit(TCanvas* Canvas, Integer X, Integer Y, const std::string& Text) {
  Canvas->Font()->SetName("SMALL FONTS");
  Canvas->Font()->SetSize(7);
  Canvas->Font()->SetColor(kBlack);
  Canvas->Font()->SetStyle({});
  Canvas->Brush()->SetColor(clWindow);
  Canvas->TextOut(X - 1, Y - 2, Text);
}

TrpCollationBitmap::TrpCollationBitmap() : TrpMetaBitmap(kPictureWidth, kPictureHeight, clBtnFace) {}

void TrpCollationBitmap::Paint(TCanvas* Canvas) {
  struct Stack {
    Integer base, right;
  };
  for (const Stack stack : {Stack{18, 38}, Stack{75, 95}}) {
    // The back page first, so the front page covers it.
    for (Integer i = 0; i < 3; ++i) {
      // Each step goes 7 left and 13 down: the first stack's sheets start at (18, 0), (11, 13) and
      // (4, 26), the last ending at row 51 of the 53.
      DrawPage(Canvas, stack.base - 7 * i, 13 * i, stack.right - 7 * i, 13 * i + 25);
    }
  }
  // Each digit sits on the part of its sheet that the next one leaves uncovered: "3" at x 33 is
  // right of the middle sheet's edge at 31, "2" at x 26 right of the front sheet's at 24.
  for (const Integer base : {18, 75}) {
    DrawDigit(Canvas, base, 41, "1");
    DrawDigit(Canvas, base + 8, 28, "2");
    DrawDigit(Canvas, base + 15, 15, "3");
  }
}

TrpNonCollationBitmap::TrpNonCollationBitmap() : TrpMetaBitmap(kPictureWidth, kPictureHeight, clBtnFace) {}

void TrpNonCollationBitmap::Paint(TCanvas* Canvas) {
  static const char* const kDigits[] = {"1", "2", "3"};
  // The digits are not spaced evenly (15 to 52 is 37, 52 to 88 is 36), so they come from tables
  // and not from a.
  static const Integer kFrontX[] = {15, 52, 88}, kBackX[] = {23, 59, 95};
  for (Integer i = 0; i < 3; ++i) {
    const Integer a = 36 * i;
    // The rear sheet goes first; the front one overlaps it, leaving a strip at the right where the
    // rear digit shows, as at x 23 beside the edge at 21.
    DrawPage(Canvas, a + 8, 7, a + 28, 32);
    DrawPage(Canvas, a + 1, 20, a + 21, 45);
    DrawDigit(Canvas, kFrontX[i], 35, kDigits[i]);
    DrawDigit(Canvas, kBackX[i], 22, kDigits[i]);
  }
}
