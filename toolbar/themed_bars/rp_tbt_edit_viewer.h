// The viewer of themed edit items: the box, its caption in menus and an optional image, measured
// with the theme's metrics and drawn by the theme (DrawMenuItemFrame, DrawCaption, DrawEditItem).
// The edit height follows the theme's EvenEditHeight: rounded up to even when it holds, made odd
// otherwise.  During edit mode it counts typed character keys for auto-completion and passes the
// control's changes to the item (TrpTBTEditItem::HandleEditChange).
#pragma once

#include "toolbar/themes/rp_tbt_theme.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "toolbar/views/rp_tb_edit_viewer.h"

class TrpTBTEditItemViewer : public TrpTBEditItemViewer {
  PR_CLASS(TrpTBTEditItemViewer, TrpTBEditItemViewer)

 public:
  using TrpTBEditItemViewer::TrpTBEditItemViewer;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);
  TrpTBTEditItem* ThemedItem() const { return static_cast<TrpTBTEditItem*>(Item()); }

  // The edit control's window procedure before this viewer took it over.
  TWndMethod SavedWndProc;

  void MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) override;
  // Reports the final text through OnChange when it differs from the last one reported.
  bool RequestExecute() override;
  // Also in a tool-box popup.
  bool UsesToolbarSize() override;
  bool UsesToolbarStyle() override;
  void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) override;
  TClass GetEditControlClass() override;
  void GetEditRect(TRect& R) override;

  // Counts character keys going down and up; true would keep the message from the control.
  virtual bool HandleEditMessage(TMessage& Message);
  virtual void GetItemInfo(TrpTBTItemDrawInfo& ItemInfo, bool IsHot, bool IsPushed, bool Embossed);
  virtual void GetEditInfo(TrpTBTEditDrawInfo& EditInfo);
  // Room for the image left of the text, and for nothing right of it.
  virtual Integer GetIndentBefore();
  virtual Integer GetIndentAfter() { return 0; }
  virtual bool ShowImage() { return ThemedItem()->ShowImage(); }
  // Takes over the edit control's changes and messages (the item's DoBeginEdit calls it).
  void HookEditControl();

 private:
  void EditChanged(TObject* Sender);
  void EditWndProc(TMessage& Message);
  // The caption's size in the item font (height with external leading); (0, 0) without one.
  TSize MeasureEditCaption();
  Integer GetEditTextHeight();
  // Pixels the caption takes in a menu row, margins included; 0 without a caption.
  Integer CaptionSpace();
  // Draws the caption of a menu row and answers the box's rectangle.
  TRect PaintMenuPart(TCanvas* Canvas, const TRect& ClientArea, const TrpTBTItemDrawInfo& Info);
  void PaintText(TCanvas* Canvas, const TRect& R);
};
