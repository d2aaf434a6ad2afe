/*
 * Draws a caption, measures it to size the control, and acts for a linked control when the
 * accelerator is typed. Painting and measuring both go through DoDrawText, with DT_CALCRECT
 * telling them apart, so they share the same font, prefix and reading-order handling. Changes of
 * caption, font, word wrap or automatic sizing lead to AdjustBounds, while alignment and layout
 * only need a repaint. The linked control is a plain pointer that Notification clears when that
 * control goes away.
 */
#include "platform/ui/standard_controls/label.h"

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/radio_button.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/window_dc.h"
#include "platform/window_classes/standard_controls/button_window.h"

PR_IMPLEMENT_CLASS(TCustomLabel)

PR_PUBLISH(TLabel) {
  PublishAlign(p);
  p.Property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).Default(taLeftJustify);
  PublishAnchors(p);
  PublishAutoSize(p, true);
  PublishBiDiMode(p);
  PublishCaption(p);
  PublishColor(p);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  PublishFont(p);
  p.Property("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
  PublishParentBiDiMode(p);
  PublishParentColor(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
  PublishShowHint(p);
  p.Property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(false);
  PublishVisible(p);
  p.Property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
  PublishClickEvents(p);
  PublishDragEvents(p);
  PublishMouseEvents(p);
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
  SetBounds(Left(), Top(), 65, 17);
  // The inherited setter is used so that this class's AdjustBounds does not measure text during
  // construction.
  inherited::SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (layout_ == Value) return;
  layout_ = Value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (showAccelChar_ == Value) return;
  showAccelChar_ = Value;
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (Transparent() == Value) return;
  // Transparency has no field of its own: it is the absence of csOpaque, which Transparent reads
  // back.
  if (Value) SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
  else SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (AutoSize() == Value) return;
  inherited::SetAutoSize(Value);
  AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  focusControl_ = Value;
  // The linked control may belong to another owner, so it is asked to report its destruction.
  // Without this, focusControl_ could outlive the object it points to.
  if (Value != nullptr) Value->FreeNotification(this);
}

TButtonControl* TCustomLabel::CaptionOf() const {
  auto* button = dynamic_cast<TButtonControl*>(focusControl_);
  // A null or unrelated focusControl_ makes button null, both casts then yield null, and Caption
  // is never called on it.
  const bool checks = dynamic_cast<TCustomCheckBox*>(button) != nullptr || dynamic_cast<TRadioButton*>(button) != nullptr;
  return checks && button->Caption().empty() ? button : nullptr;
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::Loaded() {
  // The inherited call ends the loading state, during which AdjustBounds returns at once. The one
  // measurement then sees all the loaded properties together.
  inherited::Loaded();
  AdjustBounds();
}

void TCustomLabel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      Invalidate();
      AdjustBounds();
      return;
    case CM_FONTCHANGED:
      inherited::Dispatch(Message);
      AdjustBounds();
      return;
    case CM_DIALOGCHAR:
      // With the caption "&Name", typing N as a dialog character moves the focus. The result is
      // set to 1 only on a match, so otherwise the character stays unclaimed for other controls.
      if (focusControl_ != nullptr && Enabled() && showAccelChar_ &&
          IsAccel(MessageCharCode(Message), Caption()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        // Focus is checked again after SetFocus, as the focus change may not have gone through;
        // the click is sent only if the button really has it.
        if (TButtonControl* button = CaptionOf(); button != nullptr && button->Focused())
          SendMessageA(button->Handle(), BM_CLICK, 0, 0);
        Message.Result = 1;
      }
      return;
    default: return inherited::Dispatch(Message);
  }
}

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
  std::string text = GetLabelText();
  const bool measuring = (Flags & DT_CALCRECT) != 0;
  // Empty text would measure with no height, and a lone "&" is a prefix with nothing to show. The
  // added blank gives the label one line of height, and it is not added when drawing.
  if (measuring && (text.empty() || (showAccelChar_ && text == "&"))) text += ' ';
  if (!showAccelChar_) Flags |= DT_NOPREFIX;
  Flags = UINT(DrawTextBiDiModeFlags(Integer(Flags)));
  Canvas()->SetFont(Font());
  HDC dc = Canvas()->Handle();
  // Measuring takes this path even when disabled, so the embossing offsets never shift a measured
  // rectangle.
  if (Enabled() || measuring) {
    DrawTextA(dc, text.data(), int(text.size()), &Rect, Flags);
    return;
  }
  // The highlight goes down first, one pixel right and down, and the shadow text is drawn over it
  // at the original place. The dc above was fetched before the colours change, so each draw asks
  // the canvas for its handle again.
  OffsetRect(&Rect, 1, 1);
  Canvas()->Font()->SetColor(clBtnHighlight);
  DrawTextA(Canvas()->Handle(), text.data(), int(text.size()), &Rect, Flags);
  OffsetRect(&Rect, -1, -1);
  Canvas()->Font()->SetColor(clBtnShadow);
  DrawTextA(Canvas()->Handle(), text.data(), int(text.size()), &Rect, Flags);
}

namespace {

UINT AlignmentFlags(TAlignment alignment) {
  // Indexed by the alignment's value, so the order must stay left, right, centre as in TAlignment.
  static constexpr UINT kFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  return kFlags[alignment];
}

}  // namespace

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  if (!Transparent()) {
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(ClientRect());
  }
  canvas->Brush()->SetStyle(bsClear);
  TRect rect = ClientRect();
  const UINT flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | AlignmentFlags(alignment_);
  // DrawText's own vertical alignment works only for single lines, so the text is measured and the
  // rectangle moved. Text 20 high centred in a 60 high label starts at 20. Horizontal alignment is
  // left to the flags.
  if (layout_ != tlTop) OffsetRect(&rect, 0, TextRect(flags).Top);
  DoDrawText(rect, flags);
  TButtonControl* button = CaptionOf();
  if (button == nullptr || !button->Focused()) return;
  // As a check box draws its focus: a dotted frame one pixel around the text (within the label's
  // bounds, which an automatic size makes the text's), black on white.
  TRect frame = TextRect(flags);
  InflateRect(&frame, 1, 1);
  const TRect client = ClientRect();
  // Text filling a 65 by 17 label inflates to -1, -1, 66, 18 and is cut back here to the label's
  // bounds.
  IntersectRect(&frame, &frame, &client);
  SetTextColor(canvas->Handle(), RGB(0, 0, 0));
  SetBkColor(canvas->Handle(), RGB(255, 255, 255));
  canvas->DrawFocusRect(frame);
}

// Measures the text from the client area's top-left corner, then moves the result by the spare
// room. Text 40 wide in a 100 wide label shifts by 60 when right-aligned and by 30 when centred.
TRect TCustomLabel::TextRect(UINT Flags) {
  TRect text = ClientRect();
  DoDrawText(text, Flags | DT_CALCRECT);
  const Integer spare = Width() - text.Width();
  const Integer shift = alignment_ == taRightJustify ? spare : alignment_ == taCenter ? spare / 2 : 0;
  const Integer drop = layout_ == tlBottom ? Height() - text.Height() : layout_ == tlCenter ? (Height() - text.Height()) / 2 : 0;
  OffsetRect(&text, shift, drop);
  return text;
}

void TCustomLabel::AdjustBounds() {
  // While properties are being read the bounds stay as stored; Loaded measures afterwards.
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading) || !AutoSize()) return;
  // The current client width goes in as the limit at which DT_WORDBREAK wraps.
  TRect rect = ClientRect();
  HDC dc = GetDC(nullptr);
  // Measuring happens outside painting, so the canvas borrows the screen's device context. It is
  // detached before the release so the canvas does not hold on to a released handle.
  Canvas()->SetHandle(dc);
  DoDrawText(rect, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
  Canvas()->SetHandle(nullptr);
  ReleaseDC(nullptr, dc);
  Integer x = Left();
  TAlignment alignment = alignment_;
  // Right-to-left layout swaps left and right, so the edge that stays fixed is the one the text
  // visibly rests against.
  if (UseRightToLeftAlignment() && alignment != taCenter)
    alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
  // With Left 50, Width 100 and text 60 wide, x becomes 90 and the right edge stays at 150.
  if (alignment == taRightJustify) x += Width() - rect.Right;
  SetBounds(x, Top(), rect.Right, rect.Bottom);
}
