/*
 * Draws the dot that the search panels set beside a value, filling it from the bounds and Color in
 * force when it paints.
 */
#include "report/preview/autosearch_dialog/rp_search_marker.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/pen.h"

PR_IMPLEMENT_CLASS(TrpSearchMarker)

TrpSearchMarker::TrpSearchMarker(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 5, 7);
  SetColor(0);
}

void TrpSearchMarker::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetColor(Color());
  canvas->Brush()->SetColor(Color());
  // A circle of the smaller side, centred in the bounds.
  const Integer side = Width() < Height() ? Width() : Height();
  // At 5 x 7 the side is 5, so left is 0 and top is (7 - 5) / 2 = 1.
  const Integer left = (Width() - side) / 2;
  const Integer top = (Height() - side) / 2;
  canvas->Ellipse(left, top, left + side, top + side);
}
