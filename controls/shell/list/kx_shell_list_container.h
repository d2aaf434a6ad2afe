// The shell list view as a library control: TkxCustomShellListView is the container around
// TkxInnerShellListView; it draws the border and the emulated scroll bars, and calls each event
// with itself as Sender.  No published descendant exists: the shell tree view and the shell combo
// box link to it.
//
// TkxInnerShellListView forwards its input to the container (kx_shell_inner_control.h) and paints
// the column header of the report style with the container's look-and-feel painter: it takes over
// the "SysHeader32" window the list view makes (announced by WM_PARENTNOTIFY), paints every column
// and the area right of the last one as header items, with a pressed column while the left button
// is held on it (not on a divider) and a hot column under the cursor when ColumnClick is on and no
// column has an image (kx_shell_list_header.cpp).
#pragma once

#include <memory>

#include "controls/editors/framework/kx_edit_repository.h"
#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_painter.h"
#include "controls/shell/kx_shell_inner_control.h"
#include "controls/shell/list/kx_shell_list_view.h"
#include "platform/ui/controls/control_canvas.h"

class TkxCustomShellListView;

// What the list view tells the header painting of one position (a column, or the area after the
// last one), through 0x807D.
struct THeaderItemInfo {
  Integer ImageIndex = -1;   // into the list's small images; -1 for none and for the last area
  TRect Bounds{};            // header coordinates
  Byte Alignment = 0;        // TAlignment of the column
  Byte SortMark = 0;         // always 0 here
  Byte State = 0;            // TkxButtonState
  std::string Caption;
};

// Sent to the header window and answered by the list view: fill the THeaderItemInfo at lParam for
// the column position in wParam.
inline constexpr UINT KXSM_HEADERITEMINFO = 0x807D;

class TkxInnerShellListView : public TkxShellInnerControl<TkxCustomInnerShellListView, TkxCustomShellListView> {
  PR_CLASS(TkxInnerShellListView, TkxCustomInnerShellListView)

 public:
  explicit TkxInnerShellListView(TComponent* AOwner);
  ~TkxInnerShellListView() override;

  TkxCustomShellListView* Container() const { return container_; }
  HWND HeaderHandle() const { return header_; }
  int PressedIndex() const { return pressedIndex_; }

  virtual void PaintHeader();
  virtual void InvalidateHeader();
  // The container's OnChange for a change with an item, then its scroll bars (also when it raises).
  virtual void HandleItemChange(TObject* Sender, TListItem* Item, TItemChange Change);
  bool DoCompare(TkxShellFolder* folder1, TkxShellFolder* folder2, int& result) override;

  void WndProc(TMessage& Message) override;

 protected:
  bool MovesScrollBars(const TMessage& Message) const override;
  void CreateParams(TCreateParams& Params) override;

 private:
  friend class TkxCustomShellListView;
  void TakeOverHeader(HWND header);
  void ReleaseHeader();
  void HeaderWndProc(TMessage& Message);
  void FillHeaderItemInfo(int position, THeaderItemInfo& info);
  void PaintHeaderPosition(int position, int count);
  TRect HeaderItemRect(int index) const;
  int OrderToIndex(int position) const;
  int HotIndex() const;
  bool HotTracking() const;

  std::unique_ptr<TControlCanvas> listCanvas_;
  std::unique_ptr<TkxCanvas> canvas_;
  WNDPROC headerOldProc_ = nullptr;
  HWND header_ = nullptr;
  WNDPROC headerInstance_ = nullptr;
  int pressedIndex_ = -1;
};

using TkxShellBeforeNavigationEvent = Event<void(TObject* Sender, LPCITEMIDLIST APidl)>;

class TkxCustomShellListView : public TkxShellContainer<TkxInnerShellListView> {
  PR_CLASS(TkxCustomShellListView, TkxContainer)

 public:
  explicit TkxCustomShellListView(TComponent* AOwner);

  TkxInnerShellListView* InnerListView() const { return inner_.get(); }

  // Used by the linked controls.
  void ShowFolder(LPCITEMIDLIST List) { inner_->ShowFolder(List); }
  TkxShellListRoot* Root() const { return inner_->Root(); }
  TIconOptions* IconOptions() const { return inner_->IconOptions(); }
  bool ShowColumnHeaders() const { return inner_->ShowColumnHeaders(); }
  void SetShowColumnHeaders(bool Value) { inner_->SetShowColumnHeaders(Value); }
  TkxShellListViewOptions* Options() const { return inner_->Options(); }

  TkxShellBeforeNavigationEvent OnBeforeNavigation;
  TLVChangeEvent OnChange;
  TNotifyEvent OnRootChanged;
  TkxShellCompareEvent OnCompare;
  TLVSelectItemEvent OnSelectItem;

  // Fires OnRootChanged, then updates the scroll bars (also when the handler raises).
  void RootChangedNotify() override;

 protected:
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override;
  void HandleLookAndFeelChange(TkxLookAndFeel* Sender, TkxLookAndFeelValues Values) override;

 private:
  friend class TkxShellInnerControl<TkxCustomInnerShellListView, TkxCustomShellListView>;
  friend class TkxInnerShellListView;
  void RouteInnerEvents();
  void ThumbTrack(TScrollBarKind Kind, Integer Position);
};
