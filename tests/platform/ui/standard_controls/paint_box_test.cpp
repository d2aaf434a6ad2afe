// TPaintBox: its owner paints it through OnPaint, on its canvas clipped to the box.
#include "platform/ui/standard_controls/paint_box.h"

#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

constexpr TColor kBoxRed = 0x0000FF;

class PaintBoxTest : public UiTest {};

TEST_F(PaintBoxTest, OnPaintDrawsInsideTheBoxOnly) {
  TForm* form = NewForm("Form1");
  auto* box = new TPaintBox(form);
  box->SetParent(form);
  box->SetBounds(10, 20, 30, 15);
  int paints = 0;
  box->OnPaint = [&](TObject* Sender) {
    ++paints;
    EXPECT_EQ(Sender, box);
    box->Canvas()->Brush()->SetColor(kBoxRed);
    box->Canvas()->FillRect(TRect(-50, -50, 500, 500));   // the canvas keeps it inside the box
  };
  box->Invalidate();
  driver_->Settle();
  EXPECT_GE(paints, 1);
  EXPECT_EQ(driver_->Pixel(form, 10, 20), COLORREF(kBoxRed));
  EXPECT_EQ(driver_->Pixel(form, 39, 34), COLORREF(kBoxRed));
  EXPECT_EQ(driver_->Pixel(form, 9, 20), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(driver_->Pixel(form, 40, 34), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
}  // namespace uitest
