/*
 * Supplies the four-sided margins object and the stateless helpers with which panel controls
 * shrink rectangles, test for focus, draw a focus frame and choose DrawText flags. The margin
 * setters pass through Store, which drops equal values before Changed fires OnChange. Alignment is
 * resolved in two steps: GetRealAlignment settles the reading direction, and AlignFlags turns such
 * a result into a flag.
 */
#include "toolbar/panels/rp_tbt_panel_routines.h"

#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/graphics/canvas.h"
#include "toolbar/panels/rp_tbt_panel_object.h"

PR_PUBLISH(TrpTBTControlMargins) {
  p.Property("Left", &TrpTBTControlMargins::Left, &TrpTBTControlMargins::SetLeft).Default(0);
  p.Property("Top", &TrpTBTControlMargins::Top, &TrpTBTControlMargins::SetTop).Default(0);
  p.Property("Right", &TrpTBTControlMargins::Right, &TrpTBTControlMargins::SetRight).Default(0);
  p.Property("Bottom", &TrpTBTControlMargins::Bottom, &TrpTBTControlMargins::SetBottom).Default(0);
}

// The fields are written directly rather than through the setters, so that four changed sides give
// one OnChange instead of four. It fires even when all values were already equal.
void TrpTBTControlMargins::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TrpTBTControlMargins*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  left_ = source->left_;
  top_ = source->top_;
  right_ = source->right_;
  bottom_ = source->bottom_;
  Changed();
}

void TrpTBTControlMargins::Changed() { OnChange(this); }

void TrpTBTControlMargins::Store(Integer& Field, Integer Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void ApplyControlMargins(TRect& R, const TrpTBTControlMargins& Margins) {
  ApplyTextMargins(R, TRect{Margins.Left(), Margins.Top(), Margins.Right(), Margins.Bottom()});
}

// Nothing is clamped: margins wider than the rectangle leave Right below Left. With M = {2, 1, 3,
// 1}, the rectangle {0, 0, 100, 20} becomes {2, 1, 97, 19}.
void ApplyTextMargins(TRect& R, const TRect& M) {
  R.Left += M.Left;
  R.Top += M.Top;
  R.Right -= M.Right;
  R.Bottom -= M.Bottom;
}

// Climbs from the active control through its parents. A null Control gives false, because the loop
// ends before null could be compared.
bool ContainsFocus(TControl* Control) {
  if (Screen == nullptr) return false;
  for (TControl* c = Screen->ActiveControl(); c != nullptr; c = c->Parent())
    if (c == Control) return true;
  return false;
}

// DrawFocusRect draws by XOR, so a second call with the same rectangle removes the frame again.
void DrawFocusFrame(TCanvas* Canvas, const TRect& R) {
  HDC dc = Canvas->Handle();
  const COLORREF text = SetTextColor(dc, 0);
  const COLORREF back = SetBkColor(dc, 0xFFFFFF);
  DrawFocusRect(dc, &R);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

TAlignment GetRealAlignment(const TrpTBTPanelObject* Control) {
  const TAlignment a = Control->GetControlsAlignment();
  if (!Control->UseRightToLeftAlignment() || a == taCenter) return a;
  return a == taLeftJustify ? taRightJustify : taLeftJustify;
}

UINT AlignFlags(TAlignment Alignment) {
  // Indexed by the enumerator's value, so the entries must keep the order of TAlignment.
  static constexpr UINT flags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  return flags[Alignment];
}

UINT WrapFlags(TTextWrapping Wrapping) {
  // In the order of TTextWrapping. Only twWrap goes without DT_SINGLELINE, which would suppress
  // its line breaks.
  static constexpr UINT flags[] = {DT_SINGLELINE, DT_END_ELLIPSIS | DT_SINGLELINE, DT_PATH_ELLIPSIS | DT_SINGLELINE,
                                   DT_WORDBREAK};
  return flags[Wrapping];
}
