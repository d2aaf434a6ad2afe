// The themed popup window: its frame, border width and background come from the current theme,
// and it casts the theme's kind of shadow:
//   kind 1  the system's drop shadow (the window class gains CS_DROPSHADOW and the name's "S");
//   kind 2  shadow windows that leave out the toolbar button that opened the popup;
//   kind 3  shadow windows all round.
// Shadow windows exist only while the popup is shown (made once it is shown, rebuilt on every move
// or size change, freed with the window).  A list-box popup (view type 0x2002) casts none.
#pragma once

#include <memory>

#include "toolbar/support/rp_tb_shadows.h"
#include "toolbar/views/rp_tb_popup_window.h"

// The themed popup window's view (it adds nothing to the popup view).
class TrpTBTPopupView : public TrpTBPopupView {
  PR_CLASS(TrpTBTPopupView, TrpTBPopupView)

 public:
  using TrpTBPopupView::TrpTBPopupView;
};

class TrpTBTPopupWindow : public TrpTBPopupWindow {
  PR_CLASS(TrpTBTPopupWindow, TrpTBPopupWindow)

 public:
  // The inherited constructor with a view class, for descendants that answer another one.
  using TrpTBPopupWindow::TrpTBPopupWindow;
  TrpTBTPopupWindow(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem, bool ADesignMode);
  ~TrpTBTPopupWindow() override;
  static TrpTBPopupViewClass GetViewClass();
  static TrpTBPopupWindow* Make(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem, bool ADesignMode);

  // Screen rectangle of the control that opened the popup; empty when none.
  TRect ExcludeRect{0, 0, 0, 0};
  TShadows* Shadows() const { return shadows_.get(); }
  void GetNCSize(TPoint& Size) override;

  virtual void CreateShadow();
  virtual void DestroyShadow();
  virtual bool ShadowAllowed();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  void PaintFrame(HWND Wnd, HDC DC) override;

 private:
  DWORD PopupViewType();
  // The rectangle the shadows leave out (screen coordinates), empty for none.
  TRect ShadowExclusion();
  // The rectangle of the toolbar button that opened the popup, in the popup window's coordinates.
  TRect OpenerRect();
  // The viewer of the upper view that opened this popup when it is a themed one or the chevron.
  TrpTBItemViewer* Opener(TrpTBView* Upper);
  void EraseBackground(TMessage& Message);
  void WindowPosChanged(TMessage& Message);

  std::unique_ptr<TShadows> shadows_;
};

// The popup a toolbar's chevron opens: a themed popup that tells its kind (view type 0x2008) and
// lets its shadows and frame leave out the chevron whatever viewer shows it.
class TrpTBTChevronPopupWindow : public TrpTBTPopupWindow {
  PR_CLASS(TrpTBTChevronPopupWindow, TrpTBTPopupWindow)

 public:
  using TrpTBTPopupWindow::TrpTBTPopupWindow;
  static TrpTBPopupWindow* Make(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem, bool ADesignMode);
};
