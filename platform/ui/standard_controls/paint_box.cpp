/*
 * Sets up a 105 by 105 graphic control and, on each paint, prepares the canvas before it hands
 * over to the OnPaint handler.
 */
#include "platform/ui/standard_controls/paint_box.h"

#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/pen.h"

PR_PUBLISH(TPaintBox) {
  PublishAlign(p);
  PublishAnchors(p);
  PublishColor(p);
  PublishConstraints(p);
  PublishVisible(p);
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
  SetBounds(Left(), Top(), 105, 105);
}

void TPaintBox::Paint() {
  TCanvas* canvas = Canvas();
  if (ComponentState().Contains(csDesigning)) {
    canvas->Pen()->SetStyle(psDash);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, Width(), Height());
  }
  // Font and brush colour are set after the design outline, so the handler starts from the
  // control's own values.
  canvas->SetFont(Font());
  canvas->Brush()->SetColor(Color());
  OnPaint(this);
}
