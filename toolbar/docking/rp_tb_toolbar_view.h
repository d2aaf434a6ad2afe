// A toolbar's view and its chevron.  The view lays the toolbar's items out with the room the
// toolbar gives it and sizes the toolbar to the result; the chevron item (last on the toolbar,
// enabled only while items are hidden) opens a popup of exactly the items the layout hid.
#pragma once

#include "toolbar/items/rp_tb_item.h"
#include "toolbar/views/rp_tb_item_viewer.h"
#include "toolbar/views/rp_tb_view.h"

class TrpTBCustomToolbar;

// The chevron item's default hint ("More Buttons", no long part).
inline constexpr TResStringRec STBChevronHint = {65093, "More Buttons|"};

class TrpTBToolbarView : public TrpTBView {
  PR_CLASS(TrpTBToolbarView, TrpTBView)

 public:
  // AOwner must be a toolbar; it is the host, and its Items the source.
  explicit TrpTBToolbarView(TComponent* AOwner);
  TrpTBCustomToolbar* Toolbar() const { return toolbar_; }
  void InvalidateLayout() override;
  TFont* ItemFont() override;

 protected:
  friend class TrpTBCustomToolbar;
  void FitWindow(Integer W, Integer H) override;
  void DoUpdateLayout(TPoint& Size) override;
  TrpTBCustomItem* ChevronItem() override;
  TrpTBCustomItem* WindowButtonsItem() override;
  TrpTBCustomItem* LeadingItem() override;

 private:
  // Whether a new layout resizes the toolbar: with AutoResize, and always docked or floating
  // (the dock or the floating window then fits around it).
  bool AutoResizeApplies() const;

  TrpTBCustomToolbar* toolbar_;
};

class TrpTBChevronItem : public TrpTBCustomItem {
  PR_CLASS(TrpTBChevronItem, TrpTBCustomItem)

 public:
  // AOwner must be a toolbar.
  explicit TrpTBChevronItem(TComponent* AOwner);
  TrpTBView* ChevronSourceView() override;
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView* View) override;

 private:
  TrpTBCustomToolbar* toolbar_;
};

class TrpTBChevronItemViewer : public TrpTBItemViewer {
  PR_CLASS(TrpTBChevronItemViewer, TrpTBItemViewer)

 public:
  using TrpTBItemViewer::TrpTBItemViewer;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);
  void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) override;
};

// The caption the chevron shows for Hint: its short part with every "&" doubled.
std::string ChevronCaptionOf(const std::string& Hint);
