// The accessibility object of a view: its window as a tool bar, menu bar or popup menu whose
// children are the viewers accessible now (placed, beyond the edge or scrolled out), numbered from
// 1 in viewer order.  The view holds one counted reference and cuts the object off when it goes.
#pragma once

#include "toolbar/accessibility/rp_tb_acc.h"

class TrpTBItemViewer;
class TrpTBView;

class TrpTBViewAccObject final : public TrpTBCustomAccObject {
 public:
  explicit TrpTBViewAccObject(TrpTBView* AView) : View(AView) {}
  ~TrpTBViewAccObject() override;
  // Null once the view is gone.
  TrpTBView* View;
  void ClientIsDestroying() override { View = nullptr; }

  HRESULT get_accParent(TInterfacePtr<IOleDispatch>& Parent) override;
  HRESULT get_accChildCount(LONG* Count) override;
  HRESULT get_accChild(const VARIANT& Child, TInterfacePtr<IOleDispatch>& Result) override;
  HRESULT get_accName(const VARIANT& Child, TOleText& Name) override;
  HRESULT get_accValue(const VARIANT&, TOleText& Value) override { return NoAccText(Value); }
  HRESULT get_accDescription(const VARIANT&, TOleText& Description) override { return NoAccText(Description); }
  HRESULT get_accRole(const VARIANT& Child, VARIANT& Role) override;
  HRESULT get_accState(const VARIANT& Child, VARIANT& State) override;
  HRESULT get_accHelp(const VARIANT&, TOleText& Help) override { return NoAccText(Help); }
  HRESULT get_accHelpTopic(TOleText& HelpFile, const VARIANT& Child, LONG* Topic) override;
  HRESULT get_accKeyboardShortcut(const VARIANT& Child, TOleText& Shortcut) override;
  HRESULT get_accFocus(VARIANT& Focus) override;
  HRESULT get_accSelection(VARIANT& Selection) override;
  HRESULT get_accDefaultAction(const VARIANT&, TOleText& Action) override { return NoAccText(Action); }
  HRESULT accSelect(LONG, const VARIANT&) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height, const VARIANT& Child) override;
  HRESULT accNavigate(LONG Direction, const VARIANT& Start, VARIANT& End) override;
  HRESULT accHitTest(LONG Left, LONG Top, VARIANT& Child) override;
  HRESULT accDoDefaultAction(const VARIANT&) override { return S_FALSE; }
  HRESULT put_accName(const VARIANT&, const TOleText&) override { return S_FALSE; }
  HRESULT put_accValue(const VARIANT&, const TOleText&) override { return S_FALSE; }

 private:
  HWND HostWnd() const;
  LONG ChildCount() const;
  // The N-th (from 1) viewer accessible now; null when there is none.
  TrpTBItemViewer* ChildViewer(LONG N) const;
  // The object of child N as a client sees it: a windowed control's own object, else the
  // viewer's; E_INVALIDARG when there is no such child.
  HRESULT ChildObject(LONG N, TInterfacePtr<IOleDispatch>& Result);
};

// Every accessibility object's screen rectangle as left, top, width and height.
void AccRectResult(const TRect& R, LONG* Left, LONG* Top, LONG* Width, LONG* Height);
