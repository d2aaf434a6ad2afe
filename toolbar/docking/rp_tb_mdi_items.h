// The menu bar of an MDI frame form while the active MDI child is maximised: the child's own
// caption then lies outside the MDI client, so the bar takes its part.  Its leading item is the
// child's system menu (Restore, Minimize, Close) and its window buttons, at the bar's end, are the
// child's minimise, restore and close buttons.  Each acts on whatever child is active when used.
#pragma once

#include "platform/classes/type_info/type_info.h"
#include "toolbar/support/rp_tb_hook.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/views/rp_tb_item_viewer.h"

class TCustomForm;
class TrpTBCustomToolbar;

PR_ENUM(TrpTBMDICommand, mdcMinimize, mdcRestore, mdcClose)

// Carries out Command on Frame's active MDI child when clicked: a caption button among the window
// buttons (AsButton), else an entry of the system menu.
class TrpTBMDICommandItem : public TrpTBCustomItem {
 public:
  TrpTBMDICommandItem(TCustomForm* Frame, TrpTBMDICommand Command, bool AsButton);
  TrpTBMDICommand Command() const { return command_; }
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView* View) override;
  void Click() override;

 private:
  TCustomForm* frame_;
  TrpTBMDICommand command_;
  bool asButton_;
};

// The window buttons: 16 x 14 caption buttons, sunken while pushed.
class TrpTBMDIButtonViewer : public TrpTBItemViewer {
 public:
  using TrpTBItemViewer::TrpTBItemViewer;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);
  void MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) override;
  void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) override;
};

// The system menu of Frame's active MDI child: a small window glyph opening Restore, Minimize
// and Close.
class TrpTBMDISystemMenuItem : public TrpTBCustomItem {
 public:
  explicit TrpTBMDISystemMenuItem(TCustomForm* Frame);
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView* View) override;
};

class TrpTBMDISystemMenuViewer : public TrpTBItemViewer {
 public:
  using TrpTBItemViewer::TrpTBItemViewer;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);
  void MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) override;
  void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) override;
};

// The window-button group: a plain item whose subitems are the three buttons.
TrpTBCustomItem* NewMDIWindowButtons(TCustomForm* Frame);

// Adds Bar to the bars kept in step with their frames' MDI children (Watch), or takes it away.
void WatchMDIChildren(TrpTBCustomToolbar* Bar, bool Watch);
// The hook handler that keeps the MDI menu bars in step with their frames' children (window moves,
// sizes, z-order and destruction).
void MDIChildWatchHook(TrpTBHookProcType Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);
