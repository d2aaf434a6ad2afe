// The themed toolbar: the toolbar's view with its themed items' viewers, its background, docked
// frame and floating frame are painted by the current theme.  Its Color is clNone by default; it then paints with its effective colour: the
// parent's when it stands on a form by itself, else the theme's colour for its view type.  It
// answers the themed layer's questions (TBM_GETVIEWTYPE, TBM_GETEFFECTIVECOLOR) and repaints on
// every theme change (TBM_THEMECHANGE).
#pragma once

#include <vector>

#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/themed_bars/rp_tbt_chevron.h"
#include "toolbar/themes/rp_tbt_theme.h"

// Whether the theme paints the items opaque (view type bit TVT_OPAQUE): itAuto only on a toolbar
// that stands on its form by itself.
PR_ENUM(TrpTBTItemTransparency, itAuto, itEnable, itDisable)

// The themed toolbar's view (it adds nothing to the toolbar view).
class TrpTBTToolbarView : public TrpTBToolbarView {
  PR_CLASS(TrpTBTToolbarView, TrpTBToolbarView)

 public:
  using TrpTBToolbarView::TrpTBToolbarView;
};

class TrpTBTToolbar : public TrpTBCustomToolbar {
  PR_CLASS(TrpTBTToolbar, TrpTBCustomToolbar)

 public:
  explicit TrpTBTToolbar(TComponent* AOwner);
  ~TrpTBTToolbar() override;
  static TClass GetViewClass() { return ClassOf<TrpTBTToolbarView>(); }
  static TClass GetChevronItemClass() { return ClassOf<TrpTBTChevronItem>(); }

  TColor EffectiveColor() const { return effectiveColor_; }
  TrpTBTItemTransparency ItemTransparency() const { return itemTransparency_; }
  void SetItemTransparency(TrpTBTItemTransparency Value);
  // Pixels within which the floating window snaps to the work area's edges; 0 off, negative is 0.
  Integer SnapDistance() const { return snapDistance_; }
  void SetSnapDistance(Integer Value);
  // Neither docked nor floating.
  bool IsStandalone() const { return !Docked() && !Floating(); }

  void SetParent(TWinControl* AParent) override;
  // The description of the docked frame the theme draws (only asked while docked).
  virtual void GetToolbarInfo(TrpTBTToolbarDrawInfo& Info);
  void UpdateEffectiveColor();
  // Tells every child control the effective colour (CM_PARENTCOLORCHANGED, WParam 1).
  void BroadcastEffectiveColor();
  void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) override;
  void GetFloatingBorderSize(TSize& Size) override;
  // Paints the view's viewers at once, then lets only the background between them be repainted:
  // the placed viewers' bounds (hosted controls aside) are validated again after the client area
  // was invalidated (or, with Frame, after the whole window was redrawn).
  void RepaintBetweenItems(bool Frame);

  void Dispatch(TMessage& Message) override;

 protected:
  TrpTBTToolbar(TComponent* AOwner, const TrpTBToolbarClasses& Classes);
  TClass GetFloatingWindowParentClass() override;

 private:
  // The bounds of the view's placed viewers that host no control.
  std::vector<TRect> ViewerRects();
  void ThemeChanged(TMessage& Message);
  void ColorChanged();
  void ParentColorChanged(TMessage& Message);
  void EraseBackground(TMessage& Message);

  TColor effectiveColor_;
  TrpTBTItemTransparency itemTransparency_ = itAuto;
  Integer snapDistance_ = 0;
  // Between the beginning and the end of a theme change, size updates are held back.
  bool inThemeChange_ = false;
};
