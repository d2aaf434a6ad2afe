/*
 * Checks that a draw command's modules, received as separate shapes, add up to the same picture as
 * the command drawn whole. CompareModulesAsShapes draws the command twice, the second time with a
 * recorder that stores each shape as a deferred canvas call. The stored calls are then painted on
 * the second picture, and the two are compared pixel by pixel.
 */
#include "tests/support/report/module_shapes_replay.h"

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/output/draw_commands/rp_command_bitmap.h"
#include "report/output/draw_commands/rp_module_shapes.h"

namespace {

// Keeps each shape as the canvas calls the symbols make for it, to be painted once the rest of the
// command is drawn (painted at once it would be painted over).
class RecordedModuleShapes : public IrpModuleShapes {
 public:
  Integer Count() const { return static_cast<Integer>(paints_.size()); }
  void PaintOn(TCanvas* Canvas) const {
    for (const auto& paint : paints_) paint(Canvas);
  }

  void FillRect(const TRect& Rect, TColor Color) override {
    Record(Color, Color, 1, [Rect](TCanvas* Canvas) { Canvas->FillRect(Rect); });
  }
  void FillPolygon(const TPoint* Points, Integer Count, TColor Color) override {
    // Copies the points, since the painting happens after this call has returned and the caller's
    // array may be gone by then.
    Record(Color, Color, 1, [points = std::vector<TPoint>(Points, Points + Count)](TCanvas* Canvas) {
      Canvas->Polygon(points.data(), static_cast<Integer>(points.size()));
    });
  }
  void Ellipse(const TRect& Box, TColor Fill, TColor Stroke, Integer PenWidth) override {
    // A pen width of 0 means no outline of its own: the ellipse is then drawn with a one-pixel pen
    // in the fill colour.
    Record(Fill, PenWidth > 0 ? Stroke : Fill, PenWidth > 0 ? PenWidth : 1,
           [Box](TCanvas* Canvas) { Canvas->Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom); });
  }

 private:
  // Brush and pen are set inside the stored call, because all shapes share one canvas and each
  // would otherwise paint with the settings of the one before.
  void Record(TColor Fill, TColor Stroke, Integer PenWidth, std::function<void(TCanvas*)> Paint) {
    paints_.push_back([=](TCanvas* Canvas) {
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Brush()->SetColor(Fill);
      Canvas->Pen()->SetStyle(psSolid);
      Canvas->Pen()->SetColor(Stroke);
      Canvas->Pen()->SetWidth(PenWidth);
      Paint(Canvas);
    });
  }

  std::vector<std::function<void(TCanvas*)>> paints_;
};

}  // namespace

ModuleShapesComparison CompareModulesAsShapes(TrpDrawCommand* Command, Integer Dpi) {
  const std::unique_ptr<TBitmap> whole = DrawCommandAtResolution(Command, Dpi, clWhite);
  RecordedModuleShapes shapes;
  const std::unique_ptr<TBitmap> rest = DrawCommandAtResolution(Command, Dpi, clWhite, &shapes);
  // Must come before the pixel loop, or every module left out of the second picture would count as
  // differing.
  shapes.PaintOn(rest->Canvas());
  ModuleShapesComparison result;
  result.Shapes = shapes.Count();
  for (Integer y = 0; y < whole->Height(); ++y) {
    for (Integer x = 0; x < whole->Width(); ++x) {
      const TColor pixel = whole->Canvas()->Pixels(x, y);
      if (pixel != clWhite) ++result.Dark;
      if (pixel != rest->Canvas()->Pixels(x, y)) ++result.Differing;
    }
  }
  return result;
}
