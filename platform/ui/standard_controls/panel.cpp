/*
 * Keeps the panel's bevel, border and caption settings and turns them into window styles, a client
 * area and painting. Setters that change the geometry go through Changed, which realigns the
 * children and repaints. The border style belongs to the window itself, so changing it recreates
 * the window instead. AdjustClientRect and Paint work out the same inset separately and must stay
 * in step, or aligned children would cover the bevels or leave a gap.
 */
#include "platform/ui/standard_controls/panel.h"

#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/graphics/frame3d.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(TCustomPanel)

PR_PUBLISH(TPanel) {
  PublishAlign(p);
  p.Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).Default(taCenter);
  PublishAnchors(p);
  PublishAutoSize(p);
  p.Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).Default(bvNone);
  p.Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).Default(bvRaised);
  p.Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
  PublishBiDiMode(p);
  p.Property("BorderWidth", &TCustomPanel::PanelBorderWidth, &TCustomPanel::SetPanelBorderWidth).Default(0);
  p.Property("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle).Default(bsNone);
  PublishCaption(p);
  PublishColor(p);
  PublishConstraints(p);
  PublishCtl3D(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).Default(true);
  PublishFont(p);
  p.Property("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked).Default(false);
  PublishParentBiDiMode(p);
  PublishParentColor(p, false);
  PublishParentCtl3D(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  PublishTabOrder(p);
  PublishTabStop(p);
  PublishVisible(p);
  PublishClickEvents(p);
  PublishDragEvents(p);
  PublishFocusEvents(p);
  PublishMouseEvents(p);
  p.Property("OnResize", &TControl::OnResize);
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // Replaces the inherited style set instead of adding to it, so a flag that is not listed here is
  // lost. csOpaque relies on Paint covering the whole client area with its rings and the fill.
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                   csReplicatable});
  SetBounds(Left(), Top(), 185, 41);
  SetColor(clBtnFace);
}

void TCustomPanel::Changed() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  // Only the caption moves, so the children need no realigning.
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
  bevelInner_ = Value;
  Changed();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
  bevelOuter_ = Value;
  Changed();
}

void TCustomPanel::SetBevelWidth(Integer Value) {
  bevelWidth_ = Value;
  Changed();
}

void TCustomPanel::SetPanelBorderWidth(Integer Value) {
  borderWidth_ = Value;
  Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  // An unchanged value must not cost the window a needless destruction and creation.
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  RecreateWndIfAllocated();
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (borderStyle_ != bsSingle) return;
  if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
  else Params.Style |= WS_BORDER;
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
  inherited::AdjustClientRect(Rect);
  // The inset on each side is the border plus one bevel width for each bevel in use. The defaults
  // give 0 + 1 = 1; a border of 3 with both bevels at width 2 gives 3 + 2 + 2 = 7.
  Integer bevel = borderWidth_;
  if (bevelOuter_ != bvNone) bevel += bevelWidth_;
  if (bevelInner_ != bvNone) bevel += bevelWidth_;
  InflateRect(&Rect, -bevel, -bevel);
}

void TCustomPanel::Dispatch(TMessage& Message) {
  // Paint draws the caption, so a new text needs a repaint. The message ends here and does not
  // reach the inherited Dispatch.
  if (Message.Msg == CM_TEXTCHANGED) return Invalidate();
  // CreateParams chooses the kind of border by Ctl3D, so a single border needs a new window. The
  // message still goes on to the base class.
  if (Message.Msg == CM_CTL3DCHANGED && borderStyle_ == bsSingle) RecreateWndIfAllocated();
  inherited::Dispatch(Message);
}

namespace {

void BevelColors(TPanelBevel bevel, TColor& top, TColor& bottom) {
  top = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
  bottom = bevel == bvLowered ? clBtnHighlight : clBtnShadow;
}

}  // namespace

void TCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  TRect rect = ClientRect();
  TColor top = 0, bottom = 0;
  if (bevelOuter_ != bvNone) {
    BevelColors(bevelOuter_, top, bottom);
    Frame3D(canvas, rect, top, bottom, bevelWidth_);
  }
  // Each Frame3D call leaves rect smaller by the rings it drew, so the order of the calls decides
  // the nesting, and what remains is the area to fill.
  Frame3D(canvas, rect, Color(), Color(), borderWidth_);
  if (bevelInner_ != bvNone) {
    BevelColors(bevelInner_, top, bottom);
    Frame3D(canvas, rect, top, bottom, bevelWidth_);
  }
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(rect);
  // Only after the fill, which needs a solid brush: the clear one keeps the text from painting a
  // background of its own.
  canvas->Brush()->SetStyle(bsClear);
  canvas->SetFont(Font());
  const Integer fontHeight = canvas->TextHeight("W");
  // Centres a strip one text line high. In a panel 41 high with an inset of 1, rect runs from 1 to
  // 40; a text height of 13 gives a top of (40 + 1 - 13) / 2 = 14 and a bottom of 27.
  rect.Top = (rect.Bottom + rect.Top - fontHeight) / 2;
  rect.Bottom = rect.Top + fontHeight;
  // Indexed by the TAlignment value, so the order of the entries must match that of the
  // enumeration.
  static constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  const UINT flags = UINT(DrawTextBiDiModeFlags(Integer(DT_EXPANDTABS | DT_VCENTER | kAlignments[alignment_])));
  const std::string caption = Caption();
  DrawTextA(canvas->Handle(), caption.c_str(), -1, &rect, flags);
}
