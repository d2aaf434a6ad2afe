/*
 * Supplies the themed counterparts of the plain chevron's viewer and popup window through factory
 * functions. The viewer paints by filling a draw record from the item and view state and passing
 * it to the current theme.
 */
#include "toolbar/themed_bars/rp_tbt_chevron.h"

#include "platform/classes/type_info/publisher.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_item_viewer.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_popup.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"

PR_IMPLEMENT_CLASS(TrpTBTChevronItem)
PR_IMPLEMENT_CLASS(TrpTBTChevronItemViewer)

TrpTBItemViewerClass TrpTBTChevronItem::GetItemViewerClass(TrpTBView*) { return &TrpTBTChevronItemViewer::Make; }

TrpTBPopupWindowClass TrpTBTChevronItem::GetPopupWindowClass() { return &TrpTBTChevronPopupWindow::Make; }

void TrpTBTChevronItem::GetPopupPosition(TrpTBView* UpperView, TrpTBPopupWindow* PopupWindow,
                                         TrpTBPopupPositionRec& Placement) {
  // The plain placement is handed over as a callback so that the themed placement can wrap it. The
  // class qualifier matters: an unqualified call would come back to this override and recurse
  // without end.
  PlaceThemedPopup(Placement, [&] { TrpTBChevronItem::GetPopupPosition(UpperView, PopupWindow, Placement); });
}

TrpTBItemViewer* TrpTBTChevronItemViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) {
  return new TrpTBTChevronItemViewer(View, Item);
}

void TrpTBTChevronItemViewer::PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool) {
  TrpTBView* view = View();
  TrpTBTItemDrawInfo info;
  info.ViewType = GetViewType(view);
  info.ItemOptions = IO_TOOLBARSTYLE | (Item()->ComponentState().Contains(csDesigning) ? IO_DESIGNING : 0);
  // In design mode a disabled chevron is drawn as enabled.
  info.Enabled = Item()->Enabled() || view->DesignMode;
  info.Pushed = IsPushed;
  // A pushed chevron is drawn as the parent of an open popup too.
  info.IsPopupParent = IsPushed;
  // Depends on info.Enabled, so that has to be set earlier.
  info.HoverKind = ThemedHoverKind(IsHot, info.Enabled != 0, view);
  info.IsVertical = view->Axis == vaVertical;
  // The theme is asked for at each paint, so a changed theme shows at the next one.
  CurrentTheme()->DrawChevron(Canvas, ClientArea, info);
}
