/*
 * Gives a windowless control its canvas, paints it when WM_PAINT arrives and turns an accelerator
 * character into a click.
 */
#include "platform/ui/controls/graphic_control.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/controls/win_control.h"

PR_IMPLEMENT_CLASS(TGraphicControl)

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const { return canvas_.get(); }

void TGraphicControl::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_PAINT) return WMPaint(Message);
  inherited::Dispatch(Message);
}

void TGraphicControl::ClickOnAccelerator(TMessage& Message) {
  if (IsAccel(MessageCharCode(Message), Caption()) && Enabled() && Visible() && Parent() != nullptr &&
      Parent()->Showing()) {
    Click();
    Message.Result = 1;
    return;
  }
  // The qualified name calls this class's Dispatch, not the most derived override, which could
  // lead straight back here if it was the caller.
  TGraphicControl::Dispatch(Message);
}

void TGraphicControl::WMPaint(TMessage& Message) {
  // A zero WParam carries no context, so nothing is painted.
  if (Message.WParam != 0) canvas_->PaintOn(reinterpret_cast<HDC>(Message.WParam), [this] { Paint(); });
}
