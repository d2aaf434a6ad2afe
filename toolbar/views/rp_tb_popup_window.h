// Popup windows: a submenu, a toolbar button's drop-down, a chevron list or a context menu shows in
// a top-most tool window without a caption that holds one popup view.  The window draws a 3-pixel
// frame of its own (non-client), paints its view and the scroll arrows of a menu taller than its
// monitor, and runs the view's timers (window timers 9000..9003).  It never takes the mouse capture
// itself: the menu loop (rp_tb_modal_handler.h) holds it.
//
// Showing: unless the menu animation is off or the window refuses (message 1578 with wParam 1
// answered non-zero), a popup is revealed by the menu animation; otherwise it shows at once and
// 1578 with wParam 3 follows.  When an animation finishes, 1578 with wParam 2 follows.
#pragma once

#include <memory>

#include "platform/ui/controls/custom_control.h"
#include "toolbar/views/rp_tb_view.h"

inline constexpr UINT WM_TB_POPUP_ANIMATION = 1578;   // wParam 1: may it animate? 2: animated, 3: shown
inline constexpr Integer kPopupBorder = 3;              // frame thickness on each side, pixels
inline constexpr Integer kScrollArrowBand = 19;

class TrpTBPopupView : public TrpTBView {
  PR_CLASS(TrpTBPopupView, TrpTBView)

 public:
  using TrpTBView::TrpTBView;
  TFont* ItemFont() override;

 protected:
  // The window's size for a content of Width x Height at its current position.
  void FitWindow(Integer Width, Integer Height) override;
  HWND TimerWindow() override;
};

class TrpTBPopupWindow;
// Makes the view of a popup window (the window is its owner and host; not in a toolbar; no
// priority kept).
using TrpTBPopupViewClass = TrpTBPopupView* (*)(TrpTBPopupWindow* Window, TrpTBView* AUpperView,
                                                TrpTBCustomItem* AItem, bool ADesignMode);
template <class View>
TrpTBPopupView* MakePopupView(TrpTBPopupWindow* Window, TrpTBView* AUpperView, TrpTBCustomItem* AItem,
                              bool ADesignMode);

class TrpTBPopupWindow : public TCustomControl {
  PR_CLASS(TrpTBPopupWindow, TCustomControl)

 public:
  TrpTBPopupWindow(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem, bool ADesignMode);
  ~TrpTBPopupWindow() override;
  // Class-level hook: the class of the window's view.  The constructor makes the view, and a C++
  // constructor cannot reach a descendant's overrides, so a descendant that answers another class
  // declares its own hook and hands it to the protected constructor.
  static TrpTBPopupViewClass GetViewClass();
  TrpTBPopupView* View() const { return view_.get(); }
  // The frame thickness on each side.
  virtual void GetNCSize(TPoint& Size) { Size = TPoint{kPopupBorder, kPopupBorder}; }
  bool ShownOnce = false;
  Byte SlideFlags = 0;

 protected:
  TrpTBPopupWindow(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem, bool ADesignMode,
                   TrpTBPopupViewClass ViewClass);
  virtual void PaintScrollArrows();
  // The non-client frame on the window DC (window coordinates).
  virtual void PaintFrame(HWND Wnd, HDC DC);
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWindowHandle() override;
  void Dispatch(TMessage& Message) override;
  void Paint() override;
  void BeforeDestruction() override;

 private:
  void NCCalcSize(TMessage& Message);
  void NCPaint(TMessage& Message);
  void ShowingChanged();
  bool ShouldAnimate();
  void HintShow(TMessage& Message);
  void ViewTimer(TMessage& Message);
  static void PaintPopupFrame(HWND Wnd, HDC DC, void* AppData);

  std::unique_ptr<TrpTBPopupView, TObjectDeleter> view_;
};

template <class View>
TrpTBPopupView* MakePopupView(TrpTBPopupWindow* Window, TrpTBView* AUpperView, TrpTBCustomItem* AItem,
                              bool ADesignMode) {
  return new View(Window, AUpperView, AItem, Window, false, ADesignMode, false);
}

// Whether Control is a popup window whose view belongs to Root's open chain.
bool IsPopupOfChain(TControl* Control, TrpTBView* Root);
