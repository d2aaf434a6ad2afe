// TArrowWindow; see arrow_window.h.
#include "grid/controls/arrow_window.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/pen.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"

// Builds a popup panel cut to the shape of an arrow: the constructor fixes the direction,
// CreateWnd turns it into a window region, and Paint only floods the client area.
PR_IMPLEMENT_CLASS(TArrowWindow)

namespace {

constexpr TColor kArrowColor = 65280;   // bright green
constexpr int kOutlinePoints = 7;

// The outlines, one per direction, in window pixels.
constexpr TPoint kOutlines[4][kOutlinePoints] = {
    {{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}},     // up
    {{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}},      // down
    {{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}},     // right
    {{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}},     // left
};

}  // namespace

// The mask keeps the index inside the four rows of kOutlines: a Direction of 6 becomes 2.
TArrowWindow::TArrowWindow(TWinControl* AGrid, Byte Direction) : TPanel(AGrid), direction_(Direction & 3) {
  SetColor(kArrowColor);
  SetParent(AGrid);
  SetVisible(false);
}

void TArrowWindow::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Assigned, not or-ed in, and after the inherited call, so the child and border styles set there
  // are dropped.
  Params.Style = WS_POPUP;
  Params.ExStyle = 0;
}

void TArrowWindow::CreateWnd() {
  inherited::CreateWnd();
  // The system owns the region once it is set, so it is not deleted here. Each newly created
  // window needs its own.
  SetWindowRgn(WindowHandle(), CreatePolygonRgn(kOutlines[direction_], kOutlinePoints, WINDING), TRUE);
}

void TArrowWindow::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(Color());
  canvas->Pen()->SetColor(Color());
  canvas->FillRect(TRect{0, 0, ClientWidth(), ClientHeight()});
}
