/*
 * Chooses and paints the dock's background and keeps its toolbars in step with it. The order of
 * preference is the parent's background, the theme's, then the plain dock's, with a flat colour
 * when none is usable. Dispatch routes erasing, colour and theme messages, and raises flags around
 * moves and sizes that HasUsableBackground and outside callers can read.
 */
#include "toolbar/themed_bars/rp_tbt_dock.h"

#include "platform/ui/controls/control_publishing.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"
#include "toolbar/themed_bars/rp_tbt_toolbar.h"

PR_PUBLISH(TrpTBTDock) {
  // The default matches the colour the constructor sets; the two should change together, since a
  // value equal to the default is normally left out of a stored form.
  p.Property("Color", &TControl::Color, &TControl::SetColor).Type(ColorTypeInfo()).Default(clNone);
  p.Property("UseParentBackground", &TrpTBTDock::UseParentBackground, &TrpTBTDock::SetUseParentBackground)
      .Default(false);
}

namespace {

// The theme's position codes of the dock positions.
Integer ThemeDockPosition(TrpTBDockPosition Position) {
  switch (Position) {
    case dpTop: return 1;
    case dpBottom: return 2;
    case dpLeft: return 3;
    case dpRight: return 4;
  }
  // Reached only by a value outside the enumeration, which is treated as the top.
  return 1;
}

}  // namespace

TrpTBTDock::TrpTBTDock(TComponent* AOwner) : TrpTBDock(AOwner) {
  SetColor(clNone);
  AddThemeNotification(this);
}

// Pairs with the constructor's call, so no notification goes to a destroyed dock.
TrpTBTDock::~TrpTBTDock() { RemoveThemeNotification(this); }

bool TrpTBTDock::UsesThemeBackground() {
  return Background() == nullptr && Color() == clNone && CurrentTheme()->GetBoolMetric(ThemedDockBackground);
}

bool TrpTBTDock::HasUsableBackground() {
  // The theme's background does not count while WM_MOVE is being handled, whereas the parent's
  // counts then too.
  return useParentBackground_ || (UsesThemeBackground() && !inMove_) || TrpTBDock::HasUsableBackground();
}

void TrpTBTDock::DrawBackground(HDC DC, const TRect& DrawRect) {
  // Gets the whole client area, not just DrawRect; the theme below receives both rectangles.
  if (useParentBackground_) return DrawParentBackground(this, DC, ClientRect());
  if (!UsesThemeBackground()) return TrpTBDock::DrawBackground(DC, DrawRect);
  TDCCanvas canvas(DC);
  CurrentTheme()->DrawDockBackground(canvas.get(), ClientRect(), DrawRect, ThemeDockPosition(Position()));
}

void TrpTBTDock::SetUseParentBackground(bool Value) {
  if (useParentBackground_ == Value) return;
  useParentBackground_ = Value;
  // The children are included because toolbars on the dock may show its background. Without a
  // window there is nothing to redraw, and asking for Handle could create one.
  if (HandleAllocated())
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TrpTBTDock::EraseBackground(TMessage& Message) {
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  if (HasUsableBackground()) DrawBackground(dc, ClientRect());
  else FillRectColor(dc, ClientRect(), Color() != clNone ? Color() : GetEffectiveColor(Parent()));
  Message.Result = 1;
}

void TrpTBTDock::Resize() {
  TrpTBDock::Resize();
  if (!HasUsableBackground()) return;
  for (Integer i = 0; i < ToolbarCount(); ++i) {
    Invalidate();
    // Plain toolbars fail the cast and are passed over.
    if (auto* bar = dynamic_cast<TrpTBTToolbar*>(GetToolbar(i))) bar->RepaintBetweenItems(true);
  }
}

void TrpTBTDock::DispatchFlagged(bool& Flag, TMessage& Message) {
  Flag = true;
  // Clears the flag on every way out, an exception included; otherwise the dock would seem to be
  // moving for good.
  ScopeExit clear([&Flag] { Flag = false; });
  TrpTBDock::Dispatch(Message);
}

void TrpTBTDock::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND: return EraseBackground(Message);
    case TBM_GETEFFECTIVECOLOR:
      // The answer travels back in WParam, and Result 1 says that it was given.
      Message.WParam = WPARAM(Color() != clNone ? Color() : GetEffectiveColor(Parent()));
      Message.Result = 1;
      return;
    case TBM_THEMECHANGE:
      // Other stages of a theme change are swallowed without a repaint.
      if (Message.WParam == TSC_AFTERVIEWCHANGE) Invalidate();
      return;
    case CM_COLORCHANGED:
      // The plain handling comes first, so the child frames are redrawn after the dock has taken
      // in the new colour.
      TrpTBDock::Dispatch(Message);
      for (Integer i = 0; i < ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(Controls(i))) RedrawFrame(child);
      return;
    case WM_MOVE: return DispatchFlagged(inMove_, Message);
    case WM_SIZE: return DispatchFlagged(inSize_, Message);
    default: break;
  }
  TrpTBDock::Dispatch(Message);
}
