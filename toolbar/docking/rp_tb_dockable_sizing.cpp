// Resizing a floating dockable window by its frame under mouse capture, live or as an outline,
// and the outline itself.
#include "platform/core/runtime/scope_exit.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/docking/rp_tb_drag_support.h"
#include "toolbar/docking/rp_tb_floating_window.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_messages.h"
#include "toolbar/support/rp_tb_monitors.h"

// Default hooks that do nothing. The sizer calls SizingStarting once before the capture, Sizing on
// each move after the limits are applied, ApplySizing just before new bounds are set, and
// SizingEnded on leaving Run, even after an exception.
void TrpTBCustomDockableWindow::SizingStarting(Integer) {}
void TrpTBCustomDockableWindow::Sizing(TRect&, const TRect&) {}
void TrpTBCustomDockableWindow::ApplySizing() {}
void TrpTBCustomDockableWindow::SizingEnded() {}

// The old and the new frame get their thickness separately: one pixel for a docked place, the
// floating border for a floating one. Erasing must use the thickness the old frame was drawn with.
void TrpTBCustomDockableWindow::DrawDraggingOutline(HDC DC, const TRect* NewRect, bool OldDocking, bool NewDocking,
                                                    const TRect* OldRect) {
  TSize floatingBorder{};
  GetFloatingBorderSize(floatingBorder);
  const TSize thin{1, 1};
  DrawHalftoneDragFrame(DC, NewRect, OldRect, NewDocking ? thin : floatingBorder, OldDocking ? thin : floatingBorder);
}

// One resize: which edges follow the cursor and within which limits (outer sizes).
class TrpTBDockableSizer {
 public:
  TrpTBDockableSizer(TrpTBCustomDockableWindow* Bar, TrpTBFloatingWindowParent* Floating, Integer HandleType)
      : bar_(Bar), floating_(Floating), handleType_(HandleType) {}
  void Run();

 private:
  void TakeLimits();
  void SizeMouseMoved(TPoint P);
  void ApplySize();

  TrpTBCustomDockableWindow* bar_;
  TrpTBFloatingWindowParent* floating_;
  Integer handleType_;
  bool horizontal_ = false, leftMoves_ = false, vertical_ = false, topMoves_ = false;
  Integer minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
  TRect origRect_{};
  TRect sizeRect_{};
  TPoint startCursor_{};
  HDC screenDC_ = nullptr;  // outline mode only
};

void TrpTBDockableSizer::TakeLimits() {
  // The limits come in as the window's own sizes and are turned into outer ones. With a floating
  // parent 206 wide around a window of 200, a minimum of 50 becomes 56. A maximum of 0 means no
  // limit and stays 0, as adding 6 would turn it into a real limit.
  bar_->GetMinMaxSize(minWidth_, minHeight_, maxWidth_, maxHeight_);
  const Integer ncWidth = floating_->Width() - bar_->Width();
  const Integer ncHeight = floating_->Height() - bar_->Height();
  minWidth_ += ncWidth;
  minHeight_ += ncHeight;
  if (maxWidth_ > 0) maxWidth_ += ncWidth;
  if (maxHeight_ > 0) maxHeight_ += ncHeight;
  const Integer h = handleType_;
  horizontal_ =
      h == HTLEFT || h == HTRIGHT || h == HTTOPLEFT || h == HTTOPRIGHT || h == HTBOTTOMLEFT || h == HTBOTTOMRIGHT;
  leftMoves_ = h == HTLEFT || h == HTTOPLEFT || h == HTBOTTOMLEFT;
  // This exclusion works because BeginSizing admits just the eight codes from HTLEFT to
  // HTBOTTOMRIGHT.
  vertical_ = h != HTLEFT && h != HTRIGHT;
  topMoves_ = h == HTTOP || h == HTTOPLEFT || h == HTTOPRIGHT;
}

namespace {

// Moves the moving edge (Near: the low one) of [Low, High) so that its length stays within the
// limits (Max 0: none).
void SizerLimitSpan(LONG& Low, LONG& High, bool Near, Integer Min, Integer Max) {
  // With a minimum of 50, the span 100 to 130 becomes 80 to 130 if the low edge moves, or 100 to
  // 150 if the high one does. An edge dragged past its opposite gives a negative length, which is
  // raised to the minimum too.
  Integer wanted = High - Low;
  if (wanted < Min) wanted = Min;
  else if (Max > 0 && wanted > Max) wanted = Max;
  if (Near) Low = High - wanted;
  else High = Low + wanted;
}

}  // namespace

void TrpTBDockableSizer::SizeMouseMoved(TPoint P) {
  const TRect old = sizeRect_;
  // Starts again from the original rectangle and the whole cursor distance, so clamping at a limit
  // does not add up and the edge meets the cursor again when it comes back.
  sizeRect_ = origRect_;
  if (horizontal_) {
    (leftMoves_ ? sizeRect_.Left : sizeRect_.Right) += P.X - startCursor_.X;
    SizerLimitSpan(sizeRect_.Left, sizeRect_.Right, leftMoves_, minWidth_, maxWidth_);
  }
  if (vertical_) {
    (topMoves_ ? sizeRect_.Top : sizeRect_.Bottom) += P.Y - startCursor_.Y;
    SizerLimitSpan(sizeRect_.Top, sizeRect_.Bottom, topMoves_, minHeight_, maxHeight_);
  }
  bar_->Sizing(sizeRect_, origRect_);
  if (screenDC_ != nullptr) bar_->DrawDraggingOutline(screenDC_, &sizeRect_, false, false, &old);
  else ApplySize();
}

void TrpTBDockableSizer::ApplySize() {
  // UpdateSize stays pending until both the floating parent and the window have their new bounds.
  // The inner scope ends before MoveOnScreen, which therefore sees the final size.
  bar_->BeginSizeUpdate();
  {
    const ScopeExit endUpdate([this] { bar_->EndSizeUpdate(); });
    bar_->ApplySizing();
    floating_->SetBounds(sizeRect_.Left, sizeRect_.Top, sizeRect_.Width(), sizeRect_.Height());
    bar_->SetBounds(bar_->Left(), bar_->Top(), floating_->ClientWidth(), floating_->ClientHeight());
  }
  bar_->MoveOnScreen(true);
}

void TrpTBDockableSizer::Run() {
  // Taken first: reading messages (pending paints) moves the message position on.
  startCursor_ = DragMessagePoint();
  TakeLimits();
  bar_->SizingStarting(handleType_);
  const ScopeExit ended([this] { bar_->SizingEnded(); });
  bool accepted = false;
  {
    // Captured first, as for moving: queued input belongs to the resize.
    const HWND wnd = bar_->Handle();
    SetCapture(wnd);
    DispatchPaintMessages();
    TrpTBOutlineScreen screen(!bar_->SmoothDrag());
    screenDC_ = screen.DC();
    if (bar_->DockableWindowStyles().Contains(dwsClipCursorWhenSizing) && !HasMultipleMonitors()) {
      TRect desktop{};
      GetDesktopRect(false, desktop);
      ClipCursor(&desktop);
    }
    origRect_ = sizeRect_ = Bounds(floating_->Left(), floating_->Top(), floating_->Width(), floating_->Height());
    // Declared after screen, so it runs first and the last outline is erased while the DC still
    // exists. The capture is released only if this window still holds it.
    const ScopeExit release([&] {
      if (GetCapture() == wnd) ReleaseCapture();
      ClipCursor(nullptr);
      if (screenDC_ != nullptr) bar_->DrawDraggingOutline(screenDC_, nullptr, false, false, &sizeRect_);
    });
    if (screenDC_ != nullptr) bar_->DrawDraggingOutline(screenDC_, &sizeRect_, false, false, nullptr);
    accepted = RunDragLoop(
        wnd, startCursor_, [this](TPoint P) { SizeMouseMoved(P); }, nullptr);
  }
  // In outline mode the window has kept its old size until now, so a drag that is not accepted
  // changes nothing. Live mode has already applied its moves.
  if (!bar_->SmoothDrag() && accepted) ApplySize();
}

void TrpTBCustomDockableWindow::BeginSizing(Integer SizeHandle) {
  TrpTBFloatingWindowParent* floating = FloatingParent();
  // SizeHandle counts from HTLEFT: 0 is the left edge and 7 the bottom right corner.
  if (floating == nullptr || !resizable_ || SizeHandle < 0 || SizeHandle > HTBOTTOMRIGHT - HTLEFT) return;
  TrpTBDockableSizer(this, floating, SizeHandle + HTLEFT).Run();
}
