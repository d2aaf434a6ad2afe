/*
 * Draws a caption inside margins and, under AutoSize, derives the control's height from it.
 * Measuring and painting share DoDrawText, where DT_CALCRECT selects the measuring branch, and
 * PrepareText readies text, flags and font for both. Changes of caption, font, wrapping or margins
 * lead to AdjustHeight, which measures on the scratch canvas and resizes the control.
 */
#include "toolbar/panels/rp_tbt_text_object.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/support/rp_tb_scratch.h"

namespace {

// Measurement flags by wrapping: no alignment, no single line, prefixes honoured.
UINT CalcWrapFlags(TTextWrapping Wrapping) {
  static constexpr UINT flags[] = {0, DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_WORDBREAK};
  return flags[Wrapping];
}

}  // namespace

PR_IMPLEMENT_CLASS(TrpTBTTextObject)

Integer DrawCanvasText(TCanvas* Canvas, const std::string& Text, TRect& Rect, UINT Flags) {
  return DrawTextA(Canvas->Handle(), Text.c_str(), int(Text.size()), &Rect, Flags);
}

TrpTBTTextObject::TrpTBTTextObject(TComponent* AOwner)
    : TrpTBTPanelObject(AOwner), margins_(std::make_unique<TrpTBTControlMargins>()) {
  TControlStyle style = ControlStyle();
  style.Exclude(csDoubleClicks);
  style.Include(csSetCaption);
  SetControlStyle(style);
  margins_->OnChange = [this](TObject*) { DoMarginsChanged(); };
  SetPaintOptions(1);
  SetAutoSize(true);
  SetWidth(100);
}

TrpTBTTextObject::~TrpTBTTextObject() = default;

void TrpTBTTextObject::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Centred or right-aligned text moves when the width changes, so the whole window has to be
  // repainted then, not just the uncovered strip.
  if (!ComponentState().Contains(csDesigning)) Params.WindowClass.style |= CS_HREDRAW;
}

// There is no test for an equal value here, so each call repaints and re-measures.
void TrpTBTTextObject::SetWrapping(TTextWrapping Value) {
  wrapping_ = Value;
  Invalidate();
  AdjustHeight();
}

void TrpTBTTextObject::SetShowAccelChar(bool Value) {
  if (showAccelChar_ == Value) return;
  showAccelChar_ = Value;
  AdjustHeight();
  Invalidate();
}

void TrpTBTTextObject::DoMarginsChanged() {
  Invalidate();
  AdjustHeight();
}

// --- measuring ---

// Also without a window: the client rectangle the height is measured in needs one.
bool TrpTBTTextObject::AutoSizeBlocked() const {
  // adjustingHeight_ stops recursion: a resize made by AdjustHeight that asks CanAutoSize again is
  // refused instead of measuring once more.
  return !HandleAllocated() || adjustingHeight_ || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading) ||
         !AutoSize();
}

// Measured on a canvas bound to the scratch context for the measurement only, so that a context
// remade after a system change is never held.
Integer TrpTBTTextObject::ScratchHeight() {
  static auto* canvas = new TCanvas();   // kept to the end of the process, as the scratch context
  canvas->SetHandle(ScratchDC());
  ScopeExit unbind([] { canvas->SetHandle(nullptr); });
  Integer h = 0;
  CalcHeight(canvas, h);
  return h;
}

void TrpTBTTextObject::AdjustHeight() {
  if (AutoSizeBlocked()) return;
  adjustingHeight_ = true;
  ScopeExit reset([this] { adjustingHeight_ = false; });
  // The width stays as it is, since under twWrap it decides where the lines break and so how high
  // the text gets.
  SetBounds(Left(), Top(), Width(), ScratchHeight());
}

bool TrpTBTTextObject::CanAutoSize(Integer& /*NewWidth*/, Integer& NewHeight) {
  if (AutoSizeBlocked()) return false;
  adjustingHeight_ = true;
  ScopeExit reset([this] { adjustingHeight_ = false; });
  NewHeight = ScratchHeight();
  return true;
}

// The margins come off the client rectangle first, because the remaining width governs wrapping,
// and the vertical ones are added back to the text height. Margins of 2 above and 3 below a 13
// pixel text give 18.
void TrpTBTTextObject::CalcHeight(TCanvas* Canvas, Integer& Height) {
  TRect r = ClientRect();
  TRect m{};
  GetTextMargins(m);
  m.Left += margins_->Left();
  m.Top += margins_->Top();
  m.Right += margins_->Right();
  m.Bottom += margins_->Bottom();
  ApplyTextMargins(r, m);
  Height = DoDrawText(Canvas, r, CalcWrapFlags(wrapping_) | DT_CALCRECT | DT_EXPANDTABS);
  Height = m.Top + m.Bottom + Height;
}

std::string TrpTBTTextObject::PrepareText(TCanvas* Canvas, UINT& Flags) {
  std::string s = GetLabelText();
  // Without the blank the text would have no height to measure and the control would shrink to its
  // margins. The drawing pass keeps the caption unchanged.
  if ((Flags & DT_CALCRECT) != 0 && (s.empty() || s == "&")) s += ' ';
  Flags = UINT(DrawTextBiDiModeFlags(Integer(Flags)));
  Canvas->SetFont(Font());
  AdjustFont(Canvas->Font());
  return s;
}

Integer TrpTBTTextObject::DoDrawText(TCanvas* Canvas, TRect& Rect, UINT Flags) {
  const std::string s = PrepareText(Canvas, Flags);
  // With DT_VCENTER, DrawText answers the distance from the rectangle's top to the text's bottom
  // instead of the text height, so the flag is dropped for measuring.
  if ((Flags & DT_CALCRECT) != 0) return DrawCanvasText(Canvas, s, Rect, Flags & ~UINT(DT_VCENTER));
  if (Enabled()) return DrawCanvasText(Canvas, s, Rect, Flags);
  // Disabled text is embossed: a highlight copy one pixel down and right, then the shadow copy
  // over it at the original place. The order matters, as the second copy must cover the first.
  OffsetRect(&Rect, 1, 1);
  Canvas->Font()->SetColor(clBtnHighlight);
  DrawCanvasText(Canvas, s, Rect, Flags);
  OffsetRect(&Rect, -1, -1);
  Canvas->Font()->SetColor(clBtnShadow);
  return DrawCanvasText(Canvas, s, Rect, Flags);
}

void TrpTBTTextObject::Paint() {
  TRect r = ClientRect();
  ApplyControlMargins(r, *margins_);
  if (Focused()) DrawFocusFrame(Canvas(), GetFocusRect(r));
  UINT flags = AlignFlags(GetRealAlignment(this)) | WrapFlags(wrapping_) | DT_EXPANDTABS;
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  Canvas()->Brush()->SetStyle(bsClear);
  TRect m{};
  GetTextMargins(m);
  ApplyTextMargins(r, m);
  // Measured on a copy, because DT_CALCRECT rewrites the rectangle while alignment still needs the
  // full width of r.
  TRect probe = r;
  const Integer h = DoDrawText(Canvas(), probe, flags | DT_CALCRECT);
  // With r from 4 to 34 and h = 16, Top becomes (38 - 16) / 2 = 11 and Bottom 27, leaving 7 pixels
  // on either side. Text higher than r sticks out above and below.
  r.Top = (r.Top + r.Bottom - h) / 2;
  r.Bottom = r.Top + h;
  DoDrawText(Canvas(), r, flags);
  Canvas()->Brush()->SetStyle(bsSolid);
}

// --- messages ---

void TrpTBTTextObject::Loaded() {
  inherited::Loaded();
  // Measurements are blocked while loading, so the height is settled here once the properties are
  // in.
  AdjustHeight();
}

void TrpTBTTextObject::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENABLEDCHANGED:
      inherited::Dispatch(Message);
      Invalidate();
      return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
      inherited::Dispatch(Message);
      Invalidate();
      AdjustHeight();
      return;
    default: return inherited::Dispatch(Message);
  }
}
