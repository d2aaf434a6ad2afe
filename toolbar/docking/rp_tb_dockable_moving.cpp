// Moving a dockable window: the candidate docks, the drop zone of each, the row a drop lands in,
// and the live or outlined result while the mouse is captured.
#include <algorithm>
#include <cstdlib>

#include "platform/core/numbers/mul_div.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_pos.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/docking/rp_tb_drag_support.h"
#include "toolbar/docking/rp_tb_floating_window.h"
#include "toolbar/support/rp_tb_messages.h"
#include "toolbar/support/rp_tb_monitors.h"

namespace {

// Past this many pixels along its own row, a squeezed window starts sliding.
constexpr Integer kSlideThreshold = 9;
// How far (pixels) outside a dock a drop still reaches it, shared by the grab proportion.
constexpr Integer kDockZone = 25;

bool MovingOnLeftRight(TrpTBDock* Dock) { return Dock->Position() == dpLeft || Dock->Position() == dpRight; }

// The frame plus caption a floating window puts around its content.
TRect MovingFloatingNC(TrpTBCustomDockableWindow* Bar) {
  // The top side carries the caption as well as the border, so the sides differ.
  TSize border{};
  Bar->GetFloatingBorderSize(border);
  const Integer caption = Bar->ShowCaption() ? GetSystemMetrics(SM_CYSMCAPTION) : 0;
  return TRect{border.cx, border.cy + caption, border.cx, border.cy};
}

// Whether Control is Bar or lies inside it (a dock there cannot take Bar).
bool MovingInsideBar(TControl* Control, TrpTBCustomDockableWindow* Bar) {
  // Climbs the parent chain up to its end; a null Control gives false.
  for (TControl* c = Control; c != nullptr; c = c->Parent())
    if (c == Bar) return true;
  return false;
}

TRect MovingWindowRect(HWND Wnd) {
  TRect r{};
  GetWindowRect(Wnd, &r);
  return r;
}

}  // namespace

// One drag: what the window may drop into and where it would land.
class TrpTBDockableMover {
 public:
  explicit TrpTBDockableMover(TrpTBCustomDockableWindow* Bar) : bar_(Bar) {}
  void Run(Integer InitX, Integer InitY);

  struct RowSize {
    Integer Thickness;
    bool Full;  // the row holds a FullSize window
  };
  // The row a drop at P (pixels across the dock) goes to; NewRow: a row opened before it.
  static Integer GetRowAtPosition(const std::vector<RowSize>& Rows, Integer P, bool BarFullSize, bool& NewRow);

 private:
  // Measured once when the drag starts, so the drop zones and rows stay fixed although docks
  // change size during a live drag.
  struct Target {
    TrpTBDock* Dock;  // nullptr: floating
    TRect DockRect;
    TPoint Size;
    std::vector<RowSize> Rows;
  };

  void Start(Integer InitX, Integer InitY);
  void BuildDockList();
  void AddDocks(TControl* Control);
  void AddCandidate(TrpTBDock* Dock);
  void BuildTargets();
  const Target* FindTarget(TrpTBDock* Dock) const;
  TRect CalcMoveRect(TrpTBDock* Dock) const;
  bool IsInDockZone(TrpTBDock* Dock) const;
  TrpTBDock* FindDropDock() const;
  void KeepFloatingOnScreen(const TRect& Work);
  void MouseMoved();
  void ApplyMove();
  void ApplyDockMove(const Target& To);
  void Finish();

  TrpTBCustomDockableWindow* bar_;
  TrpTBDock* startDock_ = nullptr;
  Integer startRow_ = 0;
  bool startLeftRight_ = false;
  // The window shares a row too long for the dock. While this holds, a small movement along the
  // row is watched before sliding begins.
  bool squeezed_ = false;
  // The grab point counted from the outer top left corner, and below it the window's size less
  // one; their ratio places the window under the cursor at any size.
  TPoint grabOffset_{};
  TPoint grabExtent_{};
  bool ctrlDown_ = false;
  bool preventFloating_ = false;
  std::vector<TrpTBDock*> candidates_;
  std::vector<Target> targets_;
  // False during the first step of a drag that starts floating, so a mere press near a dock does
  // not dock the window.
  bool allowDock_ = false;
  TrpTBDock* target_ = nullptr;
  // Empty when there is nowhere to drop; then nothing is applied and no outline is shown.
  TRect moveRect_{};
  TPoint startCursor_{};
  TPoint lastCursor_{};
  // The cursor used for placing, held inside the work area while floating; lastCursor_ keeps the
  // raw point.
  TPoint pos_{};
  HCURSOR savedCursor_ = nullptr;
  HDC screenDC_ = nullptr;
};

// An ordinary row takes the drop in its middle half, and its outer quarters mean a new row before
// or after it. With two rows of 40, P 5 opens a row before row 0, P 20 goes into row 0, and P 35
// falls through to the next row and opens one before row 1. If the window or the row is FullSize
// there is no middle part, and the halves decide.
Integer TrpTBDockableMover::GetRowAtPosition(const std::vector<RowSize>& Rows, Integer P, bool BarFullSize,
                                             bool& NewRow) {
  NewRow = false;
  Integer sum = 0;
  for (Integer i = 0; i < Integer(Rows.size()); ++i) {
    const Integer t = Rows[size_t(i)].Thickness;
    // A row without thickness cannot be hit, but it keeps its number, so the result still matches
    // the dock's own rows.
    if (t == 0) continue;
    const bool fullRow = BarFullSize || Rows[size_t(i)].Full;
    const Integer half = fullRow ? t / 2 : t / 4;
    if (P < sum + half) {
      NewRow = true;
      return i;
    }
    if (!fullRow && P < sum + t - half) return i;
    sum += t;
  }
  // Past the last row the number is not in use yet, so NewRow stays false.
  return Integer(Rows.size());
}

void TrpTBDockableMover::AddCandidate(TrpTBDock* Dock) {
  // The first entry is kept, and its place matters: FindDropDock takes the first dock that fits.
  if (std::find(candidates_.begin(), candidates_.end(), Dock) != candidates_.end()) return;
  if (Dock->GetAllowDrag(bar_) && bar_->CanDockTo(Dock)) candidates_.push_back(Dock);
}

void TrpTBDockableMover::AddDocks(TControl* Control) {
  auto* win = dynamic_cast<TWinControl*>(Control);
  // Skips the dragged window with all it contains, since it cannot be dropped into itself, and
  // anything not showing.
  if (win == nullptr || MovingInsideBar(win, bar_) || !win->Showing()) return;
  for (TrpTBDockPosition position : {dpTop, dpBottom, dpLeft, dpRight})
    for (Integer i = 0; i < win->ControlCount(); ++i)
      if (auto* dock = dynamic_cast<TrpTBDock*>(win->Controls(i)); dock != nullptr && dock->Position() == position)
        AddDocks(dock);
  for (Integer i = 0; i < win->ControlCount(); ++i)
    if (dynamic_cast<TrpTBDock*>(win->Controls(i)) == nullptr) AddDocks(win->Controls(i));
  // Added after its contents, so a dock nested inside another one is tried before the outer one.
  if (auto* dock = dynamic_cast<TrpTBDock*>(win)) AddCandidate(dock);
}

void TrpTBDockableMover::BuildDockList() {
  // The current dock comes first and so wins where drop zones overlap.
  if (bar_->docked_) AddCandidate(bar_->currentDock_);
  if (TCustomForm* form = bar_->GetToolWindowParentForm()) AddDocks(form);
}

void TrpTBDockableMover::BuildTargets() {
  TSize size{};
  bar_->CalcSize(false, dtFloating, true, nullptr, size);
  const TRect nc = MovingFloatingNC(bar_);
  // The null dock stands for floating, so FindTarget(nullptr) finds this entry like the others.
  targets_.push_back({nullptr, TRect{}, TPoint{size.cx + nc.Left + nc.Right, size.cy + nc.Top + nc.Bottom}, {}});
  for (TrpTBDock* dock : candidates_) {
    Target t{dock, MovingWindowRect(dock->Handle()), TPoint{bar_->Width(), bar_->Height()}, {}};
    // In its current dock the window keeps the size it has now; for the other docks the size is
    // worked out.
    if (!(bar_->docked_ && dock == bar_->currentDock_)) {
      bar_->CalcSize(false, GetDockTypeOf(dock, false), false, dock, size);
      const bool leftRight = MovingOnLeftRight(dock);
      // Adds the two-pixel frame on both sides and the handle along the dock, matching NCCalcSize.
      // Content of 100 by 22 with a handle of 8 gives 112 by 26 on a top dock and 104 by 34 on a
      // left one.
      t.Size = TPoint{size.cx + 4 + (leftRight ? 0 : bar_->DragHandleSize()),
                      size.cy + 4 + (leftRight ? bar_->DragHandleSize() : 0)};
    }
    for (Integer row = 0; row <= dock->GetHighestRow(true); ++row) {
      bool full = false;
      const Integer thickness = dock->GetRowThickness(row, full);
      t.Rows.push_back({thickness, full});
    }
    targets_.push_back(std::move(t));
  }
}

const TrpTBDockableMover::Target* TrpTBDockableMover::FindTarget(TrpTBDock* Dock) const {
  for (const Target& t : targets_)
    if (t.Dock == Dock) return &t;
  return nullptr;
}

TRect TrpTBDockableMover::CalcMoveRect(TrpTBDock* Dock) const {
  const Target* t = FindTarget(Dock);
  if (t == nullptr) return TRect{};
  // Keeps the cursor at the same share of the window when the size changes. Grabbed at 50 in a
  // window 200 wide (extent 199), a shape 101 wide starts 25 pixels left of the cursor. Start
  // keeps the extents at 1 or more, so the division holds.
  const Integer x = pos_.X - MulDiv(t->Size.X - 1, grabOffset_.X, grabExtent_.X);
  const Integer y = pos_.Y - MulDiv(t->Size.Y - 1, grabOffset_.Y, grabExtent_.Y);
  return Bounds(x, y, t->Size.X, t->Size.Y);
}

bool TrpTBDockableMover::IsInDockZone(TrpTBDock* Dock) const {
  // Dock must be one of the targets, as the result is used unchecked.
  TRect r = FindTarget(Dock)->DockRect;
  InflateRect(&r, 3, 3);
  const TRect m = CalcMoveRect(Dock);
  // The zone of 25 pixels is split by the grab point: held at its left edge, the window reaches a
  // dock from 25 pixels to the left of it and none to the right; held at its right edge, the other
  // way round.
  const Integer dx = MulDiv(kDockZone, grabOffset_.X, grabExtent_.X);
  const Integer dy = MulDiv(kDockZone, grabOffset_.Y, grabExtent_.Y);
  if (pos_.X < r.Left - (kDockZone - dx) || pos_.X >= r.Right + dx) return false;
  // Docks at the left and right get no extra reach up or down, so the cursor has to be level with
  // them.
  if (MovingOnLeftRight(Dock) && (pos_.Y < r.Top || pos_.Y >= r.Bottom)) return false;
  if (pos_.Y < r.Top - (kDockZone - dy) || pos_.Y >= r.Bottom + dy) return false;
  TRect meet{};
  // A cursor in the zone is not enough; the window's outline must touch the dock too.
  return IntersectRect(&meet, &m, &r) != 0;
}

TrpTBDock* TrpTBDockableMover::FindDropDock() const {
  for (TrpTBDock* dock : candidates_) {
    if (!IsInDockZone(dock)) continue;
    // A handler has to refuse explicitly; after a refusal the next candidate is tried.
    bool accept = true;
    dock->OnRequestDock(dock, bar_, accept);
    if (accept) return dock;
  }
  return nullptr;
}

// Keeps a floating drop reachable: some of it inside the work area, its caption below the top.
void TrpTBDockableMover::KeepFloatingOnScreen(const TRect& Work) {
  TSize border{};
  bar_->GetFloatingBorderSize(border);
  TRect w = Work;
  InflateRect(&w, -(border.cx + 4), -(border.cy + 4));
  if (moveRect_.Bottom < w.Top) OffsetRect(&moveRect_, 0, w.Top - moveRect_.Bottom);
  if (moveRect_.Top > w.Bottom) OffsetRect(&moveRect_, 0, w.Bottom - moveRect_.Top);
  if (moveRect_.Right < w.Left) OffsetRect(&moveRect_, w.Left - moveRect_.Right, 0);
  if (moveRect_.Left > w.Right) OffsetRect(&moveRect_, w.Right - moveRect_.Left, 0);
  // Comes last and so outranks the moves above. The content starts at least 4 pixels below the top
  // of the work area: with 24 pixels of border and caption, the window may stick out by 20.
  const Integer minTop = Work.Top + 4 - MovingFloatingNC(bar_).Top;
  if (moveRect_.Top < minTop) OffsetRect(&moveRect_, 0, minTop - moveRect_.Top);
}

void TrpTBDockableMover::MouseMoved() {
  // Kept before they change, because the outline drawn last must be passed on along with the new
  // one.
  const bool oldDocking = target_ != nullptr;
  const TRect oldRect = moveRect_;
  pos_ = lastCursor_;
  // Once sliding, the window stays in its dock wherever the cursor goes, and Ctrl has no effect.
  const bool sliding = bar_->docked_ && bar_->currentDock_->KeepDraggedIndex;
  target_ = sliding ? bar_->currentDock_ : (allowDock_ && !ctrlDown_ ? FindDropDock() : nullptr);
  TRect work{};
  if (target_ == nullptr) {
    GetMonitorRectOfPoint(pos_, true, work);
    // Right and Bottom lie just outside the work area, hence the minus one.
    pos_.X = std::clamp(pos_.X, work.Left, work.Right - 1);
    pos_.Y = std::clamp(pos_.Y, work.Top, work.Bottom - 1);
  }
  moveRect_ = CalcMoveRect(target_);
  if (target_ == nullptr) KeepFloatingOnScreen(work);
  if (!preventFloating_ || target_ != nullptr) {
    ::SetCursor(sliding ? DockSlideCursor(startLeftRight_) : savedCursor_);
  } else {
    // With floating forbidden and no dock in reach, the empty rectangle keeps both this step and
    // the final drop from being applied.
    moveRect_ = TRect{};
    ::SetCursor(LoadCursorA(nullptr, IDC_NO));
  }
  // An outline drag just draws here and moves the window once at the end; a live drag moves it at
  // each step.
  if (screenDC_ != nullptr) {
    bar_->DrawDraggingOutline(screenDC_, IsRectEmpty(&moveRect_) ? nullptr : &moveRect_, oldDocking, target_ != nullptr,
                              IsRectEmpty(&oldRect) ? nullptr : &oldRect);
  } else if (!IsRectEmpty(&moveRect_)) {
    ApplyMove();
  }
}

void TrpTBDockableMover::ApplyDockMove(const Target& To) {
  TrpTBDock* dock = To.Dock;
  TRect r = moveRect_;
  // From screen coordinates to the dock's own, using the dock's place at the start of the drag.
  OffsetRect(&r, -To.DockRect.Left, -To.DockRect.Top);
  const bool leftRight = MovingOnLeftRight(dock);
  bool newRow = false;
  Integer row = bar_->dockRow_;
  if (!dock->KeepDraggedIndex) {
    // The row is chosen by the middle of the window across the dock, not by the cursor.
    const Integer across = leftRight ? (r.Left + r.Right) / 2 : (r.Top + r.Bottom) / 2;
    row = GetRowAtPosition(To.Rows, across, bar_->fullSize_, newRow);
    if (newRow) squeezed_ = false;
  }
  if (squeezed_) {
    // In its starting dock and row, a squeezed window begins to slide after more than 9 pixels
    // along the row; from then on KeepDraggedIndex preserves its order among the neighbours. Going
    // to another row or dock ends the squeezed state.
    if (dock == startDock_ && row == startRow_) {
      const Integer along = startLeftRight_ ? lastCursor_.Y - startCursor_.Y : lastCursor_.X - startCursor_.X;
      if (std::abs(along) > kSlideThreshold) {
        squeezed_ = false;
        dock->KeepDraggedIndex = true;
        ::SetCursor(DockSlideCursor(startLeftRight_));
      }
    } else {
      squeezed_ = false;
    }
  }
  bar_->dockRow_ = row;
  bar_->dockPos_ = leftRight ? r.Top : r.Left;
  bar_->SetParent(dock);
  // Live steps leave the other windows' stored positions alone. Run clears liveDragging_ before
  // the final drop, so that one is committed.
  if (!bar_->liveDragging_) dock->CommitNewPositions = true;
  bar_->DragNewRow = newRow;
  // The request for a separate row is meant for this arrangement alone; left set, it would give
  // the window its own row each time.
  const ScopeExit clearNewRow([this] { bar_->DragNewRow = false; });
  dock->ArrangeToolbars();
}

void TrpTBDockableMover::ApplyMove() {
  if (target_ != nullptr) return ApplyDockMove(*FindTarget(target_));
  // A window that has left its dock is no longer squeezed, even if it comes back.
  squeezed_ = false;
  bar_->SetFloatingPosition(TPoint{moveRect_.Left, moveRect_.Top});
  bar_->SetFloating(true);
  bar_->MoveOnScreen(true);
  bar_->Update();
}

void TrpTBDockableMover::Start(Integer InitX, Integer InitY) {
  startDock_ = bar_->docked_ ? bar_->currentDock_ : nullptr;
  startRow_ = bar_->dockRow_;
  if (startDock_ != nullptr) {
    // Set before arranging, because the arrangement reports DraggedBarSqueezed only for the
    // DraggingBar, and squeezed_ is read from that answer.
    startDock_->DraggingBar = bar_;
    startDock_->KeepDraggedIndex = false;
    startDock_->DraggedBarSqueezed = false;
    startDock_->CommitNewPositions = true;
    startDock_->ArrangeToolbars();
    startLeftRight_ = MovingOnLeftRight(startDock_);
    squeezed_ = startDock_->DraggedBarSqueezed;
  }
  bar_->liveDragging_ = bar_->smoothDrag_;
  TrpTBFloatingWindowParent* floating = bar_->FloatingParent();
  // A floating window is grabbed by its parent's frame, so the outer rectangle is the parent's.
  const TRect outer = MovingWindowRect(floating != nullptr ? floating->Handle() : bar_->Handle());
  const TPoint client = bar_->ClientToScreen(TPoint{0, 0});
  // InitX and InitY are client coordinates and can be negative when the handle was grabbed; adding
  // the client origin makes them count from the outer corner.
  grabOffset_ = TPoint{InitX + client.X - outer.Left, InitY + client.Y - outer.Top};
  // A one-pixel window would divide by zero.
  grabExtent_ = TPoint{std::max<Integer>(outer.Width() - 1, 1), std::max<Integer>(outer.Height() - 1, 1)};
  ctrlDown_ = GetKeyState(VK_CONTROL) < 0;
  preventFloating_ = bar_->dockMode_ != dmCanFloat;
  // In this mode the starting dock is the one candidate, and a window that is floating has none.
  if (bar_->dockMode_ == dmCannotFloatOrChangeDocks) {
    if (startDock_ != nullptr) candidates_.push_back(startDock_);
  } else {
    BuildDockList();
  }
  for (TrpTBDock* dock : candidates_) dock->CommitPositions();
  BuildTargets();
}

void TrpTBDockableMover::Finish() {
  if (bar_->useLastDock_ && bar_->docked_) bar_->SetLastDock(bar_->currentDock_);
  // A live drag keeps the parent the window left; once the window is elsewhere it goes.
  if (bar_->preparedFloatingParent_ != nullptr && bar_->preparedFloatingParent_.get() != bar_->Parent())
    bar_->preparedFloatingParent_.reset();
}

void TrpTBDockableMover::Run(Integer InitX, Integer InitY) {
  // Taken first: reading messages (pending paints) moves the message position on.
  startCursor_ = DragMessagePoint();
  // Set up before Start marks the docks, so that the marks go on each way out. The starting dock
  // is handled by itself because it need not be among the candidates.
  const ScopeExit clearDrag([this] {
    bar_->liveDragging_ = false;
    for (TrpTBDock* dock : candidates_)
      if (dock->DraggingBar == bar_) {
        dock->DraggingBar = nullptr;
        dock->KeepDraggedIndex = false;
      }
    if (startDock_ != nullptr && startDock_->DraggingBar == bar_) startDock_->DraggingBar = nullptr;
  });
  Start(InitX, InitY);
  bool accepted = false;
  {
    // Captured before anything else reads input: moves already queued (a fast drag) belong to the
    // drag, not to whatever lies under them.
    const HWND wnd = bar_->Handle();
    SetCapture(wnd);
    // Pending paints are handled before an outline is put on the screen.
    DispatchPaintMessages();
    savedCursor_ = GetCursor();
    TrpTBOutlineScreen screen(!bar_->smoothDrag_);
    screenDC_ = screen.DC();
    // Declared after screen and so run before it is destroyed, while the DC can still be used to
    // take away the last outline.
    const ScopeExit release([&] {
      if (GetCapture() == wnd) ReleaseCapture();
      if (screenDC_ != nullptr && !IsRectEmpty(&moveRect_))
        bar_->DrawDraggingOutline(screenDC_, nullptr, target_ != nullptr, target_ != nullptr, &moveRect_);
      screenDC_ = nullptr;
    });
    allowDock_ = bar_->docked_;
    lastCursor_ = startCursor_;
    // Shows the starting state before the mouse moves; from here on docking is allowed for
    // floating windows too.
    MouseMoved();
    allowDock_ = true;
    accepted = RunDragLoop(
        wnd, startCursor_,
        [this](TPoint P) {
          lastCursor_ = P;
          MouseMoved();
        },
        [this] {
          // Pressing or letting go of Ctrl changes the target without a mouse move.
          ctrlDown_ = GetKeyState(VK_CONTROL) < 0;
          MouseMoved();
        });
  }
  // Has to come before ApplyMove, which commits positions only when no live drag is on.
  bar_->liveDragging_ = false;
  if (accepted && !IsRectEmpty(&moveRect_)) ApplyMove();
  Finish();
}

// Takes client coordinates and returns when the drag is over, since the drag runs its own message
// loop.
void TrpTBCustomDockableWindow::BeginMoving(Integer InitX, Integer InitY) {
  if (!IsMovable()) return;
  TrpTBDockableMover(this).Run(InitX, InitY);
}
