// The themed item viewers: they measure an item from the current theme's metrics and margins and
// paint it by filling a TrpTBTItemDrawInfo and calling the theme (button or menu row, drop-down
// and split arrows, caption, image or check mark, separator).  They draw nothing themselves.
//
// Toolbar style (a toolbar, or a tool-box popup): 6 pixels around the content, the image left of
// or above the caption, a rotated caption in a vertical toolbar.  Menu style: the theme's margins
// of a menu row, an image column as wide as GetPopupMargin, the caption, the shortcut text and
// room for the submenu arrow.
#pragma once

#include <string>

#include "platform/gdi/objects/geometry.h"
#include "toolbar/themes/rp_tbt_theme.h"
#include "toolbar/views/rp_tb_item_viewer.h"

class TFont;

// The draw info's HoverKind of a viewer: 0 not hot, 2 hot, 1 hot while disabled unless the mouse
// made it hot.
Byte ThemedHoverKind(bool IsHot, bool Enabled, TrpTBView* View);

class TrpTBTItemViewer : public TrpTBItemViewer {
  PR_CLASS(TrpTBTItemViewer, TrpTBItemViewer)

 public:
  using TrpTBItemViewer::TrpTBItemViewer;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);

  void MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) override;
  Integer AccessibleRole() override;
  bool UsesToolbarSize() override;
  bool UsesToolbarStyle() override;
  bool PointInButtonPart(Integer X, Integer Y) override;
  void HandleMouseUp(Integer X, Integer Y, bool MouseWasDownOnMenu) override;
  void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) override;

  // Called before a caption or shortcut text is drawn; clearing PaintDefault skips the theme's
  // drawing of it.
  virtual void DoPaintCaption(TCanvas*, const TRect&, TRect&, bool, bool&) {}
  // 1 in toolbar style, else 2.
  virtual Integer GetItemType() { return UsesToolbarStyle() ? 1 : 2; }
  // The image through the theme, then the item's OnDrawImage.
  virtual void DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo);
  // Bold for the default item, then the item's font settings and OnAdjustFont.
  virtual void DoAdjustFont(TFont* Font, Integer StateFlags);
  virtual bool IsImageShown();
  // The effective images' size; (0, 0) without images.
  void GetImageSize(TSize& Size);
  // DT_HIDEPREFIX while the view hides accelerator underlines, else 0.
  UINT GetTextFlags();
  // The box Text takes in the view's item font adjusted for StateFlags; a rotated caption
  // answers (text height, text width).
  void GetTextSize(TCanvas* Canvas, const std::string& Text, UINT TextFlags, bool Rotated, Integer StateFlags,
                   TSize& Size);

  // Always true: a themed button is one pixel wider beside its image.
  const bool Wide = true;

 private:
  struct PaintState;
  void MeasureToolbarStyle(const TSize& Image, const TSize& Text, bool Rotated, Integer& Width, Integer& Height);
  void MeasureMenuStyle(TCanvas* Canvas, const TSize& Image, TSize Text, Integer& Width, Integer& Height);
  TrpTBTItemDrawInfo MakeItemInfo(PaintState& S, bool IsHot, bool IsPushed);
  void PaintToolbarButton(TCanvas* Canvas, PaintState& S);
  void PaintCaption(TCanvas* Canvas, const TRect& ClientArea, PaintState& S);
  void PaintShortCut(TCanvas* Canvas, const TRect& ClientArea, PaintState& S);
  void PaintImage(TCanvas* Canvas, const TRect& ClientArea, PaintState& S);
  void PaintText(TCanvas* Canvas, const TRect& ClientArea, TRect C, const std::string& Text, UINT Flags, bool Rotated,
                PaintState& S);
};

class TrpTBTSeparatorItemViewer : public TrpTBSeparatorItemViewer {
  PR_CLASS(TrpTBTSeparatorItemViewer, TrpTBSeparatorItemViewer)

 public:
  using TrpTBSeparatorItemViewer::TrpTBSeparatorItemViewer;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);
  void MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) override;
  bool UsesToolbarSize() override;
  bool UsesToolbarStyle() override;
  void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) override;
};
