// The accessibility object of an item viewer: the item as a menu item, button or text with its
// name, shortcut, state and default action.  Actions a client asks for run later on the window
// thread (PostAccAction), so no menu loop runs inside the client's call.  The viewer holds no
// reference: the object lives while clients hold it and is cut off when the viewer goes.
#pragma once

#include "toolbar/accessibility/rp_tb_acc.h"

class TrpTBItemViewer;

class TrpTBItemViewerAccObject final : public TrpTBCustomAccObject {
 public:
  explicit TrpTBItemViewerAccObject(TrpTBItemViewer* AViewer) : Viewer(AViewer) {}
  ~TrpTBItemViewerAccObject() override;
  // Null once the viewer is gone.
  TrpTBItemViewer* Viewer;
  void ClientIsDestroying() override { Viewer = nullptr; }
  // The deferred action (Execute: the default action, else a selection).
  void DoAccAction(bool Execute);

  HRESULT get_accParent(TInterfacePtr<IOleDispatch>& Parent) override;
  HRESULT get_accChildCount(LONG* Count) override;
  HRESULT get_accChild(const VARIANT& Child, TInterfacePtr<IOleDispatch>& Result) override;
  HRESULT get_accName(const VARIANT& Child, TOleText& Name) override;
  HRESULT get_accValue(const VARIANT& Child, TOleText& Value) override;
  HRESULT get_accDescription(const VARIANT&, TOleText& Description) override { return NoAccText(Description); }
  HRESULT get_accRole(const VARIANT& Child, VARIANT& Role) override;
  HRESULT get_accState(const VARIANT& Child, VARIANT& State) override;
  HRESULT get_accHelp(const VARIANT&, TOleText& Help) override { return NoAccText(Help); }
  HRESULT get_accHelpTopic(TOleText& HelpFile, const VARIANT& Child, LONG* Topic) override;
  HRESULT get_accKeyboardShortcut(const VARIANT& Child, TOleText& Shortcut) override;
  HRESULT get_accFocus(VARIANT& Focus) override;
  HRESULT get_accSelection(VARIANT& Selection) override;
  HRESULT get_accDefaultAction(const VARIANT& Child, TOleText& Action) override;
  HRESULT accSelect(LONG Flags, const VARIANT& Child) override;
  HRESULT accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height, const VARIANT& Child) override;
  HRESULT accNavigate(LONG Direction, const VARIANT& Start, VARIANT& End) override;
  HRESULT accHitTest(LONG Left, LONG Top, VARIANT& Child) override;
  HRESULT accDoDefaultAction(const VARIANT& Child) override;
  HRESULT put_accName(const VARIANT&, const TOleText&) override { return S_FALSE; }
  HRESULT put_accValue(const VARIANT&, const TOleText&) override { return S_FALSE; }

 private:
  bool SubmenuOpen() const;
  LONG StateBits() const;
  // The nearest viewer before (Forward false) or after this one that is accessible now.
  TrpTBItemViewer* Neighbour(bool Forward) const;
  // The screen point in the host control's client coordinates.
  TPoint ClientPoint(LONG Left, LONG Top) const;
};

// The item is enabled and selectable.
bool IsItemSelectable(TrpTBItemViewer* Viewer);
// The viewer's host window can take input now: not designing, shown, enabled up the chain, and
// either running a menu loop or the active window (or inside it).
bool IsWindowAccessible(TrpTBItemViewer* Viewer);
// Accessible now, selectable and in an accessible window.
bool IsAvailable(TrpTBItemViewer* Viewer);
