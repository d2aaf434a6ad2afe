// The themed toolbar's chevron: drawn by the current theme (DrawChevron) instead of the plain
// glyph, and opening a themed chevron popup placed like the themed items' popups.
#pragma once

#include "toolbar/docking/rp_tb_toolbar_view.h"

class TrpTBTChevronItem : public TrpTBChevronItem {
  PR_CLASS(TrpTBTChevronItem, TrpTBChevronItem)

 public:
  // AOwner must be a toolbar.
  using TrpTBChevronItem::TrpTBChevronItem;
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView* View) override;
  TrpTBPopupWindowClass GetPopupWindowClass() override;
  void GetPopupPosition(TrpTBView* UpperView, TrpTBPopupWindow* PopupWindow,
                        TrpTBPopupPositionRec& Placement) override;
};

class TrpTBTChevronItemViewer : public TrpTBItemViewer {
  PR_CLASS(TrpTBTChevronItemViewer, TrpTBItemViewer)

 public:
  using TrpTBItemViewer::TrpTBItemViewer;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);
  void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) override;
};
