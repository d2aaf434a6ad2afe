/*
 * Ties a canvas to a windowed control, marks the control while it handles WM_PAINT and runs Paint
 * with the canvas on the given context.
 */
#include "platform/ui/controls/custom_control.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control_canvas.h"

PR_IMPLEMENT_CLASS(TCustomControl)

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
}

// The handle goes here, while canvas_ still exists; in the base destructor it would already be
// gone.
TCustomControl::~TCustomControl() { DestroyHandle(); }

TCanvas* TCustomControl::Canvas() const { return canvas_.get(); }

void TCustomControl::Dispatch(TMessage& Message) {
  // Painting through Canvas needs PaintHandler even without graphic children.
  if (Message.Msg == WM_PAINT) {
    SetControlState(ControlState() + TControlState{csCustomPaint});
    inherited::Dispatch(Message);
    SetControlState(ControlState() - TControlState{csCustomPaint});
    return;
  }
  inherited::Dispatch(Message);
}

void TCustomControl::PaintWindow(HDC DC) {
  canvas_->PaintOn(DC, [this] { Paint(); });
}
